// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Number text in both directions, with the comma, the period and the Arabic decimal separator;
// rows write the separator as '#' (table_rows.h).

#include "number_text.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <bit>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "errors.h"
#include "extended_testing.h"
#include "number_text_rows.h"
#include "table_rows.h"

namespace madvik {
namespace {

using test_support::FormatCase;
using test_support::kExtendedMax;
using test_support::kExtendedMin;
using test_support::kExtendedTrueMin;
using test_support::kFormatCases;
using test_support::kParseCases;
using test_support::kSeparators;
using test_support::ParseCase;
using test_support::PrintTo;
using test_support::SameExtended;
using test_support::WithSeparator;

// The software extended type has no subnormals and reads them as zero; nothing a double can keep
// lies that low, so no result differs.
long double AsBuilt(long double value) {
  if (kExtendedIsSoftware && std::fabs(value) < kExtendedMin)
    return std::signbit(value) ? -0.0L : 0.0L;
  return value;
}

// glibc's strtold in the C locale rounds correctly to the extended format; where it is at hand it
// confirms the long-text table's values, which it gave. Other C libraries are no reference here:
// MinGW's strtold takes tens of seconds over a megabyte of digits, and WebAssembly's rounds to
// its 128-bit long double.
#if defined(__GLIBC__) && LDBL_MANT_DIG == 64
#define MADVIK_GLIBC_REFERENCE 1
long double GlibcValue(const std::string& period_text) {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return strtold_l(period_text.c_str(), nullptr, c_locale);
}
#endif

// U+2068 FIRST STRONG ISOLATE and U+2069 POP DIRECTIONAL ISOLATE, which enclose a quoted text.
const std::string kIsolateStart = "\xE2\x81\xA8";
const std::string kIsolateEnd = "\xE2\x81\xA9";

std::string ConvertErrorMessage(const std::string& text) {
  try {
    ParseNumberText(text, DecimalSeparator::Comma());
  } catch (const EConvertError& error) {
    return error.Message();
  }
  return "(accepted)";
}

class ParseNumberTextTest : public test_support::SeparatorTableTest<ParseCase> {};

TEST_P(ParseNumberTextTest, ReadsValueOrRefusesWithQuotedText) {
  const auto& [c, separator] = GetParam();
  const std::string text = WithSeparator(c.pattern, separator);
  if (c.value) {
    EXPECT_TRUE(SameExtended(AsBuilt(*c.value), ParseNumberText(text, separator))) << text;
  } else {
    try {
      ParseNumberText(text, separator);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const EConvertError& error) {
      EXPECT_EQ("'" + kIsolateStart + text + kIsolateEnd + "' is not a valid floating point value",
                error.what());
    }
  }
}

// A text with a separator is refused under any other separator; one without reads the same.
TEST_P(ParseNumberTextTest, OtherSeparatorsRefuseOrAgree) {
  const auto& [c, separator] = GetParam();
  const bool has_separator = std::string_view(c.pattern).find('#') != std::string_view::npos;
  for (const DecimalSeparator other : kSeparators) {
    if (other == separator) continue;
    const std::string text = WithSeparator(c.pattern, other);
    if (has_separator) {
      EXPECT_THROW(ParseNumberText(text, separator), EConvertError) << text;
    } else if (c.value) {
      EXPECT_TRUE(SameExtended(AsBuilt(*c.value), ParseNumberText(text, separator))) << text;
    } else {
      EXPECT_THROW(ParseNumberText(text, separator), EConvertError) << text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ParseNumberTextTest, test_support::EverySeparator(kParseCases),
                         test_support::RowName());

TEST(ParseNumberText, SeventeenPointFiveWithCommaIsRefusedNotReadAsSeventeen) {
  EXPECT_THROW(ParseNumberText("17.5", DecimalSeparator::Comma()), EConvertError);
  EXPECT_THROW(ParseNumberText("17,5", DecimalSeparator::Period()), EConvertError);
}

// Long and hostile texts: always a number or the conversion error, and the value of a long text
// is the correctly rounded one.
struct LongTextCase {
  const char* tag;
  std::string text;                  // with a period separator
  std::optional<long double> value;  // the correctly rounded value; nullopt: refused
};

class LongTextTest : public ::testing::TestWithParam<LongTextCase> {};

TEST_P(LongTextTest, MatchesCorrectlyRoundedReference) {
  const LongTextCase& c = GetParam();
  if (!c.value) {
    EXPECT_THROW(ParseNumberText(c.text, DecimalSeparator::Period()), EConvertError);
    return;
  }
  EXPECT_TRUE(SameExtended(AsBuilt(*c.value), ParseNumberText(c.text, DecimalSeparator::Period())));
}

#if defined(MADVIK_GLIBC_REFERENCE)
TEST_P(LongTextTest, ValueIsTheOneGlibcReads) {
  const LongTextCase& c = GetParam();
  const long double glibc = GlibcValue(c.text);
  // A refused long text is one whose value overflows the extended range.
  const long double expected = c.value.value_or(INFINITY);
  EXPECT_TRUE(glibc == expected && std::signbit(glibc) == std::signbit(expected))
      << std::hexfloat << glibc;
}
#endif

const std::string kMegabyteOfDigits(1 << 20, '7');

INSTANTIATE_TEST_SUITE_P(
    Table, LongTextTest,
    ::testing::Values(
        LongTextCase{"MegabyteOfDigits", kMegabyteOfDigits, std::nullopt},
        LongTextCase{"MegabyteOfFractionDigits", "0." + kMegabyteOfDigits, 0xc.71c71c71c71c71cp-4L},
        LongTextCase{"MegabyteOfLeadingZeros", "0." + std::string(1 << 20, '0') + "1", 0.0L},
        LongTextCase{"MegabyteOfZerosThenExponent", std::string(1 << 20, '0') + "1E-3",
                     0x8.3126e978d4fdf3bp-13L},
        LongTextCase{"ThousandDigitExponent", "1E" + std::string(1000, '9'), std::nullopt},
        LongTextCase{"ThousandZerosInExponent", "1E" + std::string(1000, '0') + "2", 100.0L},
        // Exactly halfway between two extended numbers: 2^64 + 1 ties to even (2^64) ...
        LongTextCase{"HalfwayTiesDown", "18446744073709551617", 0x1p64L},
        // ... while a non-zero digit far beyond decides it upwards.
        LongTextCase{"HalfwayBrokenFarAway", "18446744073709551617." + std::string(5000, '0') + "1",
                     0x8.000000000000001p+61L},
        LongTextCase{"HalfwayPlusTinyBeyondDigitLimit",
                     "1844674407370955161.7" + std::string(13000, '0') + "1E1",
                     0x8.000000000000001p+61L},
        LongTextCase{"BeyondDoubleWithinExtended",
                     "1797693134862315708145274237317043567981" + std::string(300, '3'),
                     0xf.c6f7c4045811ab3p+1123L},
        LongTextCase{"BeyondExtended", "1" + std::string(4933, '0'), std::nullopt},
        // Half the smallest subnormal, and ties to even: zero.
        LongTextCase{"DeepSubnormalHalfway",
                     "1.8225997659412373012642029668097099081995254078467816718604902180633e-4951",
                     0.0L},
        LongTextCase{"NineteenNines", "9999999999999999999.5", 0x8.ac7230489e8p+60L}),
    test_support::RowName());

// The message quotes what was typed byte for byte, between the two isolates; direction marks
// typed into the field stay inside them, so the words of the message keep their order.
struct MessageCase {
  const char* tag;
  std::string text;
  std::string message;
};

class ConvertErrorMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ConvertErrorMessageTest, QuotesTheTextUnchangedBetweenIsolates) {
  const MessageCase& c = GetParam();
  EXPECT_EQ(c.message, ConvertErrorMessage(c.text));
}

TEST_P(ConvertErrorMessageTest, IsolatesEncloseExactlyTheText) {
  const MessageCase& c = GetParam();
  const std::string message = ConvertErrorMessage(c.text);
  const std::string opening = "'" + kIsolateStart;
  const std::string closing = kIsolateEnd + "' is not a valid floating point value";
  ASSERT_TRUE(message.starts_with(opening)) << message;
  ASSERT_TRUE(message.ends_with(closing)) << message;
  EXPECT_EQ(c.text,
            message.substr(opening.size(), message.size() - opening.size() - closing.size()));
}

const std::string kWithNul("1\0002", 3);
const std::string kRightToLeftOverride = "\xE2\x80\xAE";  // U+202E
const std::string kRightToLeftMark = "\xE2\x80\x8F";      // U+200F

INSTANTIATE_TEST_SUITE_P(
    Table, ConvertErrorMessageTest,
    ::testing::Values(
        MessageCase{"Empty", "", "'\xE2\x81\xA8\xE2\x81\xA9' is not a valid floating point value"},
        MessageCase{"FormatDirectives", "%s%n%x",
                    "'\xE2\x81\xA8%s%n%x\xE2\x81\xA9' is not a valid floating point value"},
        MessageCase{
            "Nul", kWithNul,
            "'\xE2\x81\xA8" + kWithNul + "\xE2\x81\xA9' is not a valid floating point value"},
        // Arabic-Indic digits one and seven.
        MessageCase{
            "ArabicIndicDigits", "\xD9\xA1\xD9\xA7",
            "'\xE2\x81\xA8\xD9\xA1\xD9\xA7\xE2\x81\xA9' is not a valid floating point value"},
        MessageCase{"NotUtf8", "\xFF\xFE",
                    "'\xE2\x81\xA8\xFF\xFE\xE2\x81\xA9' is not a valid floating point value"},
        // Unisolated, the override turns the rest of the message backwards.
        MessageCase{"RightToLeftOverride", "17 " + kRightToLeftOverride + "abc",
                    "'\xE2\x81\xA8"
                    "17 \xE2\x80\xAE"
                    "abc\xE2\x81\xA9' is not a valid floating "
                    "point value"},
        MessageCase{"RightToLeftMarkBeforeNumber", kRightToLeftMark + "17,5.",
                    "'\xE2\x81\xA8\xE2\x80\x8F"
                    "17,5.\xE2\x81\xA9' is not a valid floating point "
                    "value"},
        MessageCase{"OverrideAndMarkAtTheEnds", kRightToLeftOverride + "12" + kRightToLeftMark,
                    "'\xE2\x81\xA8\xE2\x80\xAE"
                    "12\xE2\x80\x8F\xE2\x81\xA9' is not a valid floating "
                    "point value"},
        // A text that already holds a pop of its own still ends inside the quotes' isolate.
        MessageCase{"TypedPopIsolate", "1\xE2\x81\xA9x",
                    "'\xE2\x81\xA8"
                    "1\xE2\x81\xA9x\xE2\x81\xA9' is not a valid floating point "
                    "value"}),
    test_support::RowName());

// A comma locale the C library knows, or nullptr. On Linux the build compiles de_DE.UTF-8 for
// this test and points LOCPATH at it; msvcrt knows no UTF-8 locale names but has the German one.
// musl (WebAssembly) keeps every locale's decimal point a period, so there is nothing to show.
const char* CommaLocale() {
#if defined(_WIN32)
  return "German_Germany.1252";
#else
  return std::getenv("LOCPATH") != nullptr ? "de_DE.UTF-8" : nullptr;
#endif
}

// Once Qt starts, the process locale follows the user; with a comma locale the C library's own
// conversions read and write commas.
TEST(ParseNumberText, DoesNotDependOnTheCLocale) {
  const char* const comma_locale = CommaLocale();
  if (comma_locale == nullptr) GTEST_SKIP() << "no comma locale in this C library or build";
  const std::string saved = setlocale(LC_NUMERIC, nullptr);
  ASSERT_NE(nullptr, setlocale(LC_NUMERIC, comma_locale)) << comma_locale;
  ASSERT_STREQ(",", localeconv()->decimal_point);
  EXPECT_EQ(17.5L, std::strtold("17,5", nullptr));  // the C library follows the locale ...
  // ... the program's conversions follow only the separator they are given.
  EXPECT_TRUE(SameExtended(17.5L, ParseNumberText("17.5", DecimalSeparator::Period())));
  EXPECT_THROW(ParseNumberText("17,5", DecimalSeparator::Period()), EConvertError);
  EXPECT_EQ("17.5", FormatResultNumber(17.5, DecimalSeparator::Period()));
  EXPECT_EQ("1.235E4", FormatResultNumber(12345, DecimalSeparator::Period()));
  setlocale(LC_NUMERIC, saved.c_str());
}

// Printing.

class FormatResultNumberTest : public test_support::SeparatorTableTest<FormatCase> {};

TEST_P(FormatResultNumberTest, PrintsFourSignificantDigits) {
  const auto& [c, separator] = GetParam();
  EXPECT_EQ(WithSeparator(c.pattern, separator), FormatResultNumber(c.value, separator));
}

INSTANTIATE_TEST_SUITE_P(Table, FormatResultNumberTest, test_support::EverySeparator(kFormatCases),
                         test_support::RowName());

TEST(ResultLine, JoinsPrefixNumberAndSuffixWithNothingBetween) {
  EXPECT_EQ("The grasp of a breast will make about 110,5cm.",
            ResultLine("The grasp of a breast will make about ", 110.5, "cm.",
                       DecimalSeparator::Comma()));
  EXPECT_EQ("x%s0.05%n", ResultLine("x%s", 0.05, "%n", DecimalSeparator::Period()));
}

TEST(DecimalSeparator, TakesTheFirstCharacterOfUtf8Text) {
  EXPECT_EQ(U',', DecimalSeparator::FromUtf8(",").CodePoint());
  EXPECT_EQ(U'\u066B', DecimalSeparator::FromUtf8("\xD9\xAB").CodePoint());
  EXPECT_EQ("\xD9\xAB", DecimalSeparator::FromUtf8("\xD9\xAB").Utf8());
  EXPECT_EQ(U'\U0001D7CE', DecimalSeparator::FromUtf8("\xF0\x9D\x9F\x8E").CodePoint());
  EXPECT_EQ(U'.', DecimalSeparator::FromUtf8("").CodePoint());
  EXPECT_EQ(U'.', DecimalSeparator::FromUtf8("\xD9").CodePoint());      // cut short
  EXPECT_EQ(U'.', DecimalSeparator::FromUtf8("\xC0\xAC").CodePoint());  // overlong comma
  EXPECT_EQ(U'.', DecimalSeparator(char32_t{0xD800}).CodePoint());      // surrogate
}

}  // namespace
}  // namespace madvik
