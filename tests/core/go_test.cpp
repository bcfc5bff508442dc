// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The Go command as the front ends run it: which lines a run writes and what its box says.

#include "go.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "energy_rows.h"
#include "errors.h"
#include "proportion_rows.h"
#include "table_rows.h"

namespace madvik {
namespace {

using test_support::kLineFrames;
using test_support::PrintTo;
using test_support::WithSeparator;

// The boxes' texts as the error types word them (the wording's own tests are number_text_test's
// and extended_test's); this file's own table below checks the rule from error to box text.
const std::string kEmptyRefused = ErrorBoxText(EConvertError(""));
const std::string kOverflowed = ErrorBoxText(EOverflow());

// The proportion lines of a wrist of 17 and the energy lines of 80 kg, Active, Normally, Dump.
std::array<std::string, kResultLineCount> EverydayLines(DecimalSeparator separator) {
  std::array<std::string, kResultLineCount> lines;
  const ProportionLines proportions = CalculateProportions("17", separator);
  std::copy(proportions.begin(), proportions.end(), lines.begin());
  const char* const numbers[] = {"3022", "96", "384", "2525"};
  for (std::size_t i = 0; i < kEnergyLineCount; ++i) {
    lines[kProportionLineCount + i] =
        std::string(kLineFrames[i].prefix) + numbers[i] + kLineFrames[i].suffix;
  }
  return lines;
}

struct GoCase {
  const char* tag;
  GoTexts texts;              // '#' the separator in use
  std::size_t lines_written;  // how many of the twelve lines, from the top, the run writes
  std::string box_text;
};

class GoTest : public test_support::SeparatorTableTest<GoCase> {};

TEST_P(GoTest, WritesTheLinesItReachedAndSaysWhyItStopped) {
  const auto& [c, separator] = GetParam();
  const GoResult result =
      Go({WithSeparator(c.texts.wrist, separator), WithSeparator(c.texts.weight, separator),
          WithSeparator(c.texts.factor, separator), WithSeparator(c.texts.coefficient, separator),
          WithSeparator(c.texts.offset, separator)},
         separator);
  const auto everyday = EverydayLines(separator);
  std::string heard;
  for (std::size_t i = 0; i < kResultLineCount; ++i) {
    if (i < c.lines_written) {
      EXPECT_EQ(std::optional(everyday[i]), result.lines[i]) << "line " << i;
      heard += (i == 0 ? "" : "\n") + everyday[i];
    } else {
      EXPECT_EQ(std::nullopt, result.lines[i]) << "line " << i;
    }
  }
  EXPECT_EQ(c.box_text, result.box_text);
  // A screen reader hears exactly the lines the run wrote, and nothing where it wrote none.
  EXPECT_EQ(heard, GoAnnouncement(result));
}

INSTANTIATE_TEST_SUITE_P(
    Table, GoTest,
    test_support::EverySeparator(std::vector<GoCase>{
        {"Everyday", {"17", "80", "17", "1#2", "-497"}, kResultLineCount, ""},
        // A refused wrist ends the command before the energy calculation starts.
        {"EmptyWrist", {"", "80", "17", "1#2", "-497"}, 0, kEmptyRefused},
        {"WristOverflows", {"1E400", "80", "17", "1#2", "-497"}, 0, kOverflowed},
        // The energy lines come one by one: the daily norm, protein, its calories, the goal.
        {"NoBodyTypeChosen", {"17", "80", "", "", ""}, kProportionLineCount, kEmptyRefused},
        {"NoWayOfLifeChosen", {"17", "80", "17", "", ""}, kProportionLineCount + 1, kEmptyRefused},
        {"NoGoalChosen", {"17", "80", "17", "1#2", ""}, kResultLineCount - 1, kEmptyRefused},
        {"GoalCaloriesOverflow",
         {"17", "80", "17", "1#2", "1E400"},
         kResultLineCount - 1,
         kOverflowed},
    }),
    test_support::RowName());

TEST(GoProportions, WritesTheEightProportionLinesOnly) {
  const GoResult result = GoProportions("17", DecimalSeparator::Comma());
  const auto everyday = EverydayLines(DecimalSeparator::Comma());
  for (std::size_t i = 0; i < kResultLineCount; ++i) {
    if (i < kProportionLineCount) {
      EXPECT_EQ(std::optional(everyday[i]), result.lines[i]) << "line " << i;
    } else {
      EXPECT_EQ(std::nullopt, result.lines[i]) << "line " << i;
    }
  }
  EXPECT_EQ("", result.box_text);
}

TEST(GoProportions, ARefusedWristWritesNothing) {
  const GoResult result = GoProportions("17.5", DecimalSeparator::Comma());
  for (const auto& line : result.lines) EXPECT_EQ(std::nullopt, line);
  EXPECT_EQ(ErrorBoxText(EConvertError("17.5")), result.box_text);
}

// Every error, the program's own and the C++ library's, by the one rule.
struct BoxTextCase {
  const char* tag;
  std::function<void()> raise;
  std::string box_text;
};

class ErrorBoxTextTest : public ::testing::TestWithParam<BoxTextCase> {};

TEST_P(ErrorBoxTextTest, IsTheMessageWithItsClosingPeriod) {
  try {
    GetParam().raise();
    FAIL() << "nothing was raised";
  } catch (const std::exception& error) {
    EXPECT_EQ(GetParam().box_text, ErrorBoxText(error));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ErrorBoxTextTest,
    ::testing::Values(
        BoxTextCase{"ConvertError", [] { throw EConvertError("abc"); },
                    EConvertError("abc").Message() + "."},
        BoxTextCase{"Overflow", [] { throw EOverflow(); }, EOverflow().Message() + "."},
        // what() would stop at the NUL and lose the rest of the message.
        BoxTextCase{"QuotedNulKeptWhole", [] { throw EConvertError(std::string("1\0002", 3)); },
                    EConvertError(std::string("1\0002", 3)).Message() + "."},
        BoxTextCase{"LibraryError", [] { throw std::length_error("string too long"); },
                    "string too long."},
        BoxTextCase{"LibraryErrorEndingInPeriod", [] { throw std::runtime_error("Stopped."); },
                    "Stopped."}),
    test_support::RowName());

}  // namespace
}  // namespace madvik
