// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The Go command as every front end runs it: the five field texts in, the twelve result lines
// and the finished text of the error box out. A front end writes each line the result holds,
// leaves the others as they are, and shows the box text when there is one.
//
//   Go({"17", "80", "17", "1,2", "-497"}, comma)     (wrist, weight, factor, coefficient, offset)
//     lines     "At a wrist 17 cm." ... "New norm of calories  2525 calories"   (all twelve)
//     box_text  ""
//   Go({"", "80", ...}, comma)                        a refused wrist: nothing else runs
//     lines     twelve nullopt
//     box_text  "'\u2068\u2069' is not a valid floating point value."
//   Go({"17", "80", "", "", ""}, comma)               no body type chosen
//     lines     the eight proportion lines, then four nullopt
//     box_text  "'\u2068\u2069' is not a valid floating point value."
//   Go({"17", "80", "17", "", ""}, comma)             no way of life chosen
//     lines     the eight proportion lines, "Your norm of calories per day 3022 calories",
//               then three nullopt
//     box_text  "'\u2068\u2069' is not a valid floating point value."
//   GoProportions("1E400", comma)                     the wrist overflows when it is stored
//     lines     twelve nullopt
//     box_text  "Floating point overflow."
//
// Neither call raises anything: every error, one a user can cause or another (memory running
// out), ends the run where it happened and becomes the box text.

#include <array>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "decimal_separator.h"
#include "energy.h"
#include "proportions.h"

namespace madvik {

// The result lines top to bottom: the eight proportion lines, then the four energy lines.
inline constexpr std::size_t kResultLineCount = kProportionLineCount + kEnergyLineCount;

// The `field` role in the window definition of the edit field each text is read from, in the
// order of GoTexts: the wrist's, then the energy fields' (energy.h). Front ends find their
// fields by these roles.
inline constexpr std::array<std::string_view, 5> kGoFieldRoles = {
    "wrist", FieldRole(EnergyField::kWeight), FieldRole(EnergyField::kBodyTypeFactor),
    FieldRole(EnergyField::kProteinCoefficient), FieldRole(EnergyField::kGoalOffset)};

struct GoTexts {
  std::string wrist;
  std::string weight;
  std::string factor;       // body-type factor
  std::string coefficient;  // protein coefficient
  std::string offset;       // goal offset
};

struct GoResult {
  // The new text of each line, top to bottom; nullopt where the run did not reach it.
  std::array<std::optional<std::string>, kResultLineCount> lines;
  // Empty when the run went through; else what the error box says, closing period included.
  std::string box_text;
};

// The proportions, then, only if they went through, the energy lines.
GoResult Go(const GoTexts& texts, DecimalSeparator separator);

// The proportions alone, as Shift+Enter on the Go button runs them (commands.h).
GoResult GoProportions(std::string_view wrist, DecimalSeparator separator);

// What a screen reader is told once a run has ended, so that a user who cannot see the panels
// hears the outcome without moving: the lines the run wrote, top to bottom, one per line of the
// text, exactly as the panels show them. Empty where the run wrote no line; the error box, which
// screen readers speak as it opens, says the rest.
//   a full Go                 "At a wrist 17 cm.\nThe grasp of a breast ...\n...  2525 calories"
//   no body type chosen       the eight proportion lines
//   a refused wrist           ""
std::string GoAnnouncement(const GoResult& result);

// The one rule from an error to the text of its box: the message (for the program's own errors
// every byte of it, a quoted NUL included) with its closing period (box_text.h).
//   EConvertError("abc") -> "'\u2068abc\u2069' is not a valid floating point value."
//   EOverflow()          -> "Floating point overflow."
//   std::bad_alloc()     -> "std::bad_alloc."   (what the C++ library calls it, closed)
std::string ErrorBoxText(const std::exception& error);

}  // namespace madvik
