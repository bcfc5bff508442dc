// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <stdexcept>
#include <string>

namespace madvik {

// Base of the errors a calculation raises for the user to see. The message is shown as it
// stands; the window adds the closing period when it shows it. Message() holds every byte of it,
// a quoted NUL included, where what() stops at the first NUL.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message), message_(message) {}

  const std::string& Message() const { return message_; }

 private:
  std::string message_;
};

// A field text that is not a number. The message quotes the text unchanged between U+2068 FIRST
// STRONG ISOLATE and U+2069 POP DIRECTIONAL ISOLATE, so that a direction mark pasted into the
// field cannot turn the words around it backwards (examples as C++ string literals):
//   ""           -> "'\u2068\u2069' is not a valid floating point value"
//   "17.5"       -> "'\u206817.5\u2069' is not a valid floating point value"   (comma separator)
//   "\u202Eabc"  -> "'\u2068\u202Eabc\u2069' is not a valid floating point value"
class EConvertError : public Exception {
 public:
  explicit EConvertError(const std::string& text);
};

// A result too large to keep: "Floating point overflow".
class EOverflow : public Exception {
 public:
  EOverflow();
};

}  // namespace madvik
