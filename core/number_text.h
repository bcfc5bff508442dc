// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// Number text: how field texts become numbers and numbers become result lines.
//
// Both directions know exactly one decimal separator, the user's regional one, passed in
// explicitly. There is no thousands separator either way. The separator is one character and
// may lie outside ASCII (U+066B, the Arabic decimal separator), so it is held as a code point
// and matched as its UTF-8 bytes.
//
// Reading (ParseNumberText), worked examples with a comma separator:
//   "17"       -> 17          " 12 "   -> 12         "+12"   -> 12
//   "17,5"     -> 17.5        ","      -> 0          "5,"    -> 5        ",5" -> 0.5
//   "1E"       -> 1           "1e2"    -> 100        "1,5E-3" -> 0.0015
//   "1E500"    -> 1e500 (fits the extended range; storing it as a double overflows)
//   ""  "   "  "17.5"  "1 000"  "1E5000"  "\t1"  "E5"  -> EConvertError
// Leading and trailing ASCII spaces are skipped, nothing else is. Exponent digits are read while
// the exponent so far is below 500, so "1E500" and "1E0499" read, "1E5000" is refused. The value
// is the decimal rounded once to the nearest extended number, ties to even, independent of the
// C locale.
//
// Printing (FormatResultNumber), at most 4 significant digits, comma separator:
//   0 -> "0"            -0.0 -> "0"          0.05 -> "0,05"       0.0001234 -> "0,0001234"
//   0.00001 -> "1E-5"   39.78 -> "39,78"     1200 -> "1200"       1228.5 -> "1229"
//   9999.5 -> "1E4"     12345 -> "1,235E4"   -985 -> "-985"
// The value is first taken to 18 significant digits (exact rounding to nearest), then a fifth
// digit of 5 or more rounds the fourth up in magnitude. Magnitudes from 0.0001 up to 10000 are
// written in fixed notation, all others as d,dddE<exponent>.

#include <string>
#include <string_view>

#include "extended.h"

namespace madvik {

class DecimalSeparator {
 public:
  // Any Unicode scalar value; anything else (a surrogate, beyond U+10FFFF) falls back to the
  // period, as when the regional setting cannot be read.
  constexpr explicit DecimalSeparator(char32_t code_point = U'.');

  static constexpr DecimalSeparator Period() { return DecimalSeparator(U'.'); }
  static constexpr DecimalSeparator Comma() { return DecimalSeparator(U','); }

  // The first character of a UTF-8 text such as the locale's separator string; the period
  // when the text is empty or does not start with a well-formed character.
  static DecimalSeparator FromUtf8(std::string_view text);

  constexpr char32_t CodePoint() const { return code_point_; }
  constexpr std::string_view Utf8() const { return {bytes_, length_}; }

  friend constexpr bool operator==(const DecimalSeparator& a, const DecimalSeparator& b) {
    return a.code_point_ == b.code_point_;
  }

 private:
  char32_t code_point_ = U'.';
  char bytes_[4] = {'.', 0, 0, 0};
  std::size_t length_ = 1;
};

// The whole field text in, the number at extended precision out; EConvertError quoting the text
// when it is not a number. Any bytes are accepted as input and read in time linear in their length.
Extended ParseNumberText(std::string_view text, DecimalSeparator separator);

// A stored value as it appears in a result line. Never fails for a finite value; infinities and
// NaN, which storing never lets through, print as "INF", "-INF" and "NAN".
std::string FormatResultNumber(double value, DecimalSeparator separator);

// prefix + FormatResultNumber(value) + suffix, nothing in between.
std::string ResultLine(std::string_view prefix, double value, std::string_view suffix,
                       DecimalSeparator separator);

constexpr DecimalSeparator::DecimalSeparator(char32_t code_point) {
  const bool scalar = code_point <= 0x10FFFF && !(code_point >= 0xD800 && code_point <= 0xDFFF);
  if (!scalar) code_point = U'.';
  code_point_ = code_point;
  if (code_point < 0x80) {
    bytes_[0] = static_cast<char>(code_point);
    length_ = 1;
  } else if (code_point < 0x800) {
    bytes_[0] = static_cast<char>(0xC0 | (code_point >> 6));
    bytes_[1] = static_cast<char>(0x80 | (code_point & 0x3F));
    length_ = 2;
  } else if (code_point < 0x10000) {
    bytes_[0] = static_cast<char>(0xE0 | (code_point >> 12));
    bytes_[1] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    bytes_[2] = static_cast<char>(0x80 | (code_point & 0x3F));
    length_ = 3;
  } else {
    bytes_[0] = static_cast<char>(0xF0 | (code_point >> 18));
    bytes_[1] = static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    bytes_[2] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    bytes_[3] = static_cast<char>(0x80 | (code_point & 0x3F));
    length_ = 4;
  }
}

}  // namespace madvik
