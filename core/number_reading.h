// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// Reading: how a field text becomes a number.
//
// Worked examples with a comma separator:
//   "17"       -> 17          " 12 "   -> 12         "+12"   -> 12
//   "17,5"     -> 17.5        ","      -> 0          "5,"    -> 5        ",5" -> 0.5
//   "1E"       -> 1           "1e2"    -> 100        "1,5E-3" -> 0.0015
//   "1E500"    -> 1e500 (fits the extended range; storing it as a double overflows)
//   ""  "   "  "17.5"  "1 000"  "1E5000"  "\t1"  "E5"  -> EConvertError
// Leading and trailing ASCII spaces are skipped, nothing else is; there is no thousands
// separator. Exponent digits are read while the exponent so far is below 500, so "1E500" and
// "1E0499" read, "1E5000" is refused. The value is the decimal rounded once to the nearest
// extended number, ties to even, independent of the C locale.

#include <string_view>

#include "decimal_separator.h"
#include "extended.h"

namespace madvik {

// The whole field text in, the number at extended precision out; EConvertError quoting the text
// when it is not a number. Any bytes are accepted as input and read in time linear in their length.
Extended ParseNumberText(std::string_view text, DecimalSeparator separator);

}  // namespace madvik
