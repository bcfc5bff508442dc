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

// The extended format's limits. Expected values in the tests are hexadecimal literals of at most
// 64 significant bits, which name the same number whatever long double is (the x87 type, or the
// 128-bit one of WebAssembly, where LDBL_MAX and the decimal literals mean other numbers).
inline constexpr long double kExtendedMax = 0xf.fffffffffffffffp+16380L;  // (2^64 - 1) x 2^16320
inline constexpr long double kExtendedMin = 0x8p-16385L;                  // 2^-16382
inline constexpr long double kExtendedTrueMin = 0x1p-16445L;              // smallest subnormal

inline long double ToLongDouble(const Extended& value) {
  if constexpr (kExtendedIsSoftware) {
    using std::abs;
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
