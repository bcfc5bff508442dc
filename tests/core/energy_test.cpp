// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "energy.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "errors.h"
#include "table_rows.h"

namespace madvik {
namespace {

using test_support::EverySeparator;
using test_support::PrintTo;
using test_support::RowName;
using test_support::WithSeparator;

// Stands in for the window: hands out field texts, records the order of reads and the lines.
class EnergyRun {
 public:
  EnergyRun(std::string weight, std::string factor, std::string coefficient, std::string offset)
      : fields_{{EnergyField::kWeight, std::move(weight)},
                {EnergyField::kBodyTypeFactor, std::move(factor)},
                {EnergyField::kProteinCoefficient, std::move(coefficient)},
                {EnergyField::kGoalOffset, std::move(offset)}} {}

  void Run(DecimalSeparator separator) {
    CalculateEnergy(
        [this](EnergyField field) {
          events_.push_back("read " + std::to_string(static_cast<int>(field)));
          return fields_.at(field);
        },
        [this](EnergyLine line, const std::string& text) {
          events_.push_back("write " + std::to_string(static_cast<int>(line)));
          lines_.push_back(text);
        },
        separator);
  }

  const std::vector<std::string>& lines() const { return lines_; }
  const std::vector<std::string>& events() const { return events_; }

 private:
  std::map<EnergyField, std::string> fields_;
  std::vector<std::string> events_;
  std::vector<std::string> lines_;
};

struct EnergyCase {
  const char* tag;
  const char* weight;
  const char* factor;
  const char* coefficient;
  const char* offset;
  const char* calories;
  const char* protein;
  const char* protein_calories;
  const char* goal_calories;
};

// Every text is a pattern: '#' is the separator in use (table_rows.h).
const EnergyCase kEnergyCases[] = {
    {"ActiveNormallyDump", "80", "17", "1#2", "-497", "3022", "96", "384", "2525"},
    {"SedentaryEasilyFast", "80", "16", "0#8", "-985", "2844", "64", "256", "1859"},
    {"SportsmanDifficultlyType", "60", "18", "1#7", "314", "2400", "102", "408", "2714"},
    {"FractionalWeight", "72#5", "17", "1#2", "-497", "2739", "87", "348", "2242"},
    {"HalfGramProtein", "45", "18", "1#7", "314", "1800", "76#5", "306", "2114"},
    {"OneKilogram", "1", "17", "1#2", "-985", "37#78", "1#2", "4#8", "-947#2"},
    // The next two need the coefficient 1.7 used at extended precision; rounded to a double
    // first, the protein would print 130 and 101.1.
    {"ExtendedCoefficient76p5", "76#5", "17", "1#7", "-497", "2890", "130#1", "520#2", "2393"},
    {"ExtendedCoefficient59p5", "59#5", "17", "1#7", "-497", "2248", "101#2", "404#6", "1751"},
    {"NegativeWeight", "-1", "17", "1#2", "314", "-37#78", "-1#2", "-4#8", "276#2"},
    {"ZeroWeight", "0", "16", "0#8", "-985", "0", "0", "0", "-985"},
    // A factor beyond the double range is never stored, so a zero weight keeps it harmless.
    {"HugeFactorZeroWeight", "0", "1E4000", "1E4000", "1", "0", "0", "0", "1"},
};

class EnergyTest : public ::testing::TestWithParam<std::tuple<EnergyCase, DecimalSeparator>> {};

TEST_P(EnergyTest, MakesTheFourLinesInOrder) {
  const auto& [c, separator] = GetParam();
  const auto text = [separator = separator](const char* pattern) {
    return WithSeparator(pattern, separator);
  };
  EnergyRun run(text(c.weight), text(c.factor), text(c.coefficient), text(c.offset));
  run.Run(separator);
  const std::vector<std::string> expected = {
      "Your norm of calories per day " + text(c.calories) + " calories",
      "Protein per day  " + text(c.protein) + " gramme",
      "That will make   " + text(c.protein_calories) + " calories",
      "New norm of calories  " + text(c.goal_calories) + " calories",
  };
  EXPECT_EQ(expected, run.lines());
}

INSTANTIATE_TEST_SUITE_P(Table, EnergyTest, EverySeparator(kEnergyCases), RowName());

TEST(Energy, ReadsEachFieldJustBeforeItIsNeeded) {
  EnergyRun run("80", "17", "1,2", "-497");
  run.Run(DecimalSeparator::Comma());
  const std::vector<std::string> expected = {"read 0",  "read 1",  "write 0", "read 2",
                                             "write 1", "write 2", "read 3",  "write 3"};
  EXPECT_EQ(expected, run.events());
}

struct FailureCase {
  const char* tag;
  const char* weight;
  const char* factor;
  const char* coefficient;
  const char* offset;
  bool overflow;              // otherwise a conversion error
  std::size_t lines_written;  // lines handed over before the failure
};

class EnergyFailureTest
    : public ::testing::TestWithParam<std::tuple<FailureCase, DecimalSeparator>> {};

TEST_P(EnergyFailureTest, StopsWithTheLinesBeforeTheFailure) {
  const auto& [c, separator] = GetParam();
  EnergyRun run(WithSeparator(c.weight, separator), WithSeparator(c.factor, separator),
                WithSeparator(c.coefficient, separator), WithSeparator(c.offset, separator));
  if (c.overflow) {
    EXPECT_THROW(run.Run(separator), EOverflow);
  } else {
    EXPECT_THROW(run.Run(separator), EConvertError);
  }
  EXPECT_EQ(c.lines_written, run.lines().size());
}

// '#' is the separator in use, '~' another one (table_rows.h).
const FailureCase kFailureCases[] = {
    {"EmptyWeight", "", "17", "1#2", "-497", false, 0},
    {"NoBodyTypeChosen", "80", "", "", "", false, 0},
    {"NoWayOfLifeChosen", "80", "17", "", "", false, 1},
    {"CoefficientWithAnotherSeparator", "80", "17", "1~2", "-497", false, 1},
    {"NoGoalChosen", "80", "17", "1#2", "", false, 3},
    {"WeightOverflows", "1E400", "17", "1#2", "-497", true, 0},
    {"NormOverflows", "1E300", "1E10", "1#2", "-497", true, 0},
    {"NormOverflowsExtendedRange", "1E300", "1E4900", "1#2", "-497", true, 0},
    {"ProteinOverflows", "1E300", "1E-300", "1E10", "-497", true, 1},
    {"ProteinCaloriesOverflow", "1E300", "1E-300", "1E8", "-497", true, 2},
    {"GoalCaloriesOverflow", "1", "1", "1", "1E400", true, 3},
};

INSTANTIATE_TEST_SUITE_P(Table, EnergyFailureTest, EverySeparator(kFailureCases), RowName());

}  // namespace
}  // namespace madvik
