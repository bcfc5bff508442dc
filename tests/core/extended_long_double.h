// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// An extended value as a long double, to compare with long double literals and with glibc bit
// for bit. On x86 the hardware and the software extended type share the format, so every
// software value (none is subnormal) has an exact long double twin.

#include <cmath>
#include <cstdint>

#include "extended.h"

namespace madvik::test_support {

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

}  // namespace madvik::test_support
