// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "proportions.h"

#include <gtest/gtest.h>

#include <string>

#include "errors.h"
#include "proportion_rows.h"
#include "table_rows.h"

namespace madvik {
namespace {

using test_support::kProportionCases;
using test_support::kProportionFailureCases;
using test_support::PrintTo;
using test_support::ProportionCase;
using test_support::ProportionFailureCase;
using test_support::WithSeparator;

// Checks the text CalculateProportions returns against the shared rows, running each row once per
// separator. A row holds bare numbers, so the full line is rebuilt here from prefix, number and
// suffix, and wording and rounding are compared together. The prefixes stand in output order,
// because one index picks the prefix, the number and the line. Rows that must fail are checked for
// the exception type alone.
const char* const kPrefixes[] = {
    "At a wrist ",
    "The grasp of a breast will make about ",
    "The grasp of a biceps will make about ",
    "The grasp of a waist will make about ",
    "The grasp of a hip will make about ",
    "The grasp of hips will make about ",
    "The grasp of a neck will make about ",
    "The grasp of a forearm will make about ",
};

// Only the chest line lacks the space before "cm.".
const char* Suffix(std::size_t line) {
  return line == 1 ? "cm." : " cm.";
}

class ProportionsTest : public test_support::SeparatorTableTest<ProportionCase> {};

TEST_P(ProportionsTest, MakesTheEightLinesInOrder) {
  const auto& [c, separator] = GetParam();
  // The wrist is written and read with the same separator: "17#5" goes in as "17,5" with the
  // comma.
  const ProportionLines lines =
      CalculateProportions(WithSeparator(c.wrist_text, separator), separator);
  for (std::size_t i = 0; i < kProportionLineCount; ++i) {
    const std::string number = WithSeparator(c.numbers[i], separator);
    EXPECT_EQ(kPrefixes[i] + number + Suffix(i), lines[i]) << "line " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ProportionsTest, test_support::EverySeparator(kProportionCases),
                         test_support::RowName());

class ProportionFailureTest : public test_support::SeparatorTableTest<ProportionFailureCase> {};

// All or none: a failure produces no line at all, so the window keeps every line it showed.
TEST_P(ProportionFailureTest, RaisesBeforeAnyLine) {
  const auto& [c, separator] = GetParam();
  const std::string wrist = WithSeparator(c.wrist_text, separator);
  // The flag picks the type: "1E500" must raise EOverflow, but "1E5000" EConvertError.
  if (c.overflow) {
    EXPECT_THROW(CalculateProportions(wrist, separator), EOverflow);
  } else {
    EXPECT_THROW(CalculateProportions(wrist, separator), EConvertError);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ProportionFailureTest,
                         test_support::EverySeparator(kProportionFailureCases),
                         test_support::RowName());

}  // namespace
}  // namespace madvik
