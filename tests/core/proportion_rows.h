// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The proportion tables: wrists and the eight lines they give, and wrists that fail.
// Shared by the core tests, which check every row, and by the printed lines that every build
// compares (tests/lines), which print what each row's input gives. Patterns: '#' is the separator
// in use, '~' another one (separator_patterns.h).

#include <array>

#include "proportions.h"

namespace madvik::test_support {

struct ProportionCase {
  const char* tag;
  const char* wrist_text;
  // wrist, chest, biceps, waist, hip, hips, neck, forearm as printed
  std::array<const char*, kProportionLineCount> numbers;
};

inline const ProportionCase kProportionCases[] = {
    {"Wrist17", "17", {"17", "110#5", "39#78", "77#35", "58#56", "93#92", "40#88", "32#05"}},
    // hips is exactly 82.875 and a half rounds up
    {"Wrist15", "15", {"15", "97#5", "35#1", "68#25", "51#67", "82#88", "36#08", "28#27"}},
    {"Wrist17p5", "17#5", {"17#5", "113#8", "40#95", "79#63", "60#29", "96#69", "42#09", "32#99"}},
    // chest is exactly 1228.5 and prints 1229
    {"Wrist189", "189", {"189", "1229", "442#3", "860", "651#1", "1044", "454#5", "356#3"}},
    // The next three need the product chest x K kept extended: in doubles they print
    // hips 96.14, waist 40.49 and waist 86.
    {"Wrist17p4", "17#4", {"17#4", "113#1", "40#72", "79#17", "59#94", "96#13", "41#85", "32#8"}},
    {"Wrist8p9", "8#9", {"8#9", "57#85", "20#83", "40#5", "30#66", "49#17", "21#4", "16#78"}},
    {"Wrist18p9", "18#9", {"18#9", "122#8", "44#23", "85#99", "65#11", "104#4", "45#45", "35#63"}},
    {"Wrist1600", "1600", {"1600", "1#04E4", "3744", "7280", "5512", "8840", "3848", "3016"}},
    {"Zero", "0", {"0", "0", "0", "0", "0", "0", "0", "0"}},
    {"Negative", "-2", {"-2", "-13", "-4#68", "-9#1", "-6#89", "-11#05", "-4#81", "-3#77"}},
    {"TypedTrailingZeroIsReprinted",
     "17#0",
     {"17", "110#5", "39#78", "77#35", "58#56", "93#92", "40#88", "32#05"}},
    {"LargestChest",
     "2#7E307",
     {"2#7E307", "1#755E308", "6#318E307", "1#229E308", "9#302E307", "1#492E308", "6#494E307",
      "5#09E307"}},
};

struct ProportionFailureCase {
  const char* tag;
  const char* wrist_text;
  bool overflow;  // otherwise a conversion error
};

inline const ProportionFailureCase kProportionFailureCases[] = {
    {"EmptyWrist", "", false},
    {"WrongSeparator", "17~5", false},
    {"BeyondExtended", "1E5000", false},
    {"WristBeyondDouble", "1E500", true},
    {"ChestBeyondDouble", "1E308", true},
    {"ChestJustBeyondDouble", "3E307", true},
};

}  // namespace madvik::test_support
