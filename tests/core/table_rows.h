// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// What every core table shares. A row writes the decimal separator as '#' and runs once with
// each separator a user may have, so a row that reads right with a comma must read the same with
// a period and with the Arabic separator U+066B:
//   WithSeparator("17#5", Comma())   -> "17,5"      WithSeparator("17#5", Period()) -> "17.5"
// '~' stands for a separator other than the one in use, the next one in kSeparators, for rows
// about a text typed with the wrong separator:
//   WithSeparator("17~5", Comma())   -> "17.5"      WithSeparator("17~5", Period()) -> "17\u066B5"
// Rows carry a unique tag, which names the test and is what a failure prints of the row.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <tuple>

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

// A table test whose rows run with every separator: GetParam() is (row, separator).
template <typename Row>
class SeparatorTableTest : public ::testing::TestWithParam<std::tuple<Row, DecimalSeparator>> {};

// Every row of a table with every separator.
template <typename Rows>
auto EverySeparator(const Rows& rows) {
  return ::testing::Combine(::testing::ValuesIn(rows), ::testing::ValuesIn(kSeparators));
}

// The test name of a row: its tag, and the separator's name when it runs with every separator.
struct RowName {
  template <typename Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    return info.param.tag;
  }
  template <typename Row>
  std::string operator()(
      const ::testing::TestParamInfo<std::tuple<Row, DecimalSeparator>>& info) const {
    return std::string(std::get<0>(info.param).tag) + SeparatorName(std::get<1>(info.param));
  }
};

// A row shows as its tag in GoogleTest's messages; a test file brings this in with
// `using test_support::PrintTo;` beside its rows.
template <typename Row>
requires requires(const Row& row) {
  std::string_view(row.tag);
}
void PrintTo(const Row& row, std::ostream* os) {
  *os << row.tag;
}

}  // namespace madvik::test_support

namespace madvik {

inline void PrintTo(DecimalSeparator separator, std::ostream* os) {
  *os << test_support::SeparatorName(separator);
}

}  // namespace madvik
