// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "energy.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "energy_rows.h"
#include "errors.h"
#include "table_rows.h"

namespace madvik {
namespace {

using test_support::EnergyCase;
using test_support::EnergyFailureCase;
using test_support::EnergyFields;
using test_support::kEnergyCases;
using test_support::kEnergyFailureCases;
using test_support::kLineFrames;
using test_support::PrintTo;
using test_support::WithSeparator;

// Fills the '#' and '~' patterns of one row for the separator under test and runs the calculation
// on the four texts. With a comma, "1#2" is handed over as "1,2", so the same row serves every
// separator.
EnergyResult Calculate(const EnergyFields& fields, DecimalSeparator separator) {
  const std::string weight = WithSeparator(fields.weight, separator);
  const std::string factor = WithSeparator(fields.factor, separator);
  const std::string coefficient = WithSeparator(fields.coefficient, separator);
  const std::string offset = WithSeparator(fields.offset, separator);
  return CalculateEnergy({weight, factor, coefficient, offset}, separator);
}

// How many lines were made, and that none was made after a missing one.
std::size_t LinesMade(const EnergyResult& result) {
  // Only the unbroken run from the top counts. A line found after a gap fails the test with its
  // index, yet the count is still returned because EXPECT_FALSE does not stop the function.
  std::size_t made = 0;
  while (made < result.lines.size() && result.lines[made]) ++made;
  for (std::size_t i = made; i < result.lines.size(); ++i) EXPECT_FALSE(result.lines[i]) << i;
  return made;
}

class EnergyTest : public test_support::SeparatorTableTest<EnergyCase> {};

TEST_P(EnergyTest, MakesTheFourLinesInOrder) {
  const auto& [c, separator] = GetParam();
  const EnergyResult result = Calculate(c.fields, separator);
  // Every entry starts as nullopt, so a line without a frame in kLineFrames would have to be
  // missing from the result too.
  std::array<std::optional<std::string>, kEnergyLineCount> expected;
  for (std::size_t i = 0; i < std::size(kLineFrames); ++i) {
    // With a comma, the number "76#5" in the second frame becomes "Protein per day  76,5 gramme".
    expected[i] =
        kLineFrames[i].prefix + WithSeparator(c.numbers[i], separator) + kLineFrames[i].suffix;
  }
  EXPECT_EQ(expected, result.lines);
  // The streamed message is evaluated only when the expectation fails, so an empty error is never
  // dereferenced.
  EXPECT_FALSE(result.error) << result.error->Message();
}

INSTANTIATE_TEST_SUITE_P(Table, EnergyTest, test_support::EverySeparator(kEnergyCases),
                         test_support::RowName());

// The fields are taken in the order weight, factor, coefficient, offset: with several bad ones,
// the error names the first of them.
struct FieldOrderCase {
  const char* tag;
  EnergyFields fields;
  // The text of the first bad field, which the error message must quote.
  const char* refused;
};

class EnergyFieldOrderTest : public ::testing::TestWithParam<FieldOrderCase> {};

// One separator is enough here, since the bad texts are plain letters and hold no separator.
TEST_P(EnergyFieldOrderTest, RefusesTheFirstBadFieldInStepOrder) {
  const FieldOrderCase& c = GetParam();
  const EnergyResult result = Calculate(c.fields, DecimalSeparator::Comma());
  ASSERT_TRUE(result.error);
  EXPECT_EQ(EConvertError(c.refused).Message(), result.error->Message());
}

// Each row makes one more field readable, which moves the first refusal one field further.
INSTANTIATE_TEST_SUITE_P(
    Table, EnergyFieldOrderTest,
    ::testing::Values(FieldOrderCase{"WeightBeforeFactor", {"w", "f", "c", "o"}, "w"},
                      FieldOrderCase{"FactorBeforeCoefficient", {"80", "f", "c", "o"}, "f"},
                      FieldOrderCase{"CoefficientBeforeOffset", {"80", "17", "c", "o"}, "c"},
                      FieldOrderCase{"OffsetLast", {"80", "17", "1#2", "o"}, "o"}),
    test_support::RowName());

// The roles by which the front ends find the fields in the window definition.
TEST(Energy, FieldRolesAreTheDefinitionsNames) {
  EXPECT_EQ("weight", FieldRole(EnergyField::kWeight));
  EXPECT_EQ("factor", FieldRole(EnergyField::kBodyTypeFactor));
  EXPECT_EQ("coefficient", FieldRole(EnergyField::kProteinCoefficient));
  EXPECT_EQ("offset", FieldRole(EnergyField::kGoalOffset));
}

class EnergyFailureTest : public test_support::SeparatorTableTest<EnergyFailureCase> {};

TEST_P(EnergyFailureTest, StopsWithTheLinesBeforeTheFailure) {
  const auto& [c, separator] = GetParam();
  const EnergyResult result = Calculate(c.fields, separator);
  // Must stay an ASSERT: the lines below dereference the error.
  ASSERT_TRUE(result.error);
  if (c.overflow) {
    EXPECT_EQ(EOverflow().Message(), result.error->Message());
  } else {
    // Whatever text was refused, the sentence after it is the one of a refused text.
    const std::string refused_nothing = EConvertError("").Message();
    // Keeps the marker and all that follows it. Were the marker absent, substr would throw on npos
    // and fail the test instead of comparing with an empty ending.
    const std::string after_the_text = refused_nothing.substr(refused_nothing.find("\xE2\x81\xA9"));
    EXPECT_TRUE(result.error->Message().ends_with(after_the_text)) << result.error->Message();
  }
  // In ProteinCaloriesOverflow, 1E300 x 1E8 gives a protein of 1E308, which still fits a double;
  // four times that does not, so two lines remain.
  EXPECT_EQ(c.lines_written, LinesMade(result));
}

INSTANTIATE_TEST_SUITE_P(Table, EnergyFailureTest,
                         test_support::EverySeparator(kEnergyFailureCases),
                         test_support::RowName());

}  // namespace
}  // namespace madvik
