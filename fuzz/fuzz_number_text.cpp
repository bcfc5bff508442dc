// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Fuzz target for the number text conversions. Every input is read as a field text with each of
// the comma, the period and the Arabic decimal separator U+066B, and these must hold:
//  - the text is accepted exactly when the grammar below accepts it, a table-driven state
//    machine written apart from the reader in core;
//  - an accepted text has the correctly rounded value of the same digits (glibc's strtold_l in
//    the "C" locale, or an exact division where the C library cannot give it); a text the grammar
//    accepts is refused only when that value overflows the extended range;
//  - a refused text raises EConvertError whose message quotes the text unchanged;
//  - the first 8 bytes taken as a double, and the value read kept as a double, print as a text
//    that reads back as that double rounded to 4 significant digits, in the form printf's %.4Lg
//    gives that rounded value.
// A broken property prints what broke and aborts, which libFuzzer keeps as a crash. Linked with
// -fsanitize=fuzzer this is fuzz_number_text; linked with replay_main.cpp it replays the
// committed corpus as an ordinary test.

#include <locale.h>
#include <stdlib.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "errors.h"
#include "exact_reference.h"
#include "extended.h"
#include "extended_long_double.h"
#include "number_printing.h"
#include "number_reading.h"
#include "separator_patterns.h"

namespace {

using madvik::DecimalSeparator;
using madvik::EConvertError;
using madvik::Extended;

using madvik::test_support::kSeparators;

// ---------------------------------------------------------------------------------------------
// Reporting

// Non-printable bytes as \xNN, so a failing text can be rebuilt from the report.
std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    }
  }
  return out;
}

// Long texts keep their two ends, which is where the grammar usually breaks.
std::string Shortened(const std::string& text) {
  constexpr std::size_t kKept = 160;
  if (text.size() <= 2 * kKept) return text;
  return text.substr(0, kKept) + "..." + text.substr(text.size() - kKept) + " (" +
         std::to_string(text.size()) + " characters)";
}

[[noreturn]] void Fail(const char* property, std::string_view text, DecimalSeparator separator,
                       const std::string& detail) {
  std::fprintf(stderr, "fuzz_number_text: %s\n  text: \"%s\"\n  separator: U+%04X\n  %s\n",
               property, Shortened(Escaped(text)).c_str(),
               static_cast<unsigned>(separator.CodePoint()), Shortened(detail).c_str());
  std::abort();
}

std::string Hex(long double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%La", value);
  return buffer;
}

// ---------------------------------------------------------------------------------------------
// The extended value as a long double, to compare with the reference bit for bit

using madvik::test_support::ToLongDouble;

#if defined(MADVIK_SOFT_EXTENDED)
// Without subnormals, values below the smallest normal number cannot match the hardware type.
bool Comparable(long double reference) {
  return reference == 0 || std::fabs(reference) >= LDBL_MIN;
}
#else
bool Comparable(long double) {
  return true;
}
#endif

bool SameValue(long double a, long double b) {
  return a == b && std::signbit(a) == std::signbit(b);
}

// ---------------------------------------------------------------------------------------------
// The grammar of an accepted field text, as a state machine over tokens

enum class Token { kSpace, kSign, kDigit, kSeparator, kExponentLetter, kOther };
constexpr int kTokenCount = 6;

enum class State {
  kLeadingSpace,
  kSign,
  kIntegerDigits,
  kFractionDigits,  // after the separator, digits or not
  kExponentLetter,
  kExponentSign,
  kExponentDigits,
  kTrailingSpace,
  kRefused,
};

constexpr bool IsAccepting(State state) {
  return state != State::kLeadingSpace && state != State::kSign && state != State::kRefused;
}

// The next state for each token, in the order of Token.
constexpr State kTransitions[][kTokenCount] = {
    // space, sign, digit, separator, E or e, other
    /* kLeadingSpace */ {State::kLeadingSpace, State::kSign, State::kIntegerDigits,
                         State::kFractionDigits, State::kRefused, State::kRefused},
    /* kSign */
    {State::kRefused, State::kRefused, State::kIntegerDigits, State::kFractionDigits,
     State::kRefused, State::kRefused},
    /* kIntegerDigits */
    {State::kTrailingSpace, State::kRefused, State::kIntegerDigits, State::kFractionDigits,
     State::kExponentLetter, State::kRefused},
    /* kFractionDigits */
    {State::kTrailingSpace, State::kRefused, State::kFractionDigits, State::kRefused,
     State::kExponentLetter, State::kRefused},
    /* kExponentLetter */
    {State::kTrailingSpace, State::kExponentSign, State::kExponentDigits, State::kRefused,
     State::kRefused, State::kRefused},
    /* kExponentSign */
    {State::kTrailingSpace, State::kRefused, State::kExponentDigits, State::kRefused,
     State::kRefused, State::kRefused},
    /* kExponentDigits */
    {State::kTrailingSpace, State::kRefused, State::kExponentDigits, State::kRefused,
     State::kRefused, State::kRefused},
    /* kTrailingSpace */
    {State::kTrailingSpace, State::kRefused, State::kRefused, State::kRefused, State::kRefused,
     State::kRefused},
};

