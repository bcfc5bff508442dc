// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "errors.h"

namespace madvik {
namespace {

// U+2068 FIRST STRONG ISOLATE and U+2069 POP DIRECTIONAL ISOLATE in UTF-8.
constexpr const char* kIsolateStart = "\xE2\x81\xA8";
constexpr const char* kIsolateEnd = "\xE2\x81\xA9";

}  // namespace

EConvertError::EConvertError(const std::string& text)
    : Exception("'" + (kIsolateStart + text + kIsolateEnd) +
                "' is not a valid floating point value") {}

EOverflow::EOverflow() : Exception("Floating point overflow") {}

}  // namespace madvik
