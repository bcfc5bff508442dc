// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "presets.h"

#include <gtest/gtest.h>

#include <string>

#include "errors.h"
#include "extended.h"
#include "number_reading.h"

namespace madvik {
namespace {

struct PresetCase {
  const char* tag;
  Option option;
  char32_t separator;
  EnergyField field;
  const char* text;
};

void PrintTo(const PresetCase& c, std::ostream* os) {
  *os << c.tag;
}

const PresetCase kPresetCases[] = {
    {"SedentaryComma", Option::kSedentary, U',', EnergyField::kProteinCoefficient, "0,8"},
    {"ActiveComma", Option::kActive, U',', EnergyField::kProteinCoefficient, "1,2"},
    {"SportsmanComma", Option::kSportsman, U',', EnergyField::kProteinCoefficient, "1,7"},
    {"SedentaryPeriod", Option::kSedentary, U'.', EnergyField::kProteinCoefficient, "0.8"},
    {"ActivePeriod", Option::kActive, U'.', EnergyField::kProteinCoefficient, "1.2"},
    {"SportsmanPeriod", Option::kSportsman, U'.', EnergyField::kProteinCoefficient, "1.7"},
    // The separator is written as its two UTF-8 bytes, not as one truncated char.
    {"ActiveArabic", Option::kActive, U'\u066B', EnergyField::kProteinCoefficient,
     "1\xD9\xAB"
     "2"},
    {"EasilyComma", Option::kEasily, U',', EnergyField::kBodyTypeFactor, "16"},
    {"NormallyComma", Option::kNormally, U',', EnergyField::kBodyTypeFactor, "17"},
    // Whole numbers get no separator, whichever is in force.
    {"DifficultlyPeriod", Option::kDifficultly, U'.', EnergyField::kBodyTypeFactor, "18"},
    {"FastToDumpComma", Option::kFastToDump, U',', EnergyField::kGoalOffset, "-985"},
    {"DumpPeriod", Option::kDump, U'.', EnergyField::kGoalOffset, "-497"},
    {"TypeArabic", Option::kType, U'\u066B', EnergyField::kGoalOffset, "314"},
};

class PresetTest : public ::testing::TestWithParam<PresetCase> {};

TEST_P(PresetTest, WritesItsTextIntoItsField) {
  const PresetCase& c = GetParam();
  EXPECT_EQ(CoefficientField(c.option), c.field);
  EXPECT_EQ(CoefficientText(c.option, DecimalSeparator(c.separator)), c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, PresetTest, ::testing::ValuesIn(kPresetCases),
                         [](const auto& row) { return std::string(row.param.tag); });

// What an option writes, Go must read back with the same separator and use as that number.
TEST(PresetRoundTrip, EveryTextReadsBackWithTheSeparatorItWasWrittenWith) {
  const double expected[kOptionCount] = {0.8, 1.2, 1.7, 16, 17, 18, -985, -497, 314};
  for (const char32_t code_point : {U',', U'.', U'\u066B'}) {
    const DecimalSeparator separator(code_point);
    for (int number = 1; number <= kOptionCount; ++number) {
      const std::string text = CoefficientText(static_cast<Option>(number), separator);
      EXPECT_EQ(StoreValue(ParseNumberText(text, separator)), expected[number - 1])
          << "option " << number << " as " << text;
    }
  }
}

}  // namespace
}  // namespace madvik
