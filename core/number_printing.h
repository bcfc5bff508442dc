// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// Printing: how a stored value becomes the number text of a result line.
//
// At most 4 significant digits; worked examples with a comma separator:
//   0 -> "0"            -0.0 -> "0"          0.05 -> "0,05"       0.0001234 -> "0,0001234"
//   0.00001 -> "1E-5"   39.78 -> "39,78"     1200 -> "1200"       1228.5 -> "1229"
//   9999.5 -> "1E4"     12345 -> "1,235E4"   -985 -> "-985"
// The value is first taken to 18 significant digits (exact rounding to nearest), then a fifth
// digit of 5 or more rounds the fourth up in magnitude. Magnitudes from 0.0001 up to 10000 are
// written in fixed notation, all others as d,dddE<exponent>. There is no thousands separator.

#include <string>
#include <string_view>

#include "decimal_separator.h"

namespace madvik {

// A stored value as it appears in a result line. Never fails for a finite value; infinities and
// NaN, which storing never lets through, print as "INF", "-INF" and "NAN".
std::string FormatResultNumber(double value, DecimalSeparator separator);

// prefix + FormatResultNumber(value) + suffix, nothing in between:
//   ("At a wrist ", 17.5, " cm.") -> "At a wrist 17,5 cm."
std::string ResultLine(std::string_view prefix, double value, std::string_view suffix,
                       DecimalSeparator separator);

}  // namespace madvik
