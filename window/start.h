// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// How the program starts, written once so that the program, its tests and its start-up
// benchmark start the same way.

#include <memory>

#include "madvik.h"

namespace madvik::window {

// Gives the application its title and icon, creates the main window from its definition (every
// field and line empty, no option checked, Go focused; Form1 points at it) and shows it at its
// designed frame, maximised or minimised where the start asked for that. The caller owns the
// application object and runs its event loop.
std::unique_ptr<TForm1> StartMainWindow();

}  // namespace madvik::window
