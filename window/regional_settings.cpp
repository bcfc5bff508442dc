// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "regional_settings.h"

namespace madvik::window {
namespace {

std::optional<QLocale>& LocaleOverride() {
  static std::optional<QLocale> locale;
  return locale;
}

QLocale CurrentLocale() {
  return LocaleOverride().value_or(QLocale::system());
}

}  // namespace

DecimalSeparator SystemDecimalSeparator() {
  return DecimalSeparator::FromUtf8(CurrentLocale().decimalPoint().toStdString());
}

bool SystemReadsRightToLeft() {
  return CurrentLocale().textDirection() == Qt::RightToLeft;
}

void OverrideSystemLocale(std::optional<QLocale> locale) {
  LocaleOverride() = std::move(locale);
}

}  // namespace madvik::window
