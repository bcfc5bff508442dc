// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The Go command as one call into the core: the texts of the five fields in, the new text of
// each of the twelve result lines that the run reached and the error box's text out.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "decimal_separator.h"

namespace madvik::windows {

struct GoTexts {
  std::string wrist, weight, factor, coefficient, offset;
};

struct GoResult {
  // lines[i] is the new text of the line whose place is i, nullopt where the run stopped first.
  std::array<std::optional<std::string>, 12> lines;
  std::string box_text;  // empty on success, else the finished text of the error box
};

// Go: the proportions, then (only if they succeeded) the energy lines.
GoResult RunGo(const GoTexts& texts, DecimalSeparator separator);

// Shift+Enter on Go: the proportions alone.
GoResult RunGoProportions(std::string_view wrist, DecimalSeparator separator);

}  // namespace madvik::windows
