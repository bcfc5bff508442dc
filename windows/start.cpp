// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "start.h"

// windows.h first: the other platform headers build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
// clang-format on

#include "form_rules.h"
#include "madvik.h"

namespace madvik::windows {
namespace {

void ShowAsStartAsked(TForm1& form) {
  STARTUPINFOW start{};
  start.cb = sizeof(start);
  GetStartupInfoW(&start);
  form.ShowAtStart(madvik::StartupShowFromCommand((start.dwFlags & STARTF_USESHOWWINDOW) != 0,
                                                  start.wShowWindow));
}

// Paints the window and every control at once, as the message loop would paint them next.
void DrawFirstFrame(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
}

}  // namespace

int RunWindow(HINSTANCE instance, RunUntil until) {
  // The banner's decoder and the accessible names are COM objects of this thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  int exit_code = 0;
  {
    TForm1 form(instance);
    ShowAsStartAsked(form);
    if (until == RunUntil::kFirstFrame) {
      DrawFirstFrame(form.Handle());
      // The probe ends here, with its window on the screen, as the bare window's probe does:
      // taking some fifty windows down again is no part of a start.
      ExitProcess(0);
    } else {
      MSG message;
      while (GetMessageW(&message, nullptr, 0, 0) > 0) form.DeliverMessage(message);
      exit_code = static_cast<int>(message.wParam);
    }
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return exit_code;
}

}  // namespace madvik::windows
