// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// Number text: how field texts become numbers and numbers become result lines, both with the
// one decimal separator they are given.
//   decimal_separator.h  the separator, as a code point and as its UTF-8 bytes
//   number_reading.h     ParseNumberText: field text -> number at extended precision
//   number_printing.h    FormatResultNumber, ResultLine: stored value -> text of a result line
// Reading and printing share only the exact big-integer arithmetic of big_integer.h.

#include "decimal_separator.h"
#include "number_printing.h"
#include "number_reading.h"
