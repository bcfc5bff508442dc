// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The exact arithmetic reading and printing share when their fast paths cannot decide: a fraction
// scaled by powers of two and ten, its quotient and the class of its remainder, and the one
// rounding rule, to nearest with ties to even.

#include "big_integer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "table_rows.h"

namespace madvik::detail {
namespace {

using test_support::PrintTo;

struct FractionCase {
  const char* tag;
  const char* numerator_digits;
  std::uint64_t divisor;
  std::int64_t power_of_two;
  std::int64_t power_of_ten;
  std::uint64_t quotient;
  RemainderClass remainder;
  bool rounds_up;
};

const FractionCase kFractionCases[] = {
    {"Whole", "7", 1, 0, 0, 7, RemainderClass::kZero, false},
    {"BelowHalf", "3", 100, 4, 0, 0, RemainderClass::kBelowHalf, false},    // 48/100
    {"AboveHalf", "1", 1, 3, -1, 0, RemainderClass::kAboveHalf, true},      // 8/10
    {"TieToEvenStaysDown", "5", 2, 0, 0, 2, RemainderClass::kHalf, false},  // 2.5 -> 2
    {"TieToEvenGoesUp", "3", 2, 0, 0, 1, RemainderClass::kHalf, true},      // 1.5 -> 2
    {"PowerOfTwoDivides", "3", 1, -1, 0, 1, RemainderClass::kHalf, true},   // 3/2
    {"PowerOfTenMultiplies", "17", 1, 0, 2, 1700, RemainderClass::kZero, false},
    {"PowersCancel", "1", 1, 5, -1, 3, RemainderClass::kBelowHalf, false},  // 32/10
    // 2^64 - 1 + 1/2: the largest quotient, and a tie that an odd quotient rounds away.
    {"LargestQuotient", "36893488147419103231", 2, 0, 0, UINT64_MAX, RemainderClass::kHalf, true},
    // Digits in more than one 32-bit limb, divided by a power of ten in more than one.
    {"ManyLimbs", "123456789012345678901234567890", 1, 0, -20, 1234567890,
     RemainderClass::kBelowHalf, false},
};

class BigFractionTest : public ::testing::TestWithParam<FractionCase> {};

TEST_P(BigFractionTest, ScalesDividesAndRounds) {
  const FractionCase& c = GetParam();
  BigFraction fraction(BigInteger::FromDigits(c.numerator_digits), BigInteger(c.divisor));
  fraction.ScaleByPowerOfTwo(c.power_of_two);
  fraction.ScaleByPowerOfTen(c.power_of_ten);
  const SmallQuotient q = fraction.Quotient();
  EXPECT_EQ(c.quotient, q.quotient);
  EXPECT_EQ(c.remainder, q.remainder);
  EXPECT_EQ(c.rounds_up, RoundsUp(q));
}

INSTANTIATE_TEST_SUITE_P(Table, BigFractionTest, ::testing::ValuesIn(kFractionCases),
                         test_support::RowName());

}  // namespace
}  // namespace madvik::detail
