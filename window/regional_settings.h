// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The user's regional settings as the window follows them: the decimal separator of every
// number typed and shown, and the reading direction of the menu bar.

#include <optional>
#include <string>

#include "decimal_separator.h"

namespace madvik::window {

// The decimal point of the user's numeric locale as the C library states it (LC_ALL, else
// LC_NUMERIC, else LANG), the one every other program of the desktop prints numbers with;
// the period when the locale cannot be loaded or states a decimal point numbers cannot take.
DecimalSeparator SystemDecimalSeparator();

// True where the user's language is written right to left.
bool SystemReadsRightToLeft();

// Puts the locale of this name ("de_DE.UTF-8", as LC_ALL would name it) in the user's place
// until called with nullopt. The settings are read through this one door so that a test can
// change them while the window stays open.
void OverrideSystemLocale(std::optional<std::string> name);

}  // namespace madvik::window
