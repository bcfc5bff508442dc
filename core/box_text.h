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

// A box taller or wider than the screen would hide its OK button, and a pasted megabyte takes a
// browser half a second to lay out, so a long box text is shortened in its middle. What the user
// typed is quoted between U+2068 and U+2069 (errors.h): only that quoted text is shortened, and
// the message's own words and both isolate marks stay whole; a text without them is shortened as
// a whole. A text of more than 161 characters keeps its first 80 and its last 80 around U+2026
// HORIZONTAL ELLIPSIS. Characters are code points: a UTF-8 sequence is never split (a byte of no
// well-formed sequence counts as a character of its own), and a letter keeps the combining marks,
// variation selectors and skin tones after it, and a joiner the character it joins, unless such a
// run is longer than 16 characters. At most 80 + 1 + 80 characters of the quoted text stay, so
// the box holds fewer than 400 UTF-16 units for every message the core raises.
//   "'\u2068" + 170 x "7" + "\u2069' is not a valid floating point value."
//     -> "'\u2068" + 80 x "7" + "\u2026" + 80 x "7" + "\u2069' is not a valid floating point
//     value."
//   "'\u2068" + 161 x "7" + "\u2069' is not ..."   -> unchanged
//   "'\u2068" + 79 x "a" + "e\u0301" + 90 x "b" + ... -> the head is 79 x "a": the accent stays
//                                                       with its "e", so both go
//   300 x "x" (no quotes)  -> 80 x "x" + "\u2026" + 80 x "x"
std::string ShortenedBoxText(std::string_view box_text);

// The caption of the error box, from the path of the running program (UTF-8): its file name
// without the folder, cut at its first period, every character after the first in lower case.
// The path counts at most 255 characters, as Windows hands a program no more of its own.
//   "/usr/bin/CALC.EXE" -> "Calc"    "/opt/my.calc.exe" -> "my"    "/home/a.b/Madvik" -> "Madvik"
//   "C:\\Tools\\CALC.EXE" -> "Calc" where the backslash separates folders (Windows)
// Lower case covers the Latin, Greek and Cyrillic capitals of the Basic Multilingual Plane's
// first blocks; other characters stay as they are.
std::string ApplicationTitleFromPath(std::string_view path, bool backslash_separates);

}  // namespace madvik
