// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The tables write numbers with a period; the comma runs read the same rows with a comma.

#include <string>

namespace madvik::testing {

inline std::string WithComma(std::string period_text) {
  for (char& c : period_text) {
    if (c == '.') c = ',';
  }
  return period_text;
}

}  // namespace madvik::testing
