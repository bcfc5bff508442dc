// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The number text tables: texts read, and doubles printed with at most four digits.
// Shared by the core tests, which check every row, and by the printed lines that every build
// compares (tests/lines), which print what each row's input gives. Patterns: '#' is the separator
// in use, '~' another one (separator_patterns.h).

#include <cfloat>
#include <cmath>
#include <optional>

#include "extended_long_double.h"

namespace madvik::test_support {

// Two tables of plain data, one for reading number text and one for printing doubles, pair an
// input with the exact result expected. In the core tests WithSeparator turns a pattern into real
// text, and a row is run under each separator, so a pattern must write '#' and not a period or
// comma of its own. The tables are inline const, so the source files that include this header
// share one copy.
struct ParseCase {
  const char* tag;
  const char* pattern;
  // The sign of zero counts, so "-0" and "-#" need -0.0L. Values below the normal range are given
  // as the full format holds them; AsBuilt in the core tests turns them into zero for the software
  // type.
  std::optional<long double> value;  // nullopt: refused
};

// The exponent rows fit a reader that takes no further digit once the exponent has reached 500.
// "1E4932" passes because 493 is still below, while "1E05000" stops at 500 and is refused for the
// 0 left over. So "1E-5000" is refused although the smaller step "1E-4990" quietly reads as zero.
inline const ParseCase kParseCases[] = {
    {"Empty", "", std::nullopt},
    {"OnlySpaces", "   ", std::nullopt},
    {"SurroundingSpaces", " 12 ", 12.0L},
    {"PlusSign", "+12", 12.0L},
    {"MinusZero", "-0", -0.0L},
    {"Fraction", "17#5", 17.5L},
    {"LoneSeparator", "#", 0.0L},
    {"SignAndLoneSeparator", "-#", -0.0L},
    {"TrailingSeparator", "5#", 5.0L},
    {"LeadingSeparator", "#5", 0.5L},
    {"ExponentWithoutDigits", "1E", 1.0L},
    {"LowerCaseExponent", "1e2", 100.0L},
    {"NegativeExponent", "1#5E-3", 0xc.49ba5e353f7ced9p-13L},
    {"ExplicitPlusExponent", "2E+3", 2000.0L},
    {"NegativeNumber", "-497", -497.0L},
    {"ProteinCoefficient", "1#7", 0xd.99999999999999ap-3L},
    {"InnerSpace", "1 000", std::nullopt},
    {"SecondSeparator", "1#2#3", std::nullopt},
    {"LeadingTab", "\t1", std::nullopt},
    {"TrailingLetter", "12a", std::nullopt},
    {"ExponentAlone", "E5", std::nullopt},
    {"SignAlone", "-", std::nullopt},
    {"DoubleSign", "+-1", std::nullopt},
    {"SpaceAfterSign", "- 1", std::nullopt},
    {"SpaceBeforeExponent", "1 E5", std::nullopt},
    {"ExponentSeparator", "1E2#5", std::nullopt},
    {"ExponentOf500", "1E500", 0xf.9b2ff649b8695d7p+1657L},
    {"ExponentWithLeadingZeros", "1E0499", 0xc.7c265ea160544acp+1654L},
    {"FourDigitExponent", "1E5000", std::nullopt},
    {"NegativeFourDigitExponent", "1E-5000", std::nullopt},
    {"FourDigitExponentBeyondRange", "1E4999", std::nullopt},
    {"ExponentDigitPastBoundLeftUnread", "1E05000", std::nullopt},
    {"ExponentBoundReachedAfterLeadingZeros", "1E00500", 0xf.9b2ff649b8695d7p+1657L},
    {"LargestExtendedMagnitude", "1#18973149535723176502E4932", kExtendedMax},
    {"BeyondExtendedRange", "1#2E4932", std::nullopt},
    {"UnderflowsToZero", "1E-4990", 0.0L},
    {"SmallestSubnormal", "3#6451995318824746025E-4951", kExtendedTrueMin},
    {"ManyDigitsRounded", "0#1000000000000000000000000000001", 0xc.ccccccccccccccdp-7L},
    {"TwentyDigitInteger", "12345678901234567890123", 0xa.750ad939d9c5091p+70L},
};

struct FormatCase {
  const char* tag;
  double value;
  const char* pattern;
};

// Fixed or scientific form is chosen after rounding to four digits: 9999.5 rounds to 10000 and
// prints as 1E4. Halves go up, so 1228.5 gives 1229, but the double's own value decides: the one
// nearest 0.00011595 lies slightly below it, which 18 significant digits still show and 17 would
// round away, so it prints 1159.
inline const FormatCase kFormatCases[] = {
    {"Zero", 0.0, "0"},
    {"NegativeZero", -0.0, "0"},
    {"Hundredths", 0.05, "0#05"},
    {"SmallestFixed", 0.0001, "0#0001"},
    {"SmallestFixedFourDigits", 0.0001234, "0#0001234"},
    {"LargestScientificBelowFixed", 0.00001, "1E-5"},
    {"SmallScientific", 0.00001234, "1#234E-5"},
    {"TwoDecimals", 39.78, "39#78"},
    {"Hundred", 100.0, "100"},
    {"OneDecimal", 110.5, "110#5"},
    {"TrailingZerosPadded", 1200.0, "1200"},
    {"HalfRoundsUp", 1228.5, "1229"},
    {"HalfCarriesIntoNewPower", 9999.5, "1E4"},
    {"TenThousand", 10000.0, "1E4"},
    {"ScientificFourDigits", 12345.0, "1#235E4"},
    {"Negative", -985.0, "-985"},
    {"NegativeFraction", -4.68, "-4#68"},
    {"JustBelowHalfStaysDown", 58.565 - 1e-12, "58#56"},
    {"ExactNearest18Digits", 0.00011595, "0#0001159"},
    {"LargestDouble", DBL_MAX, "1#798E308"},
    {"SmallestSubnormal", 4.9406564584124654e-324, "4#941E-324"},
    {"SmallestNormal", DBL_MIN, "2#225E-308"},
    {"Huge", 6.02214076e23, "6#022E23"},
    {"NineNinesRoundUp", 0.99995, "1"},
    {"NegativeScientific", -1.04e4, "-1#04E4"},
    {"Infinity", HUGE_VAL, "INF"},
    {"NegativeInfinity", -HUGE_VAL, "-INF"},
    {"NotANumber", NAN, "NAN"},
};

}  // namespace madvik::test_support
