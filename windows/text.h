// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The core speaks UTF-8, Windows UTF-16: conversions at the boundary, lossless both ways for
// well-formed text (an unpaired surrogate typed into a field becomes U+FFFD).

#include <windows.h>

#include <string>
#include <string_view>

namespace madvik::windows {

std::string Utf8FromWide(std::wstring_view wide);
std::wstring WideFromUtf8(std::string_view utf8);

// The whole text of a window (an edit field's contents, a label's line).
std::wstring WindowText(HWND window);

}  // namespace madvik::windows
