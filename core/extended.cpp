// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "extended.h"

#include <bit>
#include <cmath>
#include <optional>

#include "errors.h"

namespace madvik {

namespace {

// The smallest magnitude that rounds to infinity as a double: halfway between the largest double
// (2^1024 - 2^971) and 2^1024. A tie rounds to even, and the largest double is odd, so the
// halfway point itself overflows.
const Extended kDoubleOverflowThreshold = MakeExtended((std::uint64_t{1} << 54) - 1, 970);

#if defined(MADVIK_SOFT_EXTENDED)
// Rounds a finite value below the overflow threshold to the nearest double, ties to even, from
// its 64-bit significand: 53 bits kept for a normal double, fewer for a subnormal one.
double NarrowToDouble(const Extended& wide) {
  if (wide == 0) return signbit(wide) ? -0.0 : 0.0;
  int exponent = 0;
  const Extended fraction = frexp(abs(wide), &exponent);  // [0.5, 1) x 2^exponent
  const auto significand = static_cast<std::uint64_t>(ldexp(fraction, 64));
  constexpr int kDoubleSmallestLeadingExponent = -1021;  // frexp exponent of DBL_MIN
  int dropped = 64 - 53;
  if (exponent < kDoubleSmallestLeadingExponent)
    dropped += kDoubleSmallestLeadingExponent - exponent;
  std::uint64_t kept = 0;
  bool round_up = false;
  if (dropped < 64) {
    kept = significand >> dropped;
    const std::uint64_t rest = significand & ((std::uint64_t{1} << dropped) - 1);
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    round_up = rest > half || (rest == half && (kept & 1U) != 0);
  } else if (dropped == 64) {
    round_up = significand > (std::uint64_t{1} << 63);
  }
  const double magnitude =
      std::ldexp(static_cast<double>(kept + (round_up ? 1 : 0)), exponent - 64 + dropped);
  return wide < 0 ? -magnitude : magnitude;
}

// With the smaller operand 65 or more binary places below the larger one, the sum is the larger
// operand, except that taking a little more than half a unit from a power of two lands on the
// extended number just below it. Nothing when the operands lie closer, and the addition decides.
std::optional<Extended> TrySumOfDistantOperands(const Extended& a, const Extended& b) {
  if (a == 0 || b == 0 || !isfinite(a) || !isfinite(b)) return std::nullopt;
  const bool a_larger = abs(a) >= abs(b);
  const Extended& large = a_larger ? a : b;
  const Extended& small = a_larger ? b : a;
  int large_exponent = 0;
  int small_exponent = 0;
  const Extended large_fraction = frexp(abs(large), &large_exponent);
  const Extended small_fraction = frexp(abs(small), &small_exponent);
  const int distance = large_exponent - small_exponent;
  if (distance < 65) return std::nullopt;
  const bool opposite_signs = (large < 0) != (small < 0);
  const bool large_is_power_of_two = large_fraction == 0.5;
  const bool small_is_half_unit_below = small_fraction == 0.5;  // exactly 2^(e-65): a tie
  if (distance == 65 && opposite_signs && large_is_power_of_two && !small_is_half_unit_below) {
    const Extended unit_below = ldexp(Extended(1), large_exponent - 1 - 64);
    return large < 0 ? large + unit_below : large - unit_below;
  }
  return large;
}
#else
double NarrowToDouble(Extended wide) {
  return static_cast<double>(wide);
}
#endif

}  // namespace

Extended MakeExtended(std::uint64_t m, int exponent) {
  using std::ldexp;
  return ldexp(static_cast<Extended>(m), exponent);
}

Extended Sum(const Extended& a, const Extended& b) {
#if defined(MADVIK_SOFT_EXTENDED)
  const std::optional<Extended> distant = TrySumOfDistantOperands(a, b);
  if (distant) return *distant;
#endif
  return a + b;
}

double StoreValue(Extended wide) {
  using std::fabs;
  // The comparison is false for NaN as well, which only an overflowed product can produce here.
  if (!(fabs(wide) < kDoubleOverflowThreshold)) throw EOverflow();
  return NarrowToDouble(wide);
}

}  // namespace madvik
