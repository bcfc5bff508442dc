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
