// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// Just enough unsigned big-integer arithmetic to convert between decimal digits and binary
// floating point exactly: building a number from digits, scaling by powers of two and ten, and
// a division whose quotient is known to fit 64 bits. Used only where the fast paths of the number
// conversions cannot decide the rounding; sizes are bounded by the conversions (a few thousand
// limbs at most), so every operation is cheap enough there.

#include <cstdint>
#include <string_view>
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

struct SmallQuotient {
  std::uint64_t quotient = 0;
  RemainderClass remainder = RemainderClass::kZero;
};

// floor(numerator / divisor) and the class of the remainder. Requires a quotient below 2^64.
SmallQuotient DivideToSmallQuotient(const BigInteger& numerator, const BigInteger& divisor);

}  // namespace madvik::detail
