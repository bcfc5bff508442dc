#pragma once

// Bit-for-bit comparison of extended values against long double literals, for either the
// hardware or the software extended type. On x86 both have the same format, so every software
// value has an exact long double twin.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "extended.h"

namespace madvik::testing {

inline long double ToLongDouble(const Extended& value) {
  if constexpr (kExtendedIsSoftware) {
    using std::frexp;
    using std::isfinite;
    using std::isnan;
    using std::ldexp;
    using std::signbit;
    if (value == 0) return signbit(value) ? -0.0L : 0.0L;
    if (!isfinite(value)) return isnan(value) ? NAN : (value < 0 ? -INFINITY : INFINITY);
    int exponent = 0;
    const Extended fraction = frexp(abs(value), &exponent);
    const auto significand = static_cast<std::uint64_t>(ldexp(fraction, 64));
    const long double magnitude = std::ldexp(static_cast<long double>(significand), exponent - 64);
    return value < 0 ? -magnitude : magnitude;
  } else {
    return static_cast<long double>(value);
  }
}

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

}  // namespace madvik::testing
