#include "extended.h"

#include <cmath>

#include "errors.h"

namespace madvik {

namespace {

// The smallest magnitude that rounds to infinity as a double: halfway between the largest double
// (2^1024 - 2^971) and 2^1024. A tie rounds to even, and the largest double is odd, so the
// halfway point itself overflows.
const Extended kDoubleOverflowThreshold = MakeExtended((std::uint64_t{1} << 54) - 1, 970);

}  // namespace

Extended MakeExtended(std::uint64_t m, int exponent) {
  return std::ldexp(static_cast<Extended>(m), exponent);
}

double StoreValue(Extended wide) {
  // The comparison is false for NaN as well, which only an overflowed product can produce here.
  if (!(std::fabs(wide) < kDoubleOverflowThreshold)) throw EOverflow();
  return static_cast<double>(wide);
}

}  // namespace madvik
