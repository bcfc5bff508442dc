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
//
// Every front end knows an option by its `option` role in the window definition, the name kPresets
// gives it ("active", "dump"), never by the name or the place of its control:
//   OptionOfRole("active") -> Option::kActive      OptionOfRole("RadioButton2") -> nullopt

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "decimal_separator.h"
#include "energy.h"

namespace madvik {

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

struct Preset {
  Option option;
  std::string_view role;  // the option's `option` role in the window definition
  EnergyField field;      // the field whose text the option replaces
  std::string_view whole;
  std::string_view fraction;  // empty for a whole number
};

// One row per option, the groups in the order the window shows them. An option added to a group
// is one more enumerator and one more row here, and one more control with its role in the window
// definition.
inline constexpr auto kPresets = std::to_array<Preset>({
    {Option::kSedentary, "sedentary", EnergyField::kProteinCoefficient, "0", "8"},
    {Option::kActive, "active", EnergyField::kProteinCoefficient, "1", "2"},
    {Option::kSportsman, "sportsman", EnergyField::kProteinCoefficient, "1", "7"},
    {Option::kEasily, "easily", EnergyField::kBodyTypeFactor, "16", ""},
    {Option::kNormally, "normally", EnergyField::kBodyTypeFactor, "17", ""},
    {Option::kDifficultly, "difficultly", EnergyField::kBodyTypeFactor, "18", ""},
    {Option::kFastToDump, "fastToDump", EnergyField::kGoalOffset, "-985", ""},
    {Option::kDump, "dump", EnergyField::kGoalOffset, "-497", ""},
    {Option::kType, "type", EnergyField::kGoalOffset, "314", ""},
});

inline constexpr int kOptionCount = static_cast<int>(kPresets.size());

// The option whose `option` role is `role`; nullopt for a role no option has.
std::optional<Option> OptionOfRole(std::string_view role);

// The option's role, e.g. Option::kDump -> "dump".
std::string_view OptionRole(Option option);

// The field whose text the option replaces.
EnergyField CoefficientField(Option option);

// The text the option writes, e.g. Option::kActive with a comma -> "1,2".
std::string CoefficientText(Option option, DecimalSeparator separator);

}  // namespace madvik
