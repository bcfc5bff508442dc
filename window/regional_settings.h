// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The user's regional settings as the window follows them: the decimal separator of every
// number typed and shown, and the reading direction of the menu bar.

#include <QLocale>
#include <optional>

#include "decimal_separator.h"

namespace madvik::window {

// The separator of the system's locale as it stands now; the period when the locale has none.
DecimalSeparator SystemDecimalSeparator();

// True where the user's language is written right to left.
bool SystemReadsRightToLeft();

// Puts another locale in the system's place until called with nullopt. The settings are read
// through this one door so that a test can change them while the window stays open.
void OverrideSystemLocale(std::optional<QLocale> locale);

}  // namespace madvik::window
