// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "presets.h"

#include <string_view>

namespace madvik {
namespace {

struct Preset {
  EnergyField field;
  std::string_view whole;
  std::string_view fraction;  // empty for a whole number
};

Preset PresetOf(Option option) {
  switch (option) {
    case Option::kSedentary:
      return {EnergyField::kProteinCoefficient, "0", "8"};
    case Option::kActive:
      return {EnergyField::kProteinCoefficient, "1", "2"};
    case Option::kSportsman:
      return {EnergyField::kProteinCoefficient, "1", "7"};
    case Option::kEasily:
      return {EnergyField::kBodyTypeFactor, "16", ""};
    case Option::kNormally:
      return {EnergyField::kBodyTypeFactor, "17", ""};
    case Option::kDifficultly:
      return {EnergyField::kBodyTypeFactor, "18", ""};
    case Option::kFastToDump:
      return {EnergyField::kGoalOffset, "-985", ""};
    case Option::kDump:
      return {EnergyField::kGoalOffset, "-497", ""};
    case Option::kType:
      return {EnergyField::kGoalOffset, "314", ""};
  }
  return {EnergyField::kGoalOffset, "", ""};
}

}  // namespace

EnergyField CoefficientField(Option option) {
  return PresetOf(option).field;
}

std::string CoefficientText(Option option, DecimalSeparator separator) {
  const Preset preset = PresetOf(option);
  std::string text(preset.whole);
  if (!preset.fraction.empty()) {
    text += separator.Utf8();
    text += preset.fraction;
  }
  return text;
}

}  // namespace madvik
