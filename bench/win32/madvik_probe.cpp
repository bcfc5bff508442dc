// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// madvik.exe as it starts, with its resources and link, ended as soon as its first frame is
// drawn: what the start-up benchmark times against the bare window.

#include <windows.h>

#include "start.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  return madvik::windows::RunWindow(instance, madvik::windows::RunUntil::kFirstFrame);
}
