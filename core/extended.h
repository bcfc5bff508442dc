// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The precision every formula runs at: a 64-bit binary significand, a 15-bit exponent and
// round-to-nearest-even. The printed results depend on it; plain double arithmetic prints
// some girths and protein figures one digit off in the fourth place.
//
// Where long double has exactly that format (x86 with GCC or clang) it is the hardware type.
// Elsewhere (MSVC, ARM), or when MADVIK_SOFT_EXTENDED is defined, it is a software float of the
// same significand and exponent range with the same rounding. The software type has no
// subnormal numbers; those lie below 1e-4931, far under anything a double can keep, so no
// stored result differs.

#include <cfloat>
#include <cstdint>
#include <limits>

#if defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__
#error \
    "Madvik detects overflow by value and cannot be built with -ffast-math or -ffinite-math-only."
#endif

#if !defined(MADVIK_SOFT_EXTENDED) && !(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384)
#define MADVIK_SOFT_EXTENDED 1
#endif

#if defined(MADVIK_SOFT_EXTENDED)
#include <boost/multiprecision/cpp_bin_float.hpp>
#endif

namespace madvik {

#if defined(MADVIK_SOFT_EXTENDED)
using Extended = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<64, boost::multiprecision::digit_base_2, void,
                                         std::int16_t, -16382, 16383>,
    boost::multiprecision::et_off>;
inline constexpr bool kExtendedIsSoftware = true;
#else
using Extended = long double;
inline constexpr bool kExtendedIsSoftware = false;
#endif

static_assert(std::numeric_limits<Extended>::digits == 64, "the significand must have 64 bits");
// The software type's range is set by its template arguments above; the core tests check that
// its largest and smallest normal numbers are those of the hardware format.
static_assert(kExtendedIsSoftware || std::numeric_limits<Extended>::max_exponent == 16384,
              "the exponent must have 15 bits");

// m x 2^exponent, exact when the result is representable (callers round m first).
Extended MakeExtended(std::uint64_t m, int exponent);

// a + b rounded once to nearest, ties to even. The software type's own addition can come out one
// unit low when the exponents lie exactly 65 bits apart, so sums go through here.
Extended Sum(const Extended& a, const Extended& b);

// Narrows a value to the 64-bit format in which every result is kept. Raises EOverflow when
// the value does not fit: when it rounds to infinity, or when it is already infinite or NaN
// because a product overflowed even the extended range. Detection is by value, so it holds
// however the compiler orders the narrowing against floating-point status flags.
double StoreValue(Extended wide);

}  // namespace madvik
