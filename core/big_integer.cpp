// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "big_integer.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace madvik::detail {

namespace {

// Does exact arithmetic on non-negative integers kept as vectors of 32-bit limbs, and divides two
// of them into a 64-bit quotient and a remainder class. Zero is the empty vector and a top limb is
// never zero; Compare, BitLength and IsZero rely on this, so each operation that changes limbs has
// to restore it. A fraction is scaled by growing one of its sides, and its quotient then comes
// from a binary long division built on the shift, add, compare and subtract steps below.
constexpr unsigned kLimbBits = 32;
constexpr std::uint32_t kLargestPowerOfFiveInLimb = 1220703125;  // 5^13
constexpr unsigned kLargestPowerOfFiveExponent = 13;
constexpr std::uint32_t kLargestPowerOfTenInLimb = 1000000000;  // 10^9
constexpr std::size_t kDigitsPerChunk = 9;

// Takes at most nine digits, since 999999999 still fits 32 bits; the characters are not checked.
std::uint32_t ChunkValue(std::string_view digits) {
  std::uint32_t value = 0;
  for (const char digit : digits) value = value * 10 + static_cast<std::uint32_t>(digit - '0');
  return value;
}

}  // namespace

BigInteger::BigInteger(std::uint64_t value) {
  while (value != 0) {
    limbs_.push_back(static_cast<std::uint32_t>(value));
    value >>= kLimbBits;
  }
}

// "1234567890" has ten digits: the first chunk is "1", then 1 x 10^9 + 234567890.
BigInteger BigInteger::FromDigits(std::string_view digits) {
  BigInteger result;
  // The first chunk takes the odd digits so that every later chunk is a full 10^9.
  std::size_t first = digits.size() % kDigitsPerChunk;
  // For an empty text this stays 0, the loop does not run and the result is zero.
  if (first == 0) first = std::min(digits.size(), kDigitsPerChunk);
  result.AddSmall(ChunkValue(digits.substr(0, first)));
  for (std::size_t pos = first; pos < digits.size(); pos += kDigitsPerChunk) {
    result.MultiplyBySmall(kLargestPowerOfTenInLimb);
    result.AddSmall(ChunkValue(digits.substr(pos, kDigitsPerChunk)));
  }
  return result;
}

void BigInteger::MultiplyBySmall(std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : limbs_) {
    // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is below 2^64, and the carry left over fits one
    // limb.
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> kLimbBits;
  }
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  // A factor of zero leaves nothing but zero limbs, which must go for the number to count as zero.
  Trim();
}

void BigInteger::AddSmall(std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::size_t i = 0; carry != 0; ++i) {
    // Reached when the number is zero or the carry runs out of the top limb: 0xFFFFFFFF + 1
    // becomes the limbs 0, 1.
    if (i == limbs_.size()) limbs_.push_back(0);
    const std::uint64_t sum = std::uint64_t{limbs_[i]} + carry;
    limbs_[i] = static_cast<std::uint32_t>(sum);
    carry = sum >> kLimbBits;
  }
}

// 5^30 is multiplied in as 5^13, 5^13 and 5^4 = 625; the last factor is at most 5^12, so it fits a
// limb.
void BigInteger::MultiplyByPowerOfFive(unsigned exponent) {
  while (exponent >= kLargestPowerOfFiveExponent) {
    MultiplyBySmall(kLargestPowerOfFiveInLimb);
    exponent -= kLargestPowerOfFiveExponent;
  }
  std::uint32_t rest = 1;
  for (unsigned i = 0; i < exponent; ++i) rest *= 5;
  MultiplyBySmall(rest);
}

// 10^n = 5^n x 2^n, and the power of two is a plain shift.
void BigInteger::MultiplyByPowerOfTen(unsigned exponent) {
  MultiplyByPowerOfFive(exponent);
  ShiftLeft(exponent);
}

void BigInteger::ShiftLeft(std::size_t bits) {
  // Zero must stay empty: limbs inserted below would make it look non-zero.
  if (limbs_.empty() || bits == 0) return;
  const std::size_t whole = bits / kLimbBits;
  const unsigned part = static_cast<unsigned>(bits % kLimbBits);
  // With part 0 the carry would need a shift by all 32 bits, which is undefined for a 32-bit limb.
  if (part != 0) {
    std::uint32_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint32_t next_carry = limb >> (kLimbBits - part);
      limb = (limb << part) | carry;
      carry = next_carry;
    }
    if (carry != 0) limbs_.push_back(carry);
  }
  limbs_.insert(limbs_.begin(), whole, 0);
}

