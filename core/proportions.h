// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// Girths a body of a given frame is expected to reach, from the wrist circumference:
// chest = wrist x 6.5, and six girths as percentages of the chest.
//
//   wrist "17" (comma separator) ->
//     "At a wrist 17 cm."
//     "The grasp of a breast will make about 110,5cm."
//     "The grasp of a biceps will make about 39,78 cm."   ... forearm 32,05

#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "decimal_separator.h"

namespace madvik {

struct Girth {
  const char* prefix;
  int percent_of_chest;
};

// The girths after the wrist's and the chest's lines, in the order they are shown. A girth added
// here is a line more everywhere: the count below, the lines Go makes, what the front ends show.
inline constexpr Girth kGirths[] = {
    {"The grasp of a biceps will make about ", 36}, {"The grasp of a waist will make about ", 70},
    {"The grasp of a hip will make about ", 53},    {"The grasp of hips will make about ", 85},
    {"The grasp of a neck will make about ", 37},   {"The grasp of a forearm will make about ", 29},
};

inline constexpr std::size_t kProportionLineCount = 2 + std::size(kGirths);
using ProportionLines = std::array<std::string, kProportionLineCount>;

// The eight lines top to bottom: wrist, chest, biceps, waist, hip, hips, neck, forearm.
// All or none: EConvertError for a wrist that is not a number, EOverflow for a wrist or chest
// beyond the double range, before any line exists. Zero and negative wrists are computed as is.
ProportionLines CalculateProportions(std::string_view wrist_text, DecimalSeparator separator);

}  // namespace madvik
