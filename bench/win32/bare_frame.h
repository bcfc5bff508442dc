// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The bare window every yardstick probe starts from: one plain window class and one window of
// the calculator's size, shown and drawn once, then the process ended with it on the screen, as
// the calculator's probe ends.

#include <windows.h>

namespace madvik::bench {

inline LRESULT CALLBACK BareWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

inline constexpr wchar_t kBareWindowClass[] = L"BareWindow";

inline HWND CreateBareWindow(HINSTANCE instance) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = BareWindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = kBareWindowClass;
  RegisterClassExW(&window_class);
  return CreateWindowExW(0, kBareWindowClass, L"Bare window", WS_OVERLAPPEDWINDOW, 0, 0, 615, 373,
                         nullptr, nullptr, instance, nullptr);
}

[[noreturn]] inline void ShowFirstFrameAndEnd(HWND window) {
  ShowWindow(window, SW_SHOWNORMAL);
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
  ExitProcess(0);
}

}  // namespace madvik::bench
