// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The energy tables: four field texts and the four lines they give, and fields that stop the
// calculation after some lines.
// Shared by the core tests, which check every row, and by the printed lines that every build
// compares (tests/lines), which print what each row's input gives. Patterns: '#' is the separator
// in use, '~' another one (separator_patterns.h).

#include <array>
#include <cstddef>
#include <iterator>

namespace madvik::test_support {

// The four field texts as patterns.
struct EnergyFields {
  const char* weight;
  const char* factor;
  const char* coefficient;
  const char* offset;
};

// The text around the number of each line, in the order of EnergyLine.
struct LineFrame {
  const char* prefix;
  const char* suffix;
};

inline constexpr LineFrame kLineFrames[] = {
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

inline const EnergyCase kEnergyCases[] = {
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

struct EnergyFailureCase {
  const char* tag;
  EnergyFields fields;
  bool overflow;              // otherwise a conversion error
  std::size_t lines_written;  // lines handed over before the failure
};

inline const EnergyFailureCase kEnergyFailureCases[] = {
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

}  // namespace madvik::test_support
