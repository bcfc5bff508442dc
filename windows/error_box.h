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

// A box taller than the screen would hide its OK button: the core's ShortenedBoxText
// (box_text.h), the rule every front end shares, keeps the first and last 80 characters of a
// long quoted text around an ellipsis, so the beginning and the end of what was typed and the
// closing words of the message all show; a surrogate pair is never split.
//   5000 x "x" typed -> "'\u2068" + 80 x "x" + "\u2026" + 80 x "x" + "\u2069' is not a valid
//                        floating point value."
std::wstring ShortenedForTheBox(const std::wstring& text);

// Shows the finished box text (closing period included) and returns when it is closed.
void ShowErrorBox(HWND owner, const std::string& box_text);

}  // namespace madvik::windows
