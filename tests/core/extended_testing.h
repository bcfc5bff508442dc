// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// Bit-for-bit comparison of extended values against long double literals, for either the
// hardware or the software extended type.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "extended.h"
#include "extended_long_double.h"

namespace madvik::test_support {

// The extended format's limits. Expected values in the tests are hexadecimal literals of at most
// 64 significant bits, which name the same number whatever long double is (the x87 type, or the
// 128-bit one of WebAssembly, where LDBL_MAX and the decimal literals mean other numbers).
inline constexpr long double kExtendedMax = 0xf.fffffffffffffffp+16380L;  // (2^64 - 1) x 2^16320
inline constexpr long double kExtendedMin = 0x8p-16385L;                  // 2^-16382
inline constexpr long double kExtendedTrueMin = 0x1p-16445L;              // smallest subnormal

// Exactly the same value, including the sign of zero.
inline ::testing::AssertionResult SameExtended(long double expected, const Extended& value) {
  const long double actual = ToLongDouble(value);
  if (std::signbit(expected) == std::signbit(actual) && expected == actual) {
    return ::testing::AssertionSuccess();
  }
  char buffer[2][64];
  std::snprintf(buffer[0], sizeof buffer[0], "%La", expected);
  std::snprintf(buffer[1], sizeof buffer[1], "%La", actual);
  return ::testing::AssertionFailure() << "expected " << buffer[0] << ", got " << buffer[1];
}

}  // namespace madvik::test_support
