// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The program entry on Windows: the window made from its definition, shown as the start asked,
// and the message loop until it closes.

// windows.h first: the other platform headers build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
// clang-format on

#include "form_rules.h"
#include "madvik.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // The banner's decoder and the accessible names are COM objects of this thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  int exit_code = 0;
  {
    TForm1 form(instance);
    STARTUPINFOW start{};
    start.cb = sizeof(start);
    GetStartupInfoW(&start);
    form.ShowAtStart(madvik::StartupShowFromCommand((start.dwFlags & STARTF_USESHOWWINDOW) != 0,
                                                    start.wShowWindow));
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) form.DeliverMessage(message);
    exit_code = static_cast<int>(message.wParam);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return exit_code;
}