// An exponent digit is read only while the exponent so far is below this, so "1E500" and
// "1E0499" are numbers and "1E5000" is not.
constexpr int kExponentDigitBound = 500;

// What the grammar makes of a text: the pieces of the number it denotes, when it accepts it.
struct GrammarReading {
  bool accepted = false;
  bool negative = false;
  std::string integer_digits;
  std::string fraction_digits;
  char exponent_sign = '+';
  std::string exponent_digits;
};

GrammarReading ReadByGrammar(std::string_view text, DecimalSeparator separator) {
  const std::string_view separator_bytes = separator.Utf8();
  GrammarReading reading;
  State state = State::kLeadingSpace;
  int exponent = 0;
  std::size_t i = 0;
  while (i < text.size() && state != State::kRefused) {
    const char c = text[i];
    Token token = Token::kOther;
    std::size_t length = 1;
    if (text.substr(i).starts_with(separator_bytes)) {
      token = Token::kSeparator;
      length = separator_bytes.size();
    } else if (c == ' ') {
      token = Token::kSpace;
    } else if (c == '+' || c == '-') {
      token = Token::kSign;
    } else if (c >= '0' && c <= '9') {
      token = Token::kDigit;
    } else if (c == 'E' || c == 'e') {
      token = Token::kExponentLetter;
    }
    const State previous = state;
    state = kTransitions[static_cast<int>(state)][static_cast<int>(token)];
    if (state == State::kSign) reading.negative = c == '-';
    if (state == State::kIntegerDigits) reading.integer_digits += c;
    if (state == State::kFractionDigits && token == Token::kDigit) reading.fraction_digits += c;
    if (state == State::kExponentSign) reading.exponent_sign = c;
    if (state == State::kExponentDigits) {
      // A digit after the one that took the exponent to the bound is never read.
      if (previous == State::kExponentDigits && exponent >= kExponentDigitBound) {
        state = State::kRefused;
      }
      exponent = exponent * 10 + (c - '0');
      reading.exponent_digits += c;
    }
    i += length;
  }
  reading.accepted = IsAccepting(state);
  return reading;
}

// ---------------------------------------------------------------------------------------------
// The reference for values: glibc's correctly rounding strtold_l where long double is the
// extended format itself; elsewhere (MinGW has no strtold_l, WebAssembly's long double has a
// 113-bit significand) the exact division, which glibc also checks wherever both are at hand.

#if defined(__GLIBC__) && LDBL_MANT_DIG == 64
#define MADVIK_GLIBC_REFERENCE 1
locale_t CLocale() {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return c_locale;
}
#endif

// The correctly rounded value of a text in the C library's form; infinity when it overflows.
long double ReferenceValue(const std::string& c_text) {
  const long double exact = madvik::test_support::ExactExtendedValue(c_text);
#if defined(MADVIK_GLIBC_REFERENCE)
  char* end = nullptr;
  const long double value = strtold_l(c_text.c_str(), &end, CLocale());
  if (end != c_text.c_str() + c_text.size()) {
    std::fprintf(stderr, "fuzz_number_text: glibc stopped early in \"%s\"\n", c_text.c_str());
    std::abort();
  }
  if (!SameValue(value, exact)) {
    Fail("the exact reference differs from glibc", c_text, DecimalSeparator::Period(),
         "glibc " + Hex(value) + ", exact " + Hex(exact));
  }
  return value;
#else
  return exact;
#endif
}

// The same digits as strtold reads them: a period, an integer part that is never empty, and the
// exponent digits that were read, leading zeros and all.
std::string CLibraryText(const GrammarReading& reading) {
  std::string c_text = reading.negative ? "-" : "";
  c_text += reading.integer_digits.empty() ? "0" : reading.integer_digits;
  c_text += '.';
  c_text += reading.fraction_digits;
  if (!reading.exponent_digits.empty()) {
    c_text += 'e';
    c_text += reading.exponent_sign;
    c_text += reading.exponent_digits;
  }
  return c_text;
}

// ---------------------------------------------------------------------------------------------
// Reading

// The text quoted between U+2068 FIRST STRONG ISOLATE and U+2069 POP DIRECTIONAL ISOLATE.
std::string ExpectedMessage(std::string_view text) {
  return "'\xE2\x81\xA8" + std::string(text) + "\xE2\x81\xA9' is not a valid floating point value";
}

void CheckRefusal(std::string_view text, DecimalSeparator separator, const char* why) {
  try {
    const Extended value = madvik::ParseNumberText(text, separator);
    Fail("accepted a text it must refuse", text, separator,
         std::string(why) + "; read as " + Hex(ToLongDouble(value)));
  } catch (const EConvertError& error) {
    if (error.Message() != ExpectedMessage(text)) {
      Fail("refusal does not quote the text unchanged", text, separator,
           "message: \"" + Escaped(error.Message()) + "\"");
    }
  }
}

