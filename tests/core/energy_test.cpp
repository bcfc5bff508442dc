// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "energy.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "errors.h"
#include "table_rows.h"

namespace madvik {
namespace {

using test_support::PrintTo;
using test_support::WithSeparator;

// The four field texts as patterns: '#' is the separator in use, '~' another one (table_rows.h).
struct EnergyFields {
  const char* weight;
  const char* factor;
  const char* coefficient;
  const char* offset;
};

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

// The text around the number of each line, in the order of EnergyLine.
struct LineFrame {
  const char* prefix;
  const char* suffix;
};
constexpr LineFrame kLineFrames[] = {
    {"Your norm of calories per day ", " calories"},
    {"Protein per day  ", " gramme"},
    {"That will make   ", " calories"},
    {"New norm of calories  ", " calories"},
};

struct EnergyCase {
  const char* tag;
  EnergyFields fields;
  // daily calories, protein, protein calories, goal calories as printed, '#' the separator
  std::array<const char*, std::size(kLineFrames)> numbers;
};

const EnergyCase kEnergyCases[] = {
    {"ActiveNormallyDump", {"80", "17", "1#2", "-497"}, {"3022", "96", "384", "2525"}},
    {"SedentaryEasilyFast", {"80", "16", "0#8", "-985"}, {"2844", "64", "256", "1859"}},
    {"SportsmanDifficultlyType", {"60", "18", "1#7", "314"}, {"2400", "102", "408", "2714"}},
    {"FractionalWeight", {"72#5", "17", "1#2", "-497"}, {"2739", "87", "348", "2242"}},
    {"HalfGramProtein", {"45", "18", "1#7", "314"}, {"1800", "76#5", "306", "2114"}},
    {"OneKilogram", {"1", "17", "1#2", "-985"}, {"37#78", "1#2", "4#8", "-947#2"}},
    // The next two need the coefficient 1.7 used at extended precision; rounded to a double
    // first, the protein would print 130 and 101.1.
    {"ExtendedCoefficient76p5", {"76#5", "17", "1#7", "-497"}, {"2890", "130#1", "520#2", "2393"}},
    {"ExtendedCoefficient59p5", {"59#5", "17", "1#7", "-497"}, {"2248", "101#2", "404#6", "1751"}},
    {"NegativeWeight", {"-1", "17", "1#2", "314"}, {"-37#78", "-1#2", "-4#8", "276#2"}},
    {"ZeroWeight", {"0", "16", "0#8", "-985"}, {"0", "0", "0", "-985"}},
    // A factor beyond the double range is never stored, so a zero weight keeps it harmless.
    {"HugeFactorZeroWeight", {"0", "1E4000", "1E4000", "1"}, {"0", "0", "0", "1"}},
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

struct FailureCase {
  const char* tag;
  EnergyFields fields;
  bool overflow;              // otherwise a conversion error
  std::size_t lines_written;  // lines handed over before the failure
};

class EnergyFailureTest : public test_support::SeparatorTableTest<FailureCase> {};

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

const FailureCase kFailureCases[] = {
    {"EmptyWeight", {"", "17", "1#2", "-497"}, false, 0},
    {"NoBodyTypeChosen", {"80", "", "", ""}, false, 0},
    {"NoWayOfLifeChosen", {"80", "17", "", ""}, false, 1},
    {"CoefficientWithAnotherSeparator", {"80", "17", "1~2", "-497"}, false, 1},
    {"NoGoalChosen", {"80", "17", "1#2", ""}, false, 3},
    {"WeightOverflows", {"1E400", "17", "1#2", "-497"}, true, 0},
    {"NormOverflows", {"1E300", "1E10", "1#2", "-497"}, true, 0},
    {"NormOverflowsExtendedRange", {"1E300", "1E4900", "1#2", "-497"}, true, 0},
    {"ProteinOverflows", {"1E300", "1E-300", "1E10", "-497"}, true, 1},
    {"ProteinCaloriesOverflow", {"1E300", "1E-300", "1E8", "-497"}, true, 2},
    {"GoalCaloriesOverflow", {"1", "1", "1", "1E400"}, true, 3},
};

INSTANTIATE_TEST_SUITE_P(Table, EnergyFailureTest, test_support::EverySeparator(kFailureCases),
                         test_support::RowName());

}  // namespace
}  // namespace madvik
