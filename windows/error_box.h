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

// A box taller than the screen would hide its OK button: a text of more than 400 UTF-16 units
// keeps its first and last 160 around an ellipsis, so the quoted beginning of what was typed
// and the closing words of the message both show; a surrogate pair is never split.
//   5000 x "x" typed -> "'\u2068xxx...x\u2026x...xxx\u2069' is not a valid floating point value."
std::wstring ShortenedForTheBox(const std::wstring& text);

// Shows the finished box text (closing period included) and returns when it is closed.
void ShowErrorBox(HWND owner, const std::string& box_text);

}  // namespace madvik::windows
