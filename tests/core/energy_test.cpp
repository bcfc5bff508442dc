// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "energy.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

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

// Stands in for the window: hands out field texts, records the order of reads and the lines.
class EnergyRun {
 public:
  EnergyRun(const EnergyFields& fields, DecimalSeparator separator)
      : separator_(separator),
        fields_{{EnergyField::kWeight, WithSeparator(fields.weight, separator)},
                {EnergyField::kBodyTypeFactor, WithSeparator(fields.factor, separator)},
                {EnergyField::kProteinCoefficient, WithSeparator(fields.coefficient, separator)},
                {EnergyField::kGoalOffset, WithSeparator(fields.offset, separator)}} {}

  void Run() {
    CalculateEnergy(
        [this](EnergyField field) {
          events_.push_back("read " + std::to_string(static_cast<int>(field)));
          return fields_.at(field);
        },
        [this](EnergyLine line, const std::string& text) {
          events_.push_back("write " + std::to_string(static_cast<int>(line)));
          lines_.push_back(text);
        },
        separator_);
  }

  const std::vector<std::string>& lines() const { return lines_; }
  const std::vector<std::string>& events() const { return events_; }

 private:
  DecimalSeparator separator_;
  std::map<EnergyField, std::string> fields_;
  std::vector<std::string> events_;
  std::vector<std::string> lines_;
};

class EnergyTest : public test_support::SeparatorTableTest<EnergyCase> {};

TEST_P(EnergyTest, MakesTheFourLinesInOrder) {
  const auto& [c, separator] = GetParam();
  EnergyRun run(c.fields, separator);
  run.Run();
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < std::size(kLineFrames); ++i) {
    expected.push_back(kLineFrames[i].prefix + WithSeparator(c.numbers[i], separator) +
                       kLineFrames[i].suffix);
  }
  EXPECT_EQ(expected, run.lines());
}

INSTANTIATE_TEST_SUITE_P(Table, EnergyTest, test_support::EverySeparator(kEnergyCases),
                         test_support::RowName());

TEST(Energy, ReadsEachFieldJustBeforeItIsNeeded) {
  EnergyRun run({"80", "17", "1#2", "-497"}, DecimalSeparator::Comma());
  run.Run();
  const std::vector<std::string> expected = {"read 0",  "read 1",  "write 0", "read 2",
                                             "write 1", "write 2", "read 3",  "write 3"};
  EXPECT_EQ(expected, run.events());
}

class EnergyFailureTest : public test_support::SeparatorTableTest<EnergyFailureCase> {};

TEST_P(EnergyFailureTest, StopsWithTheLinesBeforeTheFailure) {
  const auto& [c, separator] = GetParam();
  EnergyRun run(c.fields, separator);
  if (c.overflow) {
    EXPECT_THROW(run.Run(), EOverflow);
  } else {
    EXPECT_THROW(run.Run(), EConvertError);
  }
  EXPECT_EQ(c.lines_written, run.lines().size());
}

INSTANTIATE_TEST_SUITE_P(Table, EnergyFailureTest,
                         test_support::EverySeparator(kEnergyFailureCases),
                         test_support::RowName());

}  // namespace
}  // namespace madvik
