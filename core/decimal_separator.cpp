// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "decimal_separator.h"

namespace madvik {

DecimalSeparator DecimalSeparator::FromUtf8(std::string_view text) {
  if (text.empty()) return Period();
  const auto lead = static_cast<unsigned char>(text[0]);
  int length = 0;
  char32_t code_point = 0;
  if (lead < 0x80) {
    return DecimalSeparator(lead);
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
    return Period();
  }
  if (text.size() < static_cast<std::size_t>(length)) return Period();
  for (int i = 1; i < length; ++i) {
    const auto continuation = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
    if ((continuation & 0xC0) != 0x80) return Period();
    code_point = (code_point << 6) | (continuation & 0x3FU);
  }
  static constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code_point < kSmallestOfLength[length]) return Period();  // overlong form
  return DecimalSeparator(code_point);
}

}  // namespace madvik
