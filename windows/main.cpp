// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The program entry on Windows: the window made from its definition, shown as the start asked,
// and the message loop until it closes.

#include <windows.h>

#include "start.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  return madvik::windows::RunWindow(instance, madvik::windows::RunUntil::kClosed);
}
