// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The one decimal separator both number conversions know, the user's regional one, passed in
// explicitly. It is one character and may lie outside ASCII (U+066B, the Arabic decimal
// separator), so it is held as a code point and matched as its UTF-8 bytes:
//   DecimalSeparator::Comma().Utf8()      -> ","
//   DecimalSeparator(U'\u066B').Utf8()    -> "\xD9\xAB"
//   DecimalSeparator::FromUtf8("\xD9\xAB") -> U+066B     FromUtf8("") -> the period
//
// The user's separator comes from the decimal point the locale states as text (the C library's
// nl_langinfo(RADIXCHAR), a browser's number format), read by SeparatorFromRegionalText:
//   SeparatorFromRegionalText(",")          -> the comma
//   SeparatorFromRegionalText(".")          -> the period
//   SeparatorFromRegionalText("\xD9\xAB")   -> U+066B, the Arabic decimal separator
//   SeparatorFromRegionalText("")           -> the period   (no decimal point stated)
//   SeparatorFromRegionalText(",,")         -> the period   (more than one character)
//   SeparatorFromRegionalText("e")          -> the period   (the exponent letter)
//   SeparatorFromRegionalText("7") or "-" or " " or "\t" -> the period

#include <cstddef>
#include <string_view>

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

  // False for the characters the number text already gives another meaning: a digit, a sign,
  // the exponent letter E or e, the space that is skipped around a number, and control
  // characters, which nobody can see or type as a decimal point.
  static constexpr bool CanSeparate(char32_t code_point);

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

constexpr bool DecimalSeparator::CanSeparate(char32_t code_point) {
  const bool digit = code_point >= U'0' && code_point <= U'9';
  const bool sign = code_point == U'+' || code_point == U'-';
  const bool exponent = code_point == U'E' || code_point == U'e';
  const bool control = code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F);
  return !digit && !sign && !exponent && !control && code_point != U' ';
}

// The separator a locale's decimal-point text names: its one character, or the period where the
// text is empty, holds more than one character, is not well-formed UTF-8 or names a character
// that CanSeparate refuses. A locale may state such a decimal point (a two-character one, a
// letter) although no number could then be read back unambiguously; the period is what every
// locale without a setting of its own uses, so it is the safe reading.
DecimalSeparator SeparatorFromRegionalText(std::string_view utf8);

}  // namespace madvik
