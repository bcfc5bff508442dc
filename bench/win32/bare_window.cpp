// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The yardstick of madvik.exe's start-up: the least a Win32 program does to show a window, one
// plain window class and one window of the calculator's size, ended as soon as its first frame
// is drawn, as the calculator's probe ends: the process ends with its window on the screen.

#include <windows.h>

#include "bare_frame.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  HWND window = madvik::bench::CreateBareWindow(instance);
  if (window == nullptr) return 1;
  madvik::bench::ShowFirstFrameAndEnd(window);
}
