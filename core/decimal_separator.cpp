// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "decimal_separator.h"

#include <optional>

namespace madvik {
namespace {

struct Character {
  char32_t code_point;
  std::size_t length;  // in bytes
};

// The first character of the text, or nullopt where the text is empty or does not start with a
// well-formed UTF-8 sequence of a Unicode scalar value.
std::optional<Character> FirstCharacter(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  int length = 0;
  char32_t code_point = 0;
  if (lead < 0x80) {
    return Character{lead, 1};
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    code_point = lead & 0x1FU;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    code_point = lead & 0x0FU;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    code_point = lead & 0x07U;
  } else {
    return std::nullopt;
  }
  if (text.size() < static_cast<std::size_t>(length)) return std::nullopt;
  for (int i = 1; i < length; ++i) {
    const auto continuation = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
    if ((continuation & 0xC0) != 0x80) return std::nullopt;
    code_point = (code_point << 6) | (continuation & 0x3FU);
  }
  static constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code_point < kSmallestOfLength[length]) return std::nullopt;  // overlong form
  const bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
  if (surrogate || code_point > 0x10FFFF) return std::nullopt;
  return Character{code_point, static_cast<std::size_t>(length)};
}

}  // namespace

DecimalSeparator DecimalSeparator::FromUtf8(std::string_view text) {
  const std::optional<Character> first = FirstCharacter(text);
  return first ? DecimalSeparator(first->code_point) : Period();
}

DecimalSeparator SeparatorFromRegionalText(std::string_view utf8) {
  const std::optional<Character> only = FirstCharacter(utf8);
  if (!only || only->length != utf8.size() || !DecimalSeparator::CanSeparate(only->code_point)) {
    return DecimalSeparator::Period();
  }
  return DecimalSeparator(only->code_point);
}

}  // namespace madvik
