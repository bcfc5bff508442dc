// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// What every core table shares. A row writes the decimal separator as '#' (separator_patterns.h)
// and runs once with each separator a user may have, so a row that reads right with a comma must
// read the same with a period and with the Arabic separator U+066B. Rows carry a unique tag,
// which names the test and is what a failure prints of the row.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <tuple>

#include "decimal_separator.h"
#include "separator_patterns.h"

namespace madvik::test_support {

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
