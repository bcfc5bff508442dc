// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The user's regional settings as the program follows them: the decimal separator, read at the
// start and again when Windows announces a change of the "intl" settings.

#include <windows.h>

#include "decimal_separator.h"

namespace madvik::windows {

DecimalSeparator UserDecimalSeparator();

// Whether the user's language reads right to left (Arabic, Hebrew, ...).
bool UserReadsRightToLeft();

// Whether a WM_SETTINGCHANGE names the regional settings.
bool NamesRegionalSettings(LPARAM setting_change_lparam);

}  // namespace madvik::windows
