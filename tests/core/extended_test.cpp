// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The extended type every formula runs at, and storing its values as doubles. The software
// extended type must round exactly as the hardware one does: where both exist (x86 built with
// MADVIK_SOFT_EXTENDED), every operation the formulas use is compared bit for bit.

#include "extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "bit_cast.h"
#include "errors.h"
#include "extended_testing.h"
#include "number_reading.h"

namespace madvik {
namespace {

using test_support::kExtendedMax;
using test_support::kExtendedMin;
using test_support::SameExtended;
using test_support::ToLongDouble;

constexpr bool kBothTypesHere = kExtendedIsSoftware && LDBL_MANT_DIG == 64;

// Random extended numbers with random significand bits over a wide exponent range, including
// exact halfway cases for the double narrowing (low 11 bits set to 100...0).
class RandomExtended {
 public:
  long double Next() {
    std::uint64_t significand = bits_(engine_) | (std::uint64_t{1} << 63);
    if (pick_(engine_) % 4 == 0) significand = (significand & ~std::uint64_t{0x7FF}) | 0x400;
    const int exponent = static_cast<int>(pick_(engine_) % 2400) - 1200 - 63;
    const long double magnitude = std::ldexp(static_cast<long double>(significand), exponent);
    return pick_(engine_) % 2 ? -magnitude : magnitude;
  }

 private:
  std::mt19937_64 engine_{20261222};
  std::uniform_int_distribution<std::uint64_t> bits_;
  std::uniform_int_distribution<unsigned> pick_;
};

Extended FromLongDouble(long double value) {
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(value), &exponent);
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  const Extended magnitude = MakeExtended(significand, exponent - 64);
  return value < 0 ? -magnitude : magnitude;
}

TEST(Extended, HasTheSixtyFourBitSignificandFormatAndRange) {
  EXPECT_EQ(64, std::numeric_limits<Extended>::digits);
  EXPECT_TRUE(SameExtended(kExtendedMax, std::numeric_limits<Extended>::max()));
  EXPECT_TRUE(SameExtended(kExtendedMin, std::numeric_limits<Extended>::min()));
  EXPECT_TRUE(SameExtended(0x1p-63L, std::numeric_limits<Extended>::epsilon()));
  // Round to nearest, ties to even, at the 64th bit: 1 + 2^-64 is a tie that goes down to 1,
  // 1 + 3 x 2^-64 one that goes up to 1 + 2^-62.
  const Extended one = 1;
  EXPECT_TRUE(SameExtended(1.0L, one + MakeExtended(1, -64)));
  EXPECT_TRUE(SameExtended(1.0L + 0x1p-62L, one + MakeExtended(3, -64)));
  EXPECT_TRUE(SameExtended(0xa.aaaaaaaaaaaaaabp-5L, one / 3));
}

TEST(StoreValue, RaisesOverflowOnlyWhenTheDoubleRangeIsExceeded) {
  EXPECT_EQ(DBL_MAX, StoreValue(static_cast<Extended>(DBL_MAX)));
  // Just below the halfway point to 2^1024 still rounds down to the largest double.
  EXPECT_EQ(DBL_MAX, StoreValue(MakeExtended((((std::uint64_t{1} << 54) - 1) << 10) - 1, 960)));
  EXPECT_THROW(StoreValue(MakeExtended((std::uint64_t{1} << 54) - 1, 970)), EOverflow);
  EXPECT_THROW(StoreValue(-ParseNumberText("1E500", DecimalSeparator::Period())), EOverflow);
  EXPECT_THROW(StoreValue(std::numeric_limits<Extended>::infinity()), EOverflow);
  EXPECT_EQ(0.0, StoreValue(ParseNumberText("1E-400", DecimalSeparator::Period())));
  try {
    StoreValue(ParseNumberText("1E400", DecimalSeparator::Period()));
    ADD_FAILURE() << "no overflow";
  } catch (const EOverflow& error) {
    EXPECT_STREQ("Floating point overflow", error.what());
  }
}

TEST(SoftwareExtended, ArithmeticRoundsAsTheHardwareDoes) {
  if (!kBothTypesHere) GTEST_SKIP() << "needs both the software and the hardware type";
  RandomExtended random;
  for (int i = 0; i < 100000; ++i) {
    const long double a = random.Next();
    const long double b = random.Next();
    const auto d = static_cast<double>(b);
    const Extended x = FromLongDouble(a);
    ASSERT_TRUE(SameExtended(a * b, x * FromLongDouble(b))) << i;
    ASSERT_TRUE(SameExtended(a / b, x / FromLongDouble(b))) << i;
    ASSERT_TRUE(SameExtended(a + b, Sum(x, FromLongDouble(b)))) << i;
    ASSERT_TRUE(SameExtended(a * d, x * d)) << i;
    ASSERT_TRUE(SameExtended(d / a, d / x)) << i;
    ASSERT_TRUE(SameExtended(a + d, Sum(x, d))) << i;
    ASSERT_TRUE(SameExtended(a * 85 / 100, x * 85 / 100)) << i;
  }
}

TEST(SoftwareExtended, StoresAsTheHardwareDoes) {
  if (!kBothTypesHere) GTEST_SKIP() << "needs both the software and the hardware type";
  RandomExtended random;
  for (int i = 0; i < 20000; ++i) {
    // Scaled into and around the double range, subnormal doubles included.
    const long double wide = std::ldexp(random.Next(), -static_cast<int>(i % 7) * 300);
    const long double threshold = std::ldexp(static_cast<long double>((1ULL << 54) - 1), 970);
    if (std::fabs(wide) >= threshold) {
      EXPECT_THROW(StoreValue(FromLongDouble(wide)), EOverflow);
      continue;
    }
    const auto expected = static_cast<double>(wide);
    const double stored = StoreValue(FromLongDouble(wide));
    ASSERT_EQ(BitCast<std::uint64_t>(expected), BitCast<std::uint64_t>(stored)) << i;
  }
}

TEST(SoftwareExtended, RoundTripsThroughTheTestConversion) {
  RandomExtended random;
  for (int i = 0; i < 1000; ++i) {
    const long double value = random.Next();
    ASSERT_EQ(value, ToLongDouble(FromLongDouble(value))) << i;
  }
}

}  // namespace
}  // namespace madvik
