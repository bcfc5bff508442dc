// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// Daily calories, protein and a calorie target for the goal, from the body weight and the three
// chosen coefficients.
//
//   weight "80", factor "17", coefficient "1,2", offset "-497" (comma separator) ->
//     "Your norm of calories per day 3022 calories"
//     "Protein per day  96 gramme"
//     "That will make   384 calories"
//     "New norm of calories  2525 calories"
//
// The fields are read one at a time, when the step that needs them comes, and each line is
// handed over as soon as it is made. A bad field or an overflow stops the calculation there,
// so the lines already handed over stay and the later ones are never made:
//   weight or factor refused, weight or norm overflows  -> no line
//   coefficient refused, protein overflows             -> daily calories
//   protein calories overflow                           -> daily calories, protein
//   offset refused, goal calories overflow              -> the first three lines

#include <cstddef>
#include <functional>
#include <string>

#include "decimal_separator.h"

namespace madvik {

enum class EnergyField {
  kWeight,              // body weight in kilograms
  kBodyTypeFactor,      // calories per pound of body weight per day
  kProteinCoefficient,  // grams of protein per kilogram of body weight per day
  kGoalOffset,          // calories per day added for the goal
};
inline constexpr std::size_t kEnergyFieldCount = 4;

enum class EnergyLine {
  kDailyCalories,
  kProtein,
  kProteinCalories,
  kGoalCalories,
};
inline constexpr std::size_t kEnergyLineCount = 4;

using ReadEnergyField = std::function<std::string(EnergyField)>;
using WriteEnergyLine = std::function<void(EnergyLine, const std::string&)>;

// Reads in the order weight, factor, coefficient, offset; writes in the order of EnergyLine.
void CalculateEnergy(const ReadEnergyField& read_field, const WriteEnergyLine& write_line,
                     DecimalSeparator separator);

}  // namespace madvik
