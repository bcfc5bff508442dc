// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The correctly rounded value of a decimal text in the extended format (64-bit significand,
// 15-bit exponent, subnormals included, ties to even), by exact integer division: the reference
// for C libraries whose strtold reads into another format (128-bit long double in WebAssembly)
// or that lack strtold_l (MinGW). Texts are as the checks write them for strtold: an optional
// '-', digits, '.', digits, then optionally 'e', a sign and digits. "1.5e-3" ->
// 0x1.89374bc6a7ef9db2p-10. Overflow gives infinity, as strtold does. The result is a long double
// that holds the extended value exactly, which both the x87 and the 128-bit format can.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "big_integer.h"

namespace madvik::test_support {

namespace exact_reference_detail {

using madvik::detail::BigInteger;

constexpr int kSignificandBits = 64;
constexpr int kLowestExponent = -16445;  // of the last significand bit of the smallest subnormal
constexpr int kHighestLeadingExponent = 16383;

struct Decimal {
  bool negative = false;
  std::string digits;      // without leading zeros; empty for zero
  long long exponent = 0;  // value = digits x 10^exponent
};

inline Decimal ReadDecimal(std::string_view text) {
  Decimal decimal;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    decimal.negative = true;
    ++i;
  }
  bool in_fraction = false;
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] == '.') {
      in_fraction = true;
      continue;
    }
    if (in_fraction) --decimal.exponent;
    if (!decimal.digits.empty() || text[i] != '0') decimal.digits += text[i];
  }
  if (i < text.size()) {
    ++i;  // 'e'
    const bool negative_exponent = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    long long written = 0;
    for (; i < text.size(); ++i) {
      written = std::min(written * 10 + (text[i] - '0'), 1000000LL);
    }
    decimal.exponent += negative_exponent ? -written : written;
  }
  return decimal;
}

// floor(numerator x 2^shift / denominator) and the remainder's class, for a shift of either sign.
inline madvik::detail::SmallQuotient ScaledQuotient(BigInteger numerator, BigInteger denominator,
                                                    long long shift) {
  if (shift >= 0) {
    numerator.ShiftLeft(static_cast<std::size_t>(shift));
  } else {
    denominator.ShiftLeft(static_cast<std::size_t>(-shift));
  }
  return DivideToSmallQuotient(numerator, denominator);
}

}  // namespace exact_reference_detail

inline long double ExactExtendedValue(std::string_view text) {
  using namespace exact_reference_detail;
  const Decimal decimal = ReadDecimal(text);
  const long double sign = decimal.negative ? -1.0L : 1.0L;
  const auto magnitude_order = static_cast<long long>(decimal.digits.size()) + decimal.exponent;
  if (decimal.digits.empty() || magnitude_order < -4952) return sign * 0.0L;
  if (magnitude_order > 4934) return sign * INFINITY;

  BigInteger numerator = BigInteger::FromDigits(decimal.digits);
  BigInteger denominator(1);
  if (decimal.exponent >= 0) {
    numerator.MultiplyByPowerOfTen(static_cast<unsigned>(decimal.exponent));
  } else {
    denominator.MultiplyByPowerOfTen(static_cast<unsigned>(-decimal.exponent));
  }
  // The shift that puts the quotient in [2^63, 2^64): numerator / denominator lies in
  // [2^(k-1), 2^(k+1)) for k the difference of their bit lengths.
  const long long k = static_cast<long long>(numerator.BitLength()) -
                      static_cast<long long>(denominator.BitLength());
  long long shift = kSignificandBits - k;
  {
    BigInteger scaled = numerator;
    BigInteger limit = denominator;
    if (shift >= 0) {
      scaled.ShiftLeft(static_cast<std::size_t>(shift));
    } else {
      limit.ShiftLeft(static_cast<std::size_t>(-shift));
    }
    limit.ShiftLeft(kSignificandBits);
    if (Compare(scaled, limit) >= 0) --shift;
  }
  // Below the normal range fewer significand bits remain.
  shift = std::min(shift, static_cast<long long>(-kLowestExponent));
  const auto [quotient, remainder] = ScaledQuotient(numerator, denominator, shift);
  std::uint64_t significand = quotient;
  long long exponent = -shift;
  const bool round_up = remainder == madvik::detail::RemainderClass::kAboveHalf ||
                        (remainder == madvik::detail::RemainderClass::kHalf && (significand & 1));
  if (round_up) {
    ++significand;
    if (significand == 0) {  // carried out of 64 bits
      significand = std::uint64_t{1} << 63;
      ++exponent;
    }
  }
  if (exponent + kSignificandBits - 1 > kHighestLeadingExponent) return sign * INFINITY;
  return sign * std::ldexp(static_cast<long double>(significand), static_cast<int>(exponent));
}

}  // namespace madvik::test_support
