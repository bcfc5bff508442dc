// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "errors.h"

namespace madvik {

EConvertError::EConvertError(const std::string& text)
    : Exception("'" + text + "' is not a valid floating point value") {}

EOverflow::EOverflow() : Exception("Floating point overflow") {}

}  // namespace madvik
