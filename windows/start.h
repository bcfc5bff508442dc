// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// How madvik.exe starts its window, the one way the program and the start-up benchmark's probe
// share: the window made from its definition, shown as the start asked, then either the message
// loop until it closes or, for the probe, an end as soon as the first frame is drawn.

#include <windows.h>

namespace madvik::windows {

enum class RunUntil { kClosed, kFirstFrame };

// The program's exit code, the message loop's; the probe's process ends with 0 once the first
// frame is drawn, its window still on the screen.
int RunWindow(HINSTANCE instance, RunUntil until);

}  // namespace madvik::windows
