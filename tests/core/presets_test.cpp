// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "presets.h"

#include <gtest/gtest.h>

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
};

// Each row runs with every separator; with the Arabic one the separator is written as its two
// UTF-8 bytes, not as one truncated char.
const PresetCase kPresetCases[] = {
    {"Sedentary", Option::kSedentary, EnergyField::kProteinCoefficient, "0#8"},
    {"Active", Option::kActive, EnergyField::kProteinCoefficient, "1#2"},
    {"Sportsman", Option::kSportsman, EnergyField::kProteinCoefficient, "1#7"},
    // Whole numbers get no separator, whichever is in force.
    {"Easily", Option::kEasily, EnergyField::kBodyTypeFactor, "16"},
    {"Normally", Option::kNormally, EnergyField::kBodyTypeFactor, "17"},
    {"Difficultly", Option::kDifficultly, EnergyField::kBodyTypeFactor, "18"},
    {"FastToDump", Option::kFastToDump, EnergyField::kGoalOffset, "-985"},
    {"Dump", Option::kDump, EnergyField::kGoalOffset, "-497"},
    {"Type", Option::kType, EnergyField::kGoalOffset, "314"},
};

class PresetTest : public test_support::SeparatorTableTest<PresetCase> {};

TEST_P(PresetTest, WritesItsTextIntoItsField) {
  const auto& [c, separator] = GetParam();
  EXPECT_EQ(CoefficientField(c.option), c.field);
  EXPECT_EQ(CoefficientText(c.option, separator), WithSeparator(c.text, separator));
}

INSTANTIATE_TEST_SUITE_P(Table, PresetTest, test_support::EverySeparator(kPresetCases),
                         test_support::RowName());

// What an option writes, Go must read back with the same separator and use as that number.
TEST(PresetRoundTrip, EveryTextReadsBackWithTheSeparatorItWasWrittenWith) {
  const double expected[kOptionCount] = {0.8, 1.2, 1.7, 16, 17, 18, -985, -497, 314};
  for (const DecimalSeparator separator : test_support::kSeparators) {
    for (int number = 1; number <= kOptionCount; ++number) {
      const std::string text = CoefficientText(static_cast<Option>(number), separator);
      EXPECT_EQ(StoreValue(ParseNumberText(text, separator)), expected[number - 1])
          << "option " << number << " as " << text;
    }
  }
}

}  // namespace
}  // namespace madvik
