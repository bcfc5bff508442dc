// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The nine options of the three groups and the coefficient text each writes into its field.
// Choosing an option computes nothing; Go reads the text back from the field, so a user who
// types another coefficient there is heard just the same.
//
//   way of life   Sedentary "0,8"   Active "1,2"   Sportsman "1,7"   -> protein coefficient
//   body type     Easily "16"       Normally "17"  Difficultly "18"  -> body-type factor
//   goal          Is fast to dump "-985"   Dump "-497"   Type "314"  -> goal offset
//
// The way-of-life texts carry a decimal fraction and are written with the separator in force
// when the option is chosen (shown above with a comma), so Go reads them back with the same one
// on every machine; the other six are whole numbers.

#include <string>

#include "decimal_separator.h"
#include "energy.h"

namespace madvik {

// In the order the window numbers its option buttons, 1 to 9.
enum class Option {
  kSedentary = 1,
  kActive,
  kSportsman,
  kEasily,
  kNormally,
  kDifficultly,
  kFastToDump,
  kDump,
  kType,
};

inline constexpr int kOptionCount = 9;

// The field whose text the option replaces.
EnergyField CoefficientField(Option option);

// The text the option writes, e.g. Option::kActive with a comma -> "1,2".
std::string CoefficientText(Option option, DecimalSeparator separator);

}  // namespace madvik
