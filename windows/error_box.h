// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The error box: the message with the stop icon and one OK, owned by the window so that the
// window waits while it is open, captioned with the application title.

#include <windows.h>

#include <string>

namespace madvik::windows {

// The title the error box is captioned with, from the running program's file name.
std::wstring ApplicationTitle();

// Shows the finished box text (closing period included) and returns when it is closed.
void ShowErrorBox(HWND owner, const std::string& box_text);

}  // namespace madvik::windows
