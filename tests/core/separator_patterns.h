// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The separators every check of number text runs with, and texts written for all of them at
// once. In a pattern '#' stands for the separator in use:
//   WithSeparator("17#5", Comma())   -> "17,5"      WithSeparator("17#5", Period()) -> "17.5"
// and '~' for a separator other than the one in use, the next one in kSeparators, for texts typed
// with the wrong separator:
//   WithSeparator("17~5", Comma())   -> "17.5"      WithSeparator("17~5", Period()) -> "17\u066B5"

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "decimal_separator.h"

namespace madvik::test_support {

inline constexpr DecimalSeparator kSeparators[] = {
    DecimalSeparator::Comma(), DecimalSeparator::Period(), DecimalSeparator(U'\u066B')};

inline DecimalSeparator AnotherSeparator(DecimalSeparator separator) {
  for (std::size_t i = 0; i < std::size(kSeparators); ++i) {
    if (kSeparators[i] == separator) return kSeparators[(i + 1) % std::size(kSeparators)];
  }
  return DecimalSeparator::Comma();
}

inline std::string WithSeparator(std::string_view pattern, DecimalSeparator separator) {
  std::string text;
  for (const char c : pattern) {
    if (c == '#') {
      text += separator.Utf8();
    } else if (c == '~') {
      text += AnotherSeparator(separator).Utf8();
    } else {
      text += c;
    }
  }
  return text;
}

inline std::string SeparatorName(DecimalSeparator separator) {
  switch (separator.CodePoint()) {
    case U',':
      return "Comma";
    case U'.':
      return "Period";
    case U'\u066B':
      return "Arabic";
    default:
      return "U" + std::to_string(static_cast<unsigned long>(separator.CodePoint()));
  }
}

}  // namespace madvik::test_support
