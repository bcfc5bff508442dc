// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// Just enough unsigned big-integer arithmetic to convert between decimal digits and binary
// floating point exactly: building a number from digits, scaling by powers of two and ten, and
// a division whose quotient is known to fit 64 bits. Used only where the fast paths of the number
// conversions cannot decide the rounding; sizes are bounded by the conversions (a few thousand
// limbs at most), so every operation is cheap enough there.
//
// Reading and printing share it, and with it the one rounding rule both need once the exact
// quotient is known: to nearest, ties to even (RoundsUp).

#include <compare>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace madvik::detail {

class BigInteger {
 public:
  BigInteger() = default;
  explicit BigInteger(std::uint64_t value);

  // The value of a run of ASCII digits '0'..'9'.
  static BigInteger FromDigits(std::string_view digits);

  void MultiplyBySmall(std::uint32_t factor);
  void AddSmall(std::uint32_t addend);
  void MultiplyByPowerOfFive(unsigned exponent);
  void MultiplyByPowerOfTen(unsigned exponent);
  void ShiftLeft(std::size_t bits);
  BigInteger ShiftedRight(std::size_t bits) const;
  // this -= other; requires this >= other.
  void Subtract(const BigInteger& other);

  std::size_t BitLength() const;
  bool Bit(std::size_t index) const;
  bool IsZero() const { return limbs_.empty(); }

  friend int Compare(const BigInteger& a, const BigInteger& b);

 private:
  void Trim();

  std::vector<std::uint32_t> limbs_;  // least significant first, no leading zero limbs
};

int Compare(const BigInteger& a, const BigInteger& b);

// Where a remainder r lies against its divisor d: tells how to round the quotient to nearest.
enum class RemainderClass { kZero, kBelowHalf, kHalf, kAboveHalf };

// The class of r from whether it is zero and how 2r compares with d; any integer type can ask.
constexpr RemainderClass ClassifyRemainder(bool remainder_is_zero,
                                           std::strong_ordering twice_remainder_against_divisor) {
  if (remainder_is_zero) return RemainderClass::kZero;
  if (twice_remainder_against_divisor < 0) return RemainderClass::kBelowHalf;
  if (twice_remainder_against_divisor == 0) return RemainderClass::kHalf;
  return RemainderClass::kAboveHalf;
}

struct SmallQuotient {
  std::uint64_t quotient = 0;
  RemainderClass remainder = RemainderClass::kZero;
};

// Whether the quotient rounded to nearest, ties to even, is one more than the floor:
//   7 r 0.6 -> yes    7 r 0.5 -> yes (8 is even)    8 r 0.5 -> no    8 r 0.4 -> no
constexpr bool RoundsUp(const SmallQuotient& q) {
  return q.remainder == RemainderClass::kAboveHalf ||
         (q.remainder == RemainderClass::kHalf && (q.quotient & 1U) != 0);
}

// floor(numerator / divisor) and the class of the remainder. Requires a quotient below 2^64.
SmallQuotient DivideToSmallQuotient(const BigInteger& numerator, const BigInteger& divisor);

// An exact non-negative fraction. Scaling it by a power of two or ten multiplies whichever side
// keeps both sides whole: 3/1 x 10^-2 is 3/100, 3/100 x 2^4 is 48/100.
class BigFraction {
 public:
  BigFraction(BigInteger numerator, BigInteger divisor)
      : numerator_(std::move(numerator)), divisor_(std::move(divisor)) {}

  void ScaleByPowerOfTwo(std::int64_t exponent);
  void ScaleByPowerOfTen(std::int64_t exponent);

  // log2 of the value to within one: the difference of the two sides' bit lengths.
  std::int64_t BitLengthDifference() const;

  // floor and remainder class of the value; requires a quotient below 2^64.
  SmallQuotient Quotient() const { return DivideToSmallQuotient(numerator_, divisor_); }

 private:
  BigInteger numerator_;
  BigInteger divisor_;
};

}  // namespace madvik::detail