// The value read, when the text is accepted.
std::optional<long double> CheckReading(std::string_view text, DecimalSeparator separator) {
  const GrammarReading reading = ReadByGrammar(text, separator);
  if (!reading.accepted) {
    CheckRefusal(text, separator, "outside the grammar");
    return std::nullopt;
  }
  const std::string c_text = CLibraryText(reading);
  const long double expected = ReferenceValue(c_text);
  if (std::isinf(expected)) {
    CheckRefusal(text, separator, ("overflows the extended range as " + c_text).c_str());
    return std::nullopt;
  }
  long double actual = 0;
  try {
    actual = ToLongDouble(madvik::ParseNumberText(text, separator));
  } catch (const EConvertError&) {
    Fail("refused a text of the grammar", text, separator,
         "the reference reads " + c_text + " as " + Hex(expected));
  }
  if (Comparable(expected) && !SameValue(expected, actual)) {
    Fail("value differs from the correctly rounded one", text, separator,
         "expected " + Hex(expected) + " (reference, " + c_text + "), got " + Hex(actual));
  }
  return actual;
}

// ---------------------------------------------------------------------------------------------
// Printing

constexpr int kWorkingDigits = 18;
constexpr int kPrintedDigits = 4;

// The magnitude rounded to 18 significant digits by the C library's exact printf, then to 4 with a
// half rounding up in magnitude, read back as the nearest extended number. Signed like the value,
// except that zeros are positive: negative zero prints as 0.
long double RoundedToPrintedDigits(double value) {
  if (value == 0) return 0.0L;
  char working[64];
  std::snprintf(working, sizeof working, "%.*e", kWorkingDigits - 1, std::fabs(value));
  // working = "d.ddddddddddddddddde[+-]x..."
  const char* exponent_text = std::strchr(working, 'e');
  int exponent = std::atoi(exponent_text + 1);
  int kept = working[0] - '0';
  for (int i = 1; i < kPrintedDigits; ++i) kept = kept * 10 + (working[i + 1] - '0');
  if (working[kPrintedDigits + 1] >= '5') ++kept;
  if (kept == 10000) {
    kept = 1000;
    ++exponent;
  }
  char rounded[64];
  std::snprintf(rounded, sizeof rounded, "%s%de%d", value < 0 ? "-" : "", kept,
                exponent - (kPrintedDigits - 1));
  return ReferenceValue(rounded);
}

// The text of a value of at most 4 significant digits as printf's %.4Lg writes it, which
// switches to scientific notation at the same points, with our separator and our exponent form:
// "1,235E4" for "1.235e+04", "1E-5" for "1e-05".
std::string ExpectedText(long double rounded, DecimalSeparator separator) {
  char general[64];
  std::snprintf(general, sizeof general, "%.*Lg", kPrintedDigits, rounded);
  std::string text;
  for (const char* c = general; *c != 0; ++c) {
    if (*c == '.') {
      text += separator.Utf8();
    } else if (*c == 'e') {
      text += 'E';
      if (c[1] == '-') text += '-';
      text += std::to_string(std::atoi(c + 2));
      break;
    } else {
      text += *c;
    }
  }
  return text;
}

void CheckPrinting(double value, DecimalSeparator separator) {
  if (!std::isfinite(value)) return;
  char value_text[64];
  std::snprintf(value_text, sizeof value_text, "%a", value);
  const std::string printed = madvik::FormatResultNumber(value, separator);
  if (!ReadByGrammar(printed, separator).accepted) {
    Fail("printed text is outside the grammar", printed, separator,
         std::string("printed from ") + value_text);
  }
  long double actual = 0;
  try {
    actual = ToLongDouble(madvik::ParseNumberText(printed, separator));
  } catch (const EConvertError&) {
    Fail("printed text does not read back", printed, separator,
         std::string("printed from ") + value_text);
  }
  const long double expected = RoundedToPrintedDigits(value);
  if (!SameValue(expected, actual)) {
    Fail("printed text is not the value to 4 digits", printed, separator,
         std::string("printed from ") + value_text + ", expected " + Hex(expected) + ", read " +
             Hex(actual));
  }
  const std::string expected_text = ExpectedText(expected, separator);
  if (printed != expected_text) {
    Fail("printed text is not in the expected form", printed, separator,
         std::string("printed from ") + value_text + ", expected \"" + Escaped(expected_text) +
             "\"");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  double value = 0;
  const bool has_value = size >= sizeof value;
  if (has_value) std::memcpy(&value, data, sizeof value);
  for (const DecimalSeparator separator : kSeparators) {
    // A value read from text, as a calculator keeps it, is printed too: texts near a half in
    // the fifth digit ("1228.5", "0.00011595") reach the rounding that random bytes rarely do.
    const std::optional<long double> read = CheckReading(text, separator);
    if (read && std::fabs(*read) <= DBL_MAX) CheckPrinting(static_cast<double>(*read), separator);
    if (has_value) CheckPrinting(value, separator);
  }
  return 0;
}
