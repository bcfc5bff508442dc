// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// What the error box shows and what it is captioned with, the same in every front end.

#include <string>
#include <string_view>

namespace madvik {

// A period closes the message unless it is empty or its last character sorts at or below the
// period (code 46): "x is wrong" -> "x is wrong.", while "Done." "Stop!" "(x)" "a " and "a-"
// stay as they are. UTF-8 text: a last character beyond ASCII always gets the period.
std::string MessageWithClosingPeriod(std::string_view message);

// The caption of the error box, from the path of the running program (UTF-8): its file name
// without the folder, cut at its first period, every character after the first in lower case.
// The path counts at most 255 characters, as Windows hands a program no more of its own.
//   "/usr/bin/CALC.EXE" -> "Calc"    "/opt/my.calc.exe" -> "my"    "/home/a.b/Madvik" -> "Madvik"
//   "C:\\Tools\\CALC.EXE" -> "Calc" where the backslash separates folders (Windows)
// Lower case covers the Latin, Greek and Cyrillic capitals of the Basic Multilingual Plane's
// first blocks; other characters stay as they are.
std::string ApplicationTitleFromPath(std::string_view path, bool backslash_separates);

// As above with the folder separators of the platform the program is built for.
std::string ApplicationTitleFromPath(std::string_view path);

}  // namespace madvik
