#pragma once

#include <stdexcept>
#include <string>

namespace madvik {

// Base of the errors a calculation raises for the user to see. The message is shown as it
// stands; the window adds the closing period when it shows it.
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A field text that is not a number. The message quotes the text unchanged:
//   ""      -> '' is not a valid floating point value
//   "17.5"  -> '17.5' is not a valid floating point value   (with a comma separator)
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
