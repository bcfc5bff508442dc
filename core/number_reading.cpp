// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "number_reading.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "big_integer.h"
#include "errors.h"

namespace madvik {

namespace {

using detail::BigFraction;
using detail::BigInteger;
using detail::SmallQuotient;

// An exponent is read digit by digit while it stays below this bound.
constexpr int kExponentDigitBound = 500;

// Extended numbers reach about 1.19e4932 and, as subnormals, down to about 3.6e-4951.
constexpr std::int64_t kLargestDecimalExponent = 4932;
constexpr std::int64_t kZeroBelowDecimalExponent = -4952;

// Halfway points between neighbouring extended numbers have at most about 11,515 significant
// decimal digits, so digits beyond this many only matter through whether any of them is non-zero.
constexpr std::size_t kSignificantDigitLimit = 12000;

// Smallest binary exponent of an extended number's unit in the last place (the subnormal unit).
constexpr int kSmallestUnitExponent = -16445;
constexpr int kLargestLeadingBitExponent = 16383;
constexpr int kSignificandBits = 64;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The pieces of an accepted text; the digits are views into it.
struct NumberSyntax {
  bool negative = false;
  std::string_view integer_digits;
  std::string_view fraction_digits;
  int exponent = 0;
};

// Reads a text from the left. Every Take moves past what it took and says what that was.
class TextScanner {
 public:
  explicit TextScanner(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ == text_.size(); }

