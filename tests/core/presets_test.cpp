// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "presets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "errors.h"
#include "extended.h"
#include "number_reading.h"
#include "table_rows.h"

namespace madvik {
namespace {

using test_support::PrintTo;
using test_support::WithSeparator;

struct PresetCase {
  const char* tag;
  Option option;
  EnergyField field;
  const char* text;  // '#' is the separator in use (table_rows.h)
  double value;      // what Go reads back from the text
};

// Each row runs with every separator; with the Arabic one the separator is written as its two
// UTF-8 bytes, not as one truncated char.
const PresetCase kPresetCases[] = {
    {"Sedentary", Option::kSedentary, EnergyField::kProteinCoefficient, "0#8", 0.8},
    {"Active", Option::kActive, EnergyField::kProteinCoefficient, "1#2", 1.2},
    {"Sportsman", Option::kSportsman, EnergyField::kProteinCoefficient, "1#7", 1.7},
    // Whole numbers get no separator, whichever is in force.
    {"Easily", Option::kEasily, EnergyField::kBodyTypeFactor, "16", 16},
    {"Normally", Option::kNormally, EnergyField::kBodyTypeFactor, "17", 17},
    {"Difficultly", Option::kDifficultly, EnergyField::kBodyTypeFactor, "18", 18},
    {"FastToDump", Option::kFastToDump, EnergyField::kGoalOffset, "-985", -985},
    {"Dump", Option::kDump, EnergyField::kGoalOffset, "-497", -497},
    {"Type", Option::kType, EnergyField::kGoalOffset, "314", 314},
};

class PresetTest : public test_support::SeparatorTableTest<PresetCase> {};

TEST_P(PresetTest, WritesItsTextIntoItsField) {
  const auto& [c, separator] = GetParam();
  EXPECT_EQ(CoefficientField(c.option), c.field);
  EXPECT_EQ(CoefficientText(c.option, separator), WithSeparator(c.text, separator));
}

// What an option writes, Go must read back with the same separator and use as that number.
TEST_P(PresetTest, ReadsBackWithTheSeparatorItWasWrittenWith) {
  const auto& [c, separator] = GetParam();
  const std::string text = CoefficientText(c.option, separator);
  EXPECT_EQ(StoreValue(ParseNumberText(text, separator)), c.value) << text;
}

INSTANTIATE_TEST_SUITE_P(Table, PresetTest, test_support::EverySeparator(kPresetCases),
                         test_support::RowName());

// An option without a row here would go untested; a role given twice could not be told apart.
TEST(PresetTable, EveryOptionHasItsCaseAndItsOwnRole) {
  for (const Preset& preset : kPresets) {
    EXPECT_EQ(1, std::count_if(std::begin(kPresetCases), std::end(kPresetCases),
                               [&](const PresetCase& c) { return c.option == preset.option; }))
        << preset.role;
    EXPECT_EQ(1, std::count_if(kPresets.begin(), kPresets.end(),
                               [&](const Preset& other) { return other.role == preset.role; }))
        << preset.role;
  }
  EXPECT_EQ(std::size(kPresetCases), kPresets.size());
}

}  // namespace
}  // namespace madvik