BigInteger BigInteger::ShiftedRight(std::size_t bits) const {
  BigInteger result;
  const std::size_t whole = bits / kLimbBits;
  if (whole >= limbs_.size()) return result;
  const unsigned part = static_cast<unsigned>(bits % kLimbBits);
  result.limbs_.assign(limbs_.begin() + static_cast<std::ptrdiff_t>(whole), limbs_.end());
  if (part != 0) {
    for (std::size_t i = 0; i < result.limbs_.size(); ++i) {
      // Going upwards, the limb above is still unshifted when its low bits are taken.
      const std::uint32_t high =
          i + 1 < result.limbs_.size() ? result.limbs_[i + 1] << (kLimbBits - part) : 0;
      result.limbs_[i] = (result.limbs_[i] >> part) | high;
    }
  }
  result.Trim();
  return result;
}

void BigInteger::Subtract(const BigInteger& other) {
  assert(Compare(*this, other) >= 0);
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    std::int64_t difference = std::int64_t{limbs_[i]} - borrow;
    if (i < other.limbs_.size()) difference -= other.limbs_[i];
    borrow = difference < 0 ? 1 : 0;
    // A negative difference borrows 2^32 from the next limb: limbs 0, 1 minus 1 give 0xFFFFFFFF,
    // 0, and Trim drops the upper one.
    limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << kLimbBits));
    // Once other is used up and nothing is borrowed, the higher limbs stay as they are.
    if (borrow == 0 && i >= other.limbs_.size()) break;
  }
  Trim();
}

std::size_t BigInteger::BitLength() const {
  if (limbs_.empty()) return 0;
  return (limbs_.size() - 1) * kLimbBits + static_cast<std::size_t>(std::bit_width(limbs_.back()));
}

bool BigInteger::Bit(std::size_t index) const {
  const std::size_t limb = index / kLimbBits;
  // Bits above the top read as 0, so the division can ask for bit 63 of a short numerator.
  if (limb >= limbs_.size()) return false;
  return ((limbs_[limb] >> (index % kLimbBits)) & 1U) != 0;
}

void BigInteger::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

int Compare(const BigInteger& a, const BigInteger& b) {
  // Without leading zero limbs, the longer number is the larger.
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
  }
  return 0;
}

SmallQuotient DivideToSmallQuotient(const BigInteger& numerator, const BigInteger& divisor) {
  assert(!divisor.IsZero());
  constexpr std::size_t kQuotientBits = 64;
  // Schoolbook binary division, one quotient bit at a time. The quotient has at most 64 bits, so
  // the remainder starts as the numerator's bits above them and one bit is brought down per step.
  BigInteger remainder = numerator.ShiftedRight(kQuotientBits);
  // Holds exactly when the quotient is below 2^64.
  assert(Compare(remainder, divisor) < 0);
  SmallQuotient result;
  // The remainder is below the divisor before each step, so after doubling and adding a bit one
  // subtraction is enough. 7 / 2 ends with quotient 3 and remainder 1.
  for (std::size_t index = kQuotientBits; index-- > 0;) {
    remainder.ShiftLeft(1);
    if (numerator.Bit(index)) remainder.AddSmall(1);
    if (Compare(remainder, divisor) >= 0) {
      remainder.Subtract(divisor);
      result.quotient |= std::uint64_t{1} << index;
    }
  }
  const bool remainder_is_zero = remainder.IsZero();
  // Comparing 2r with d avoids halving an odd divisor; for 7 / 2 it is 2 against 2, a half.
  remainder.ShiftLeft(1);
  result.remainder = ClassifyRemainder(remainder_is_zero, Compare(remainder, divisor) <=> 0);
  return result;
}

void BigFraction::ScaleByPowerOfTwo(std::int64_t exponent) {
  if (exponent >= 0) {
    numerator_.ShiftLeft(static_cast<std::size_t>(exponent));
  } else {
    divisor_.ShiftLeft(static_cast<std::size_t>(-exponent));
  }
}

void BigFraction::ScaleByPowerOfTen(std::int64_t exponent) {
  if (exponent >= 0) {
    numerator_.MultiplyByPowerOfTen(static_cast<unsigned>(exponent));
  } else {
    divisor_.MultiplyByPowerOfTen(static_cast<unsigned>(-exponent));
  }
}

// For 3/100 this is 2 - 7 = -5, where log2 is about -5.06.
std::int64_t BigFraction::BitLengthDifference() const {
  return static_cast<std::int64_t>(numerator_.BitLength()) -
         static_cast<std::int64_t>(divisor_.BitLength());
}

}  // namespace madvik::detail
