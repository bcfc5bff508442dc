// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "keyboard.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionMenuItem>
#include <algorithm>

namespace madvik::window {
namespace {

constexpr auto kCommandModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

bool IsEnterKey(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsControl(const QWidget* widget) {
  return qobject_cast<const QLabel*>(widget) == nullptr && !widget->isHidden() &&
         widget->isEnabled();
}

// The siblings in the order of the window's focus chain, which is its tab order.
QList<QWidget*> SiblingsInTabOrder(QWidget* widget) {
  QList<QWidget*> siblings;
  QWidget* const parent = widget->parentWidget();
  QWidget* const start = widget->window();
  for (QWidget* next = start->nextInFocusChain(); next != start; next = next->nextInFocusChain()) {
    if (next->parentWidget() == parent && IsControl(next)) siblings.append(next);
  }
  return siblings;
}

// A panel is a plain frame; labels and scrolled areas are frames of other kinds.
bool IsPanel(const QWidget* widget) {
  return widget->metaObject() == &QFrame::staticMetaObject;
}

bool WalksByArrows(const QWidget* widget) {
  return qobject_cast<const QPushButton*>(widget) != nullptr ||
         qobject_cast<const QRadioButton*>(widget) != nullptr || IsPanel(widget);
}

// The desktop's style, with the menu bar's keyboard title drawn as an open menu's title is.
class KeyboardMarkingMenuBarStyle : public QProxyStyle {
 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    const bool keyboard_title = element == CE_MenuBarItem && item != nullptr && widget != nullptr &&
                                widget->hasFocus() && option->state.testFlag(State_Selected);
    if (!keyboard_title) return QProxyStyle::drawControl(element, option, painter, widget);
    QStyleOptionMenuItem marked = *item;
    marked.state |= State_Sunken;
    QProxyStyle::drawControl(element, &marked, painter, widget);
  }
};

}  // namespace

bool IsArrowKey(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      return true;
    default:
      return false;
  }
}

bool ArrowMovesForward(const QKeyEvent& event) {
  return event.key() == Qt::Key_Right || event.key() == Qt::Key_Down;
}

bool AltHeld(const QKeyEvent& event) {
  return event.modifiers().testFlag(Qt::AltModifier);
}

bool IsEnter(const QKeyEvent& event) {
  return IsEnterKey(event.key());
}

bool IsPlainEnter(const QKeyEvent& event) {
  return IsEnterKey(event.key()) && (event.modifiers() & kCommandModifiers) == 0;
}

bool IsShiftEnter(const QKeyEvent& event) {
  return IsEnterKey(event.key()) && (event.modifiers() & kCommandModifiers) == Qt::ShiftModifier;
}

QWidget* ArrowKeyTarget(QWidget* from, bool forward) {
  const QList<QWidget*> siblings = SiblingsInTabOrder(from);
  const qsizetype index = siblings.indexOf(from);
  if (index < 0 || siblings.size() < 2) return nullptr;
  const qsizetype step = forward ? 1 : siblings.size() - 1;
  return siblings.at((index + step) % siblings.size());
}

QList<QWidget*> ControlsWalkedByArrows(const QWidget* parent) {
  QList<QWidget*> controls = parent->findChildren<QWidget*>();
  controls.removeIf([](const QWidget* widget) { return !WalksByArrows(widget); });
  return controls;
}

void UpdateTabStopOfGroup(QRadioButton* option) {
  QList<QRadioButton*> group;
  for (QWidget* sibling : SiblingsInTabOrder(option)) {
    if (auto* other = qobject_cast<QRadioButton*>(sibling)) group.append(other);
  }
  if (group.isEmpty()) group.append(option);  // not yet in the window's focus chain
  const bool none_checked = std::none_of(group.cbegin(), group.cend(),
                                         [](const QRadioButton* o) { return o->isChecked(); });
  for (QRadioButton* member : group) {
    const bool stop = member->isChecked() || (none_checked && member == group.first());
    member->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

void TakeKeyboardToMenuBar(QMenuBar* bar) {
  // Qt's menu bar has no call of its own for its keyboard mode, which it enters when Alt is
  // pressed and released alone; so F10 hands the focused control that same pair. Qt first
  // offers a press that does not come from the keyboard to the shortcuts, as the menu bar
  // expects of an Alt press.
  QWidget* const focused = QApplication::focusWidget();
  QWidget* const target = focused != nullptr ? focused : bar->window();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &release);
}

void ShowKeyboardInMenuBar(QMenuBar* bar) {
  // Without a style of its own the proxy draws with the application's, whichever it is.
  auto* const style = new KeyboardMarkingMenuBarStyle;
  style->setParent(bar);
  bar->setStyle(style);
}

}  // namespace madvik::window