  // The next character when it is one of these, else nothing (and nothing is taken).
  std::optional<char> TakeOneOf(std::string_view characters) {
    if (AtEnd()) return std::nullopt;
    const char next = text_[pos_];
    for (const char c : characters) {
      if (c == next) {
        ++pos_;
        return next;
      }
    }
    return std::nullopt;
  }
  // Whether the text goes on with this sequence; if so it is taken.
  bool Take(std::string_view sequence) {
    if (text_.substr(pos_, sequence.size()) != sequence) return false;
    pos_ += sequence.size();
    return true;
  }
  void SkipSpaces() {
    while (!AtEnd() && text_[pos_] == ' ') ++pos_;
  }
  std::string_view TakeDigits() {
    const std::size_t start = pos_;
    while (PeekDigit()) ++pos_;
    return text_.substr(start, pos_ - start);
  }
  bool PeekDigit() const { return !AtEnd() && IsDigit(text_[pos_]); }
  int TakeDigitValue() { return text_[pos_++] - '0'; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The exponent after "E" or "e": digits are taken while the value so far is below the bound, so
// at most one digit takes it past the bound and any digit after that is left for the caller to
// refuse.
int ScanExponent(TextScanner& scanner) {
  const std::optional<char> sign = scanner.TakeOneOf("+-");
  int value = 0;
  while (value < kExponentDigitBound && scanner.PeekDigit()) {
    value = value * 10 + scanner.TakeDigitValue();
  }
  return sign == '-' ? -value : value;
}

// The pieces of the text when it is a number, read as the field's rules say.
std::optional<NumberSyntax> ScanNumberSyntax(std::string_view text, std::string_view separator) {
  TextScanner scanner(text);
  NumberSyntax syntax;
  scanner.SkipSpaces();
  const std::optional<char> sign = scanner.TakeOneOf("+-");
  syntax.negative = sign == '-';
  syntax.integer_digits = scanner.TakeDigits();
  const bool has_separator = scanner.Take(separator);
  if (has_separator) syntax.fraction_digits = scanner.TakeDigits();
  if (syntax.integer_digits.empty() && !has_separator) return std::nullopt;
  const bool has_exponent = scanner.TakeOneOf("Ee").has_value();
  if (has_exponent) syntax.exponent = ScanExponent(scanner);
  scanner.SkipSpaces();
  if (!scanner.AtEnd()) return std::nullopt;
  return syntax;
}

// The significant digits of a number: no leading zeros, no trailing zeros, at most
// kSignificantDigitLimit of them, with a final "1" standing in for any non-zero digits cut off.
// value = 0.digits x 10^(leading_exponent + 1).
struct SignificantDigits {
  std::string digits;
  std::int64_t leading_exponent = 0;  // decimal exponent of the first digit
};

class DigitRun {
 public:
  DigitRun(std::string_view first, std::string_view second) : first_(first), second_(second) {}
  std::size_t size() const { return first_.size() + second_.size(); }
  char operator[](std::size_t i) const {
    return i < first_.size() ? first_[i] : second_[i - first_.size()];
  }

 private:
  std::string_view first_;
  std::string_view second_;
};

// Nothing when every digit is zero.
std::optional<SignificantDigits> FindSignificantDigits(const NumberSyntax& syntax) {
  const DigitRun run(syntax.integer_digits, syntax.fraction_digits);
  std::size_t first = 0;
  while (first < run.size() && run[first] == '0') ++first;
  if (first == run.size()) return std::nullopt;
  std::size_t end = run.size();
  while (run[end - 1] == '0') --end;

  SignificantDigits result;
  result.leading_exponent = static_cast<std::int64_t>(syntax.integer_digits.size()) - 1 -
                            static_cast<std::int64_t>(first) + syntax.exponent;
  const std::size_t kept = std::min(end - first, kSignificantDigitLimit);
  result.digits.reserve(kept + 1);
  for (std::size_t i = first; i < first + kept; ++i) result.digits.push_back(run[i]);
  // The run ends in a non-zero digit, so a cut-off tail is never all zeros.
  if (first + kept < end) result.digits.push_back('1');
  return result;
}

// Powers of ten that extended numbers hold exactly: 5^27 < 2^64.
constexpr int kExactPowerOfTenLimit = 27;
constexpr int kFastPathDigitLimit = 19;

// Constant-initialised for the hardware type; the software type builds it before main.
const std::array<Extended, kExactPowerOfTenLimit + 1> kExactPowersOfTen = [] {
  std::array<Extended, kExactPowerOfTenLimit + 1> table{};
  table[0] = 1;
  for (std::size_t i = 1; i < table.size(); ++i) table[i] = table[i - 1] * 10;
  return table;
}();

// 17 with "5" appended is 175: the digits read as the continuation of an integer.
std::uint64_t WithDigitsAppended(std::uint64_t integer, std::string_view digits) {
  for (const char digit : digits) integer = integer * 10 + static_cast<std::uint64_t>(digit - '0');
  return integer;
}

// Up to 19 digits fit an unsigned 64-bit integer and so an extended number exactly; one
// multiplication or division by an exact power of ten then rounds once, correctly. This covers
// every everyday field text; nothing when the text is beyond it.
std::optional<Extended> TryFastConversion(const NumberSyntax& syntax) {
  const std::size_t count = syntax.integer_digits.size() + syntax.fraction_digits.size();
  if (count > kFastPathDigitLimit) return std::nullopt;
  const std::int64_t scale =
      syntax.exponent - static_cast<std::int64_t>(syntax.fraction_digits.size());
  if (scale < -kExactPowerOfTenLimit || scale > kExactPowerOfTenLimit) return std::nullopt;
  const std::uint64_t integer =
      WithDigitsAppended(WithDigitsAppended(0, syntax.integer_digits), syntax.fraction_digits);
  const Extended power = kExactPowersOfTen[static_cast<std::size_t>(scale < 0 ? -scale : scale)];
  const auto digits = static_cast<Extended>(integer);
  return scale < 0 ? digits / power : digits * power;
}

// floor and remainder class of value x 2^shift.
SmallQuotient QuotientScaledBy(BigFraction value, std::int64_t shift) {
  value.ScaleByPowerOfTwo(shift);
  return value.Quotient();
}

// The exact path: the digits as a big integer over or times a power of ten, divided out to a
// 64-bit significand and rounded to nearest, ties to even. Nothing when the value exceeds the
// range.
std::optional<Extended> ConvertExactly(const SignificantDigits& significant) {
  BigFraction value(BigInteger::FromDigits(significant.digits), BigInteger(1));
  value.ScaleByPowerOfTen(significant.leading_exponent -
                          (static_cast<std::int64_t>(significant.digits.size()) - 1));

  // Scale so the quotient lands in (2^62, 2^64); one more bit if it came out below 2^63.
  std::int64_t shift = kSignificandBits - 1 - value.BitLengthDifference();
  shift = std::min<std::int64_t>(shift, -kSmallestUnitExponent);
  SmallQuotient q = QuotientScaledBy(value, shift);
  if (q.quotient < (std::uint64_t{1} << 63) && shift < -kSmallestUnitExponent) {
    ++shift;
    q = QuotientScaledBy(value, shift);
  }

  std::uint64_t significand = q.quotient;
  auto unit_exponent = static_cast<int>(-shift);
  if (RoundsUp(q)) {
    ++significand;
    if (significand == 0) {  // carried out of 64 bits
      significand = std::uint64_t{1} << 63;
      ++unit_exponent;
    }
  }
  if (unit_exponent + kSignificandBits - 1 > kLargestLeadingBitExponent) return std::nullopt;
  return MakeExtended(significand, unit_exponent);
}

// The value of an accepted text without its sign when the fast path cannot take it; nothing
// when it overflows the extended range.
std::optional<Extended> ExactMagnitude(const NumberSyntax& syntax) {
  const std::optional<SignificantDigits> significant = FindSignificantDigits(syntax);
  if (!significant || significant->leading_exponent < kZeroBelowDecimalExponent) {
    return Extended(0);
  }
  if (significant->leading_exponent > kLargestDecimalExponent) return std::nullopt;
  return ConvertExactly(*significant);
}

Extended WithSign(const NumberSyntax& syntax, const Extended& magnitude) {
  return syntax.negative ? -magnitude : magnitude;
}

}  // namespace

Extended ParseNumberText(std::string_view text, DecimalSeparator separator) {
  const std::optional<NumberSyntax> syntax = ScanNumberSyntax(text, separator.Utf8());
  if (!syntax) throw EConvertError(std::string(text));
  // Everyday texts take the fast path; the exact one is for long or extreme texts.
  const std::optional<Extended> fast = TryFastConversion(*syntax);
  if (fast) return WithSign(*syntax, *fast);
  const std::optional<Extended> exact = ExactMagnitude(*syntax);
  if (!exact) throw EConvertError(std::string(text));
  return WithSign(*syntax, *exact);
}

}  // namespace madvik
