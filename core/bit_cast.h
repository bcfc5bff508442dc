// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// std::bit_cast where the standard library has it; the compiler's own builtin where it does not
// (libc++ 13, which the WebAssembly build uses, ships a C++20 <bit> without bit_cast). Both
// reinterpret the object representation of one trivially copyable type as another of the same
// size, e.g. BitCast<std::uint64_t>(1.0) == 0x3FF0000000000000.

#include <version>

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace madvik {

template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "BitCast needs types of the same size");
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}

}  // namespace madvik
