#pragma once

// The precision every formula runs at: a 64-bit binary significand, a 15-bit exponent and
// round-to-nearest-even. The printed results depend on it; plain double arithmetic prints
// some girths and protein figures one digit off in the fourth place.

#include <cstdint>
#include <limits>

#if defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__
#error \
    "Madvik detects overflow by value and cannot be built with -ffast-math or -ffinite-math-only."
#endif

namespace madvik {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "long double must have a 64-bit significand on this platform");
static_assert(std::numeric_limits<Extended>::max_exponent == 16384,
              "long double must have a 15-bit exponent on this platform");

// m x 2^exponent, exact when the result is representable (callers round m first).
Extended MakeExtended(std::uint64_t m, int exponent);

// Narrows a value to the 64-bit format in which every result is kept. Raises EOverflow when
// the value does not fit: when it rounds to infinity, or when it is already infinite or NaN
// because a product overflowed even the extended range. Detection is by value, so it holds
// however the compiler orders the narrowing against floating-point status flags.
double StoreValue(Extended wide);

}  // namespace madvik
