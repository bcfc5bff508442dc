// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// Daily calories, protein and a calorie target for the goal, from the body weight and the three
// chosen coefficients. One call takes the four field texts and gives back the lines it made and,
// when it stopped early, why:
//
//   {"80", "17", "1,2", "-497"} (comma separator) ->
//     lines  "Your norm of calories per day 3022 calories"
//            "Protein per day  96 gramme"
//            "That will make   384 calories"
//            "New norm of calories  2525 calories"
//     error  none
//
//   {"80", "17", "", "-497"} ->
//     lines  "Your norm of calories per day 3022 calories", then three nullopt
//     error  "'\u2068\u2069' is not a valid floating point value"   (an EConvertError)
//
// The steps run in the order weight, factor, daily calories, coefficient, protein, protein
// calories, offset, goal calories, so a bad field or an overflow stops the calculation with the
// lines before it made and the later ones not:
//   weight or factor refused, weight or norm overflows  -> no line
//   coefficient refused, protein overflows             -> daily calories
//   protein calories overflow                           -> daily calories, protein
//   offset refused, goal calories overflow              -> the first three lines

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "decimal_separator.h"
#include "errors.h"

namespace madvik {

// The fields an option writes into (presets.h); the weight is only ever typed.
enum class EnergyField {
  kWeight,              // body weight in kilograms
  kBodyTypeFactor,      // calories per pound of body weight per day
  kProteinCoefficient,  // grams of protein per kilogram of body weight per day
  kGoalOffset,          // calories per day added for the goal
};

// The field's role in the window definition, the `field` property by which every front end finds
// its edit field: kWeight -> "weight", kBodyTypeFactor -> "factor", kProteinCoefficient ->
// "coefficient", kGoalOffset -> "offset". (The wrist's field is "wrist".)
constexpr std::string_view FieldRole(EnergyField field) {
  switch (field) {
    case EnergyField::kWeight:
      return "weight";
    case EnergyField::kBodyTypeFactor:
      return "factor";
    case EnergyField::kProteinCoefficient:
      return "coefficient";
    case EnergyField::kGoalOffset:
      return "offset";
  }
  return {};
}

inline constexpr std::size_t kEnergyLineCount = 4;

// The four field texts as typed or written by the options.
struct EnergyTexts {
  std::string_view weight;
  std::string_view factor;
  std::string_view coefficient;
  std::string_view offset;
};

struct EnergyResult {
  // Daily calories, protein, protein calories, goal calories; nullopt from the line at which the
  // calculation stopped.
  std::array<std::optional<std::string>, kEnergyLineCount> lines;
  // Why it stopped, with the message of the EConvertError or EOverflow; nullopt when all four
  // lines were made.
  std::optional<Exception> error;
};

// Raises nothing for any text; an error other than the two above (memory running out) is left
// to the caller.
EnergyResult CalculateEnergy(const EnergyTexts& texts, DecimalSeparator separator);

}  // namespace madvik
