// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// Where the keyboard is, shown at every tab stop. A person who works the window by the keyboard
// has to see which control a key will act on: the focused control lies inside the scrolled
// area's viewport, carries a mark that stands out from its face, and is large enough to show
// what typing changes in it.

class QScrollArea;
class QWidget;

namespace madvik::window {

// Scrolls the area whenever a control below it takes the focus, however it came there (Tab,
// Shift+Tab, an arrow, a mnemonic, a click, the program), so that the control and the caption
// that names it show whole; on a screen too small for the window the focus would otherwise
// move off the viewport with no sign of where it went.
void KeepFocusInView(QScrollArea* area);

// Marks the focused push button, option or field below parent with a ring two pixels wide in
// the desktop's highlight colour, made to read on the control's face (madvik::FocusMarkColour).
// The desktop style's own mark is a one-pixel line in a colour close to the edge it replaces,
// about 2.4:1, which few people see; the style otherwise draws everything as before.
void ShowFocusMarks(QWidget* parent);

// Fields below parent narrower than the widest field among them (the three coefficient fields,
// designed 0 and 1 pixel wide, which the options fill in) grow to that width while they have the
// focus, their right edge kept, with their accessible name as a caption at their left, both
// above their neighbours; they return to their designed place when the focus leaves. They
// stay tab stops and stay typable, so what a key types there shows where it lands.
void WidenNarrowFieldsWhileFocused(QWidget* parent);

}  // namespace madvik::window
