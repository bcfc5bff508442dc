// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "regional.h"

#include <cwchar>

#include "text.h"

namespace madvik::windows {

DecimalSeparator UserDecimalSeparator() {
  wchar_t text[8] = {};
  // LOCALE_SDECIMAL holds up to three characters; where it cannot be read, the period, and
  // where it is no character numbers can be read with, the period too.
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, text, 8) == 0) {
    return DecimalSeparator::Period();
  }
  return madvik::SeparatorFromRegionalText(Utf8FromWide(text));
}

bool UserReadsRightToLeft() {
  wchar_t layout[4] = {};
  // 1 is right to left; 0, 2 (top to bottom) and 3 read left to right on a menu bar.
  return GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IREADINGLAYOUT, layout, 4) != 0 &&
         layout[0] == L'1';
}

bool NamesRegionalSettings(LPARAM setting_change_lparam) {
  const auto* area = reinterpret_cast<const wchar_t*>(setting_change_lparam);
  return area != nullptr && std::wcscmp(area, L"intl") == 0;
}

}  // namespace madvik::windows
