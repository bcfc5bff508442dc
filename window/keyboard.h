// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// Keyboard rules of the window that Qt does not follow by itself, written the way desktop
// dialogs behave: arrow keys walk among the controls that share a parent, Enter presses the
// focused push button, Tab reaches an option group at its checked option (at its first while
// none is checked), and F10 takes the keyboard to the menu bar.

#include <QList>
#include <QString>

class QKeyEvent;
class QMenuBar;
class QRadioButton;
class QWidget;

namespace madvik::window {

bool IsArrowKey(const QKeyEvent& event);

// Right and Down go forwards, Left and Up backwards.
bool ArrowMovesForward(const QKeyEvent& event);

// Alt held: the key belongs to the menu and moves no focus.
bool AltHeld(const QKeyEvent& event);

// Enter or Return, whatever is held with it.
bool IsEnter(const QKeyEvent& event);

// Enter or Return with neither Shift, Ctrl nor Alt held.
bool IsPlainEnter(const QKeyEvent& event);

// Enter or Return with Shift alone held.
bool IsShiftEnter(const QKeyEvent& event);

// The next (or previous) control in tab order among those with the same parent, wrapping round
// and regardless of tab stops; labels and pictures are not controls. nullptr when alone.
QWidget* ArrowKeyTarget(QWidget* from, bool forward);

// The controls below parent that hand arrow keys on to a sibling: push buttons, options and
// panels. Edit fields keep the arrows for their caret; labels and pictures take no focus.
QList<QWidget*> ControlsWalkedByArrows(const QWidget* parent);

// Makes the option's group a single tab stop: its checked option, or while none is checked its
// first in tab order, so Tab can reach a group before anything is chosen in it (Space then
// checks the focused option). A click still focuses any of them.
void UpdateTabStopOfGroup(QRadioButton* option);

// Takes the keyboard to the menu bar, its first title highlighted, as pressing and releasing
// Alt does; Escape gives it back to the control that had it. Bound to F10, the menu key of
// every desktop.
void TakeKeyboardToMenuBar(QMenuBar* bar);

// Marks the title the keyboard is on while the menu bar has the keyboard, as it is marked while
// its menu is open. Qt's own style marks a title only with its menu open, so after F10 (or Alt)
// nothing would show where the keyboard went; the bar otherwise keeps the desktop's style.
void ShowKeyboardInMenuBar(QMenuBar* bar);

}  // namespace madvik::window
