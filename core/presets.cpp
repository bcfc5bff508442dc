// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "presets.h"

#include <algorithm>

namespace madvik {
namespace {

// Looks up rows of kPresets by linear search, by role in OptionOfRole and by option in PresetOf,
// which the other three functions read their answers from.
const Preset& PresetOf(Option option) {
  const auto* found = std::find_if(kPresets.begin(), kPresets.end(),
                                   [option](const Preset& row) { return row.option == option; });
  // Every enumerator has its row (presets_test); a value cast from nowhere writes nothing.
  static constexpr Preset kNoPreset{Option{}, "", EnergyField::kGoalOffset, "", ""};
  // Both rows have static storage, so the returned reference stays valid after the call.
  return found != kPresets.end() ? *found : kNoPreset;
}

}  // namespace

// The match is exact, case included: "dump" gives kDump, "Dump" gives nullopt.
std::optional<Option> OptionOfRole(std::string_view role) {
  const auto* found = std::find_if(kPresets.begin(), kPresets.end(),
                                   [role](const Preset& row) { return row.role == role; });
  if (found == kPresets.end()) return std::nullopt;
  return found->option;
}

std::string_view OptionRole(Option option) {
  return PresetOf(option).role;
}

EnergyField CoefficientField(Option option) {
  return PresetOf(option).field;
}

std::string CoefficientText(Option option, DecimalSeparator separator) {
  const Preset& preset = PresetOf(option);
  std::string text(preset.whole);
  // Without this test a whole number would end in a separator, "-985," instead of "-985".
  if (!preset.fraction.empty()) {
    text += separator.Utf8();
    text += preset.fraction;
  }
  return text;
}

}  // namespace madvik
