// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// A yardstick between the bare window and the calculator: the bare window holding the very
// native controls the calculator's window is made of, each of its kind at its designed place
// with its caption and the system's dialog font, under the calculator's manifest (its visual
// styles load comctl32's controls), and nothing else: no fonts, colours, menu, banner, scaling,
// focus marks or accessible names of its own. What this probe takes beyond the bare window is the
// price of the controls themselves, which a window of system controls cannot leave out; what the
// calculator takes beyond this probe is its own work. Ended as the other probes end, with its
// window on the screen after the first frame.

#include <windows.h>
#include <commctrl.h>

#include "bare_frame.h"
#include "form_tree.h"
#include "madvik_form.h"

namespace {

namespace form = madvik::windows::form;

struct NativeControl {
  const wchar_t* window_class;
  DWORD style;
  DWORD extended_style;
};

NativeControl NativeOf(form::Kind kind) {
  switch (kind) {
    case form::Kind::kButton:
      return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
    case form::Kind::kEdit:
      return {L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case form::Kind::kOption:
      return {L"BUTTON", BS_AUTORADIOBUTTON | WS_TABSTOP, 0};
    case form::Kind::kPanel:
      return {L"STATIC", SS_ETCHEDFRAME, WS_EX_CONTROLPARENT};
    case form::Kind::kPicture:
      return {L"STATIC", SS_NOTIFY, 0};
    case form::Kind::kLabel:
      break;
  }
  return {L"STATIC", SS_NOPREFIX, 0};
}

HWND CreateChild(const NativeControl& native, const wchar_t* caption, const madvik::FormRect& rect,
                 HWND parent, HINSTANCE instance) {
  HWND child = CreateWindowExW(native.extended_style, native.window_class, caption,
                               WS_CHILD | WS_VISIBLE | native.style, rect.left, rect.top,
                               rect.width, rect.height, parent, nullptr, instance, nullptr);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
               FALSE);
  return child;
}

// Each window of the calculator's tree as the system's control of its kind.
HWND CreateNative(madvik::bench::TreePart part, const form::Control* control,
                  const madvik::FormRect& rect, HWND parent, HINSTANCE instance) {
  switch (part) {
    case madvik::bench::TreePart::kCanvas:
      return CreateChild({L"STATIC", 0, WS_EX_CONTROLPARENT}, L"", rect, parent, instance);
    case madvik::bench::TreePart::kControl:
      return CreateChild(NativeOf(control->kind), control->caption, rect, parent, instance);
    case madvik::bench::TreePart::kUnnamed:
      break;
  }
  return CreateChild({L"STATIC", SS_NOPREFIX, 0}, L"", rect, parent, instance);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  HWND window = madvik::bench::CreateBareWindow(instance);
  if (window == nullptr) return 1;
  madvik::bench::CreateFormTree(window, [instance](auto part, auto control, auto rect, HWND parent) {
    return CreateNative(part, control, rect, parent, instance);
  });
  madvik::bench::ShowFirstFrameAndEnd(window);
}
