// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include <array>

#include "form_parts.h"
#include "madvik.h"

namespace {

namespace form = madvik::windows::form;
using form::Kind;
using madvik::windows::form_parts::Definition;
using madvik::windows::form_parts::RunEventHandler;

bool KeyHeld(int key) {
  return (GetKeyState(key) & 0x8000) != 0;
}

bool IsArrowKey(WPARAM key) {
  return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

// Enter as the core's key rule sees it: alone, with Shift alone, or with anything else held.
madvik::ButtonKey EnterAsHeld() {
  if (KeyHeld(VK_CONTROL) || KeyHeld(VK_MENU)) return madvik::ButtonKey::kOther;
  return KeyHeld(VK_SHIFT) ? madvik::ButtonKey::kShiftEnter : madvik::ButtonKey::kEnter;
}

}  // namespace

// The keys the window handles before the dialog keys: arrows among siblings, Enter on a push
// button, the characters the Go button's key handler sees, and Tab with Ctrl, which moves
// nothing.
bool TForm1::HandleWindowKeys(const MSG& message) {
  if (message.hwnd == nullptr || (message.hwnd != window_ && !IsChild(window_, message.hwnd))) {
    return false;
  }
  const int index = ControlIndex(message.hwnd);
  const Kind kind = index >= 0 ? Definition(index).kind : Kind::kLabel;
  // A character typed on a push button runs nothing (commands.h's CommandOfKey).
  if (message.message == WM_CHAR && kind == Kind::kButton) return true;
  if (message.message != WM_KEYDOWN) return false;
  const WPARAM key = message.wParam;
  if (key == VK_TAB && KeyHeld(VK_CONTROL)) return true;
  if (IsArrowKey(key)) {
    if (kind == Kind::kEdit || index < 0) return false;  // fields keep the arrows for the caret
    MoveFocusByArrow(message.hwnd, key == VK_RIGHT || key == VK_DOWN);
    return true;
  }
  if (key == VK_RETURN) {
    // No default button: Enter elsewhere does nothing; on a push button, what the core says.
    if (kind == Kind::kButton && index >= 0) RunKey(index, EnterAsHeld());
    return true;
  }
  return false;
}

void TForm1::MoveFocusByArrow(HWND from, bool forward) {
  const int from_index = ControlIndex(from);
  if (from_index < 0) return;
  // The siblings in tab order are those in the table's order: labels and the picture take no
  // focus, every other control does, tab stop or not.
  std::array<int, form::kControlCount> siblings{};
  int count = 0;
  int position = -1;
  for (int i = 0; i < form::kControlCount; ++i) {
    const form::Control& control = Definition(i);
    if (control.parent != Definition(from_index).parent) continue;
    if (control.kind == Kind::kLabel || control.kind == Kind::kPicture) continue;
    if (i == from_index) position = count;
    siblings[static_cast<std::size_t>(count++)] = i;
  }
  if (count < 2 || position < 0) return;
  const int next =
      siblings[static_cast<std::size_t>((position + (forward ? 1 : count - 1)) % count)];
  HWND target = Control(next);
  if (Definition(next).kind == Kind::kEdit) {
    SendMessageW(target, EM_SETSEL, 0, -1);
  }
  SetFocus(target);
  // An option reached by the keyboard becomes the chosen one, as on every desktop.
  if (Definition(next).kind == Kind::kOption) CheckOption(next);
}

void TForm1::CheckOption(int index) {
  HWND option = Control(index);
  if (SendMessageW(option, BM_GETCHECK, 0, 0) == BST_CHECKED) return;  // no change, no handler
  for (int i = 0; i < form::kControlCount; ++i) {
    if (Definition(i).kind == Kind::kOption && Definition(i).parent == Definition(index).parent) {
      SendMessageW(Control(i), BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
  UpdateOptionTabStops();
  RunEventHandler(window_, [this, index] { RadioButtonClick(index); });
}

// Tab reaches a group at its checked option; a group with none checked at its first option.
void TForm1::UpdateOptionTabStops() {
  for (int panel = 0; panel < form::kControlCount; ++panel) {
    if (!Definition(panel).option_group) continue;
    int stop = -1;
    for (int i = 0; i < form::kControlCount; ++i) {
      if (Definition(i).kind != Kind::kOption || Definition(i).parent != panel) continue;
      if (stop < 0) stop = i;
      if (SendMessageW(Control(i), BM_GETCHECK, 0, 0) == BST_CHECKED) {
        stop = i;
        break;
      }
    }
    for (int i = 0; i < form::kControlCount; ++i) {
      if (Definition(i).kind != Kind::kOption || Definition(i).parent != panel) continue;
      const LONG_PTR style = GetWindowLongPtrW(Control(i), GWL_STYLE);
      const LONG_PTR wanted = i == stop ? (style | WS_TABSTOP) : (style & ~LONG_PTR{WS_TABSTOP});
      if (wanted != style) SetWindowLongPtrW(Control(i), GWL_STYLE, wanted);
    }
  }
}
