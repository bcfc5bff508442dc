// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "regional_settings.h"

#include <langinfo.h>
#include <locale.h>

#include <QLocale>
#include <QString>
#include <clocale>

namespace madvik::window {
namespace {

std::optional<std::string>& LocaleOverride() {
  static std::optional<std::string> name;
  return name;
}

// The decimal point as the locale's text, empty when the locale cannot be loaded. The C
// library states it in the locale's own character set; the UTF-8 locales of every current
// desktop give UTF-8, and the bytes of another set are no well-formed character, which the
// separator rule reads as the period.
std::string NamedLocaleDecimalPoint(const std::string& name) {
  const locale_t numeric = newlocale(LC_NUMERIC_MASK, name.c_str(), locale_t{});
  if (numeric == locale_t{}) return {};
  std::string point = nl_langinfo_l(RADIXCHAR, numeric);
  freelocale(numeric);
  return point;
}

std::string UserDecimalPoint() {
  // Qt has already set every category from the environment when the application started
  // (setlocale(LC_ALL, "")); asking again takes up a numeric setting that has changed since.
  // The program's own number conversions never consult the C locale, so switching it changes
  // none of them.
  if (std::setlocale(LC_NUMERIC, "") == nullptr) return {};
  return nl_langinfo(RADIXCHAR);
}

QLocale LanguageLocale() {
  const std::optional<std::string>& name = LocaleOverride();
  return name ? QLocale(QString::fromStdString(*name)) : QLocale::system();
}

}  // namespace

DecimalSeparator SystemDecimalSeparator() {
  const std::optional<std::string>& name = LocaleOverride();
  return SeparatorFromRegionalText(name ? NamedLocaleDecimalPoint(*name) : UserDecimalPoint());
}

bool SystemReadsRightToLeft() {
  return LanguageLocale().textDirection() == Qt::RightToLeft;
}

void OverrideSystemLocale(std::optional<std::string> name) {
  LocaleOverride() = std::move(name);
}

}  // namespace madvik::window
