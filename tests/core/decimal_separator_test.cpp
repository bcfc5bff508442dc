// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Which separator a locale's decimal-point text gives, and that every separator so given is one
// the number text can be read with.

#include "decimal_separator.h"

#include <gtest/gtest.h>

#include <string_view>

#include "errors.h"
#include "extended_testing.h"
#include "number_text.h"
#include "table_rows.h"

namespace madvik {
namespace {

using test_support::PrintTo;

struct RegionalTextCase {
  const char* tag;
  std::string_view text;  // the locale's decimal point as UTF-8
  char32_t separator;
};

// What the C libraries and browsers state, and what a broken or hostile locale might.
constexpr RegionalTextCase kRegionalTextCases[] = {
    {"comma_de_DE", ",", U','},
    {"period_en_US", ".", U'.'},
    {"period_ar_EG", ".", U'.'},
    {"arabic_separator_ps_AF", "\xD9\xAB", U'\u066B'},
    {"four_byte_character", "\xF0\x9D\x9F\x8E", U'\U0001D7CE'},
    {"arabic_indic_digit_is_not_a_digit_of_the_grammar", "\xD9\xA0", U'\u0660'},
    {"empty_falls_back", "", U'.'},
    {"two_characters_fall_back", ",,", U'.'},
    {"character_and_mark_fall_back", ",\xCC\x81", U'.'},
    {"nine_falls_back", "9", U'.'},
    {"zero_falls_back", "0", U'.'},
    {"plus_falls_back", "+", U'.'},
    {"minus_falls_back", "-", U'.'},
    {"exponent_letter_falls_back", "E", U'.'},
    {"small_exponent_letter_falls_back", "e", U'.'},
    {"space_falls_back", " ", U'.'},
    {"tab_falls_back", "\t", U'.'},
    {"nul_falls_back", std::string_view("\0", 1), U'.'},
    {"delete_falls_back", "\x7F", U'.'},
    {"c1_control_falls_back", "\xC2\x85", U'.'},
    {"cut_short_falls_back", "\xD9", U'.'},
    {"overlong_comma_falls_back", "\xC0\xAC", U'.'},
    {"encoded_surrogate_falls_back", "\xED\xA0\x80", U'.'},
    {"latin1_byte_falls_back", "\xB7", U'.'},
};

class SeparatorFromRegionalTextTest : public ::testing::TestWithParam<RegionalTextCase> {};

TEST_P(SeparatorFromRegionalTextTest, TakesTheOneCharacterOrThePeriod) {
  const RegionalTextCase& c = GetParam();
  EXPECT_EQ(c.separator, SeparatorFromRegionalText(c.text).CodePoint());
}

// A separator the rule lets through must read back: seventeen and a half written with it is
// 17.5, and the period then is no separator unless it is the one.
TEST_P(SeparatorFromRegionalTextTest, GivesASeparatorTheNumberTextReads) {
  const DecimalSeparator separator = SeparatorFromRegionalText(GetParam().text);
  const std::string seventeen_and_a_half = "17" + std::string(separator.Utf8()) + "5";
  EXPECT_TRUE(test_support::SameExtended(17.5L, ParseNumberText(seventeen_and_a_half, separator)));
  EXPECT_EQ(seventeen_and_a_half, FormatResultNumber(17.5, separator));
  if (separator != DecimalSeparator::Period()) {
    EXPECT_THROW(ParseNumberText("17.5", separator), EConvertError);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, SeparatorFromRegionalTextTest,
                         ::testing::ValuesIn(kRegionalTextCases), test_support::RowName());

}  // namespace
}  // namespace madvik
