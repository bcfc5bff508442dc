// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "number_text.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "big_integer.h"
#include "errors.h"

namespace madvik {

namespace {

using detail::BigInteger;
using detail::DivideToSmallQuotient;
using detail::RemainderClass;
using detail::SmallQuotient;

// ---------------------------------------------------------------------------------------------
// Reading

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

class TextScanner {
 public:
  explicit TextScanner(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ == text_.size(); }
  bool Take(char c) {
    if (AtEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  bool Take(std::string_view sequence) {
    if (text_.substr(pos_, sequence.size()) != sequence) return false;
    pos_ += sequence.size();
    return true;
  }
  void SkipSpaces() {
    while (Take(' ')) {
    }
  }
  std::string_view TakeDigits() {
    const std::size_t start = pos_;
    while (!AtEnd() && IsDigit(text_[pos_])) ++pos_;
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
  bool negative = false;
  if (!scanner.Take('+')) negative = scanner.Take('-');
  int value = 0;
  while (value < kExponentDigitBound && scanner.PeekDigit()) {
    value = value * 10 + scanner.TakeDigitValue();
  }
  return negative ? -value : value;
}

bool ScanNumberSyntax(std::string_view text, std::string_view separator, NumberSyntax& syntax) {
  TextScanner scanner(text);
  scanner.SkipSpaces();
  if (!scanner.Take('+')) syntax.negative = scanner.Take('-');
  syntax.integer_digits = scanner.TakeDigits();
  const bool has_separator = scanner.Take(separator);
  if (has_separator) syntax.fraction_digits = scanner.TakeDigits();
  if (syntax.integer_digits.empty() && !has_separator) return false;
  if (scanner.Take('E') || scanner.Take('e')) syntax.exponent = ScanExponent(scanner);
  scanner.SkipSpaces();
  return scanner.AtEnd();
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

// False when every digit is zero.
bool FindSignificantDigits(const NumberSyntax& syntax, SignificantDigits& result) {
  const DigitRun run(syntax.integer_digits, syntax.fraction_digits);
  std::size_t first = 0;
  while (first < run.size() && run[first] == '0') ++first;
  if (first == run.size()) return false;
  std::size_t end = run.size();
  while (run[end - 1] == '0') --end;

  result.leading_exponent = static_cast<std::int64_t>(syntax.integer_digits.size()) - 1 -
                            static_cast<std::int64_t>(first) + syntax.exponent;
  const std::size_t kept = std::min(end - first, kSignificantDigitLimit);
  result.digits.reserve(kept + 1);
  for (std::size_t i = first; i < first + kept; ++i) result.digits.push_back(run[i]);
  // The run ends in a non-zero digit, so a cut-off tail is never all zeros.
  if (first + kept < end) result.digits.push_back('1');
  return true;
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
// every everyday field text.
bool TryFastConversion(const NumberSyntax& syntax, Extended& value) {
  const std::size_t count = syntax.integer_digits.size() + syntax.fraction_digits.size();
  if (count > kFastPathDigitLimit) return false;
  const std::int64_t scale =
      syntax.exponent - static_cast<std::int64_t>(syntax.fraction_digits.size());
  if (scale < -kExactPowerOfTenLimit || scale > kExactPowerOfTenLimit) return false;
  const std::uint64_t integer =
      WithDigitsAppended(WithDigitsAppended(0, syntax.integer_digits), syntax.fraction_digits);
  const Extended power = kExactPowersOfTen[static_cast<std::size_t>(scale < 0 ? -scale : scale)];
  const auto digits = static_cast<Extended>(integer);
  value = scale < 0 ? digits / power : digits * power;
  return true;
}

// floor(numerator x 2^shift / divisor), the shift applied to whichever side keeps it whole.
SmallQuotient QuotientScaledBy(BigInteger numerator, BigInteger divisor, std::int64_t shift) {
  if (shift >= 0) {
    numerator.ShiftLeft(static_cast<std::size_t>(shift));
  } else {
    divisor.ShiftLeft(static_cast<std::size_t>(-shift));
  }
  return DivideToSmallQuotient(numerator, divisor);
}

bool RoundsUp(const SmallQuotient& q) {
  return q.remainder == RemainderClass::kAboveHalf ||
         (q.remainder == RemainderClass::kHalf && (q.quotient & 1U) != 0);
}

// The exact path: the digits as a big integer over or times a power of ten, divided out to a
// 64-bit significand and rounded to nearest, ties to even. False when the value exceeds the range.
bool ConvertExactly(const SignificantDigits& significant, Extended& value) {
  BigInteger numerator = BigInteger::FromDigits(significant.digits);
  BigInteger divisor(1);
  const std::int64_t scale =
      significant.leading_exponent - (static_cast<std::int64_t>(significant.digits.size()) - 1);
  if (scale >= 0) {
    numerator.MultiplyByPowerOfTen(static_cast<unsigned>(scale));
  } else {
    divisor.MultiplyByPowerOfTen(static_cast<unsigned>(-scale));
  }

  // Scale so the quotient lands in (2^62, 2^64); one more bit if it came out below 2^63.
  std::int64_t shift = kSignificandBits - 1 - static_cast<std::int64_t>(numerator.BitLength()) +
                       static_cast<std::int64_t>(divisor.BitLength());
  shift = std::min<std::int64_t>(shift, -kSmallestUnitExponent);
  SmallQuotient q = QuotientScaledBy(numerator, divisor, shift);
  if (q.quotient < (std::uint64_t{1} << 63) && shift < -kSmallestUnitExponent) {
    ++shift;
    q = QuotientScaledBy(numerator, divisor, shift);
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
  if (unit_exponent + kSignificandBits - 1 > kLargestLeadingBitExponent) return false;
  value = MakeExtended(significand, unit_exponent);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Printing

constexpr int kPrintedDigits = 4;
constexpr int kWorkingDigits = 18;
constexpr std::uint64_t kWorkingLow = 100000000000000000ULL;    // 10^17
constexpr std::uint64_t kWorkingHigh = 1000000000000000000ULL;  // 10^18
constexpr std::uint64_t kDropToPrinted = 100000000000000ULL;    // 10^14

struct DecimalDigits {
  std::uint64_t digits = 0;  // exactly kWorkingDigits of them
  int leading_exponent = 0;  // decimal exponent of the first digit
};

struct BinaryParts {
  std::uint64_t significand = 0;
  int exponent = 0;  // value = significand x 2^exponent
};

BinaryParts Decompose(double magnitude) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const auto biased = static_cast<int>(bits >> 52);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0) return {fraction, -1074};
  return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

#if defined(__SIZEOF_INT128__)
__extension__ using Wide = unsigned __int128;

constexpr int kWidePowerOfTenLimit = 38;

Wide WidePowerOfTen(int exponent) {
  Wide power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

SmallQuotient WideQuotient(Wide numerator, Wide divisor) {
  const Wide quotient = numerator / divisor;
  const Wide twice_remainder = (numerator % divisor) * 2;
  SmallQuotient q{static_cast<std::uint64_t>(quotient), RemainderClass::kZero};
  if (twice_remainder == 0) return q;
  q.remainder = twice_remainder < divisor    ? RemainderClass::kBelowHalf
                : twice_remainder == divisor ? RemainderClass::kHalf
                                             : RemainderClass::kAboveHalf;
  return q;
}

// round(m x 2^e x 10^p) in 128-bit arithmetic, when every intermediate fits.
bool TryWideScaledValue(BinaryParts parts, int p, SmallQuotient& q) {
  const auto significand_bits = static_cast<int>(std::bit_width(parts.significand));
  if (p >= 0) {
    // Up to 10^22 times a 53-bit significand stays below 2^127.
    if (p > 22) return false;
    const Wide scaled = Wide{parts.significand} * WidePowerOfTen(p);
    if (parts.exponent >= 0) {
      if (parts.exponent + significand_bits + 74 > 127) return false;
      q = {static_cast<std::uint64_t>(scaled << parts.exponent), RemainderClass::kZero};
      return true;
    }
    if (-parts.exponent > 126) return false;
    return q = WideQuotient(scaled, Wide{1} << -parts.exponent), true;
  }
  if (-p > kWidePowerOfTenLimit || parts.exponent < 0 || parts.exponent + significand_bits > 127) {
    return false;
  }
  q = WideQuotient(Wide{parts.significand} << parts.exponent, WidePowerOfTen(-p));
  return true;
}
#else
bool TryWideScaledValue(BinaryParts, int, SmallQuotient&) {
  return false;
}
#endif

// round(m x 2^e x 10^p) exactly, whatever the sizes.
SmallQuotient BigScaledValue(BinaryParts parts, int p) {
  BigInteger numerator(parts.significand);
  BigInteger divisor(1);
  if (parts.exponent >= 0) {
    numerator.ShiftLeft(static_cast<std::size_t>(parts.exponent));
  } else {
    divisor.ShiftLeft(static_cast<std::size_t>(-parts.exponent));
  }
  if (p >= 0) {
    numerator.MultiplyByPowerOfTen(static_cast<unsigned>(p));
  } else {
    divisor.MultiplyByPowerOfTen(static_cast<unsigned>(-p));
  }
  return DivideToSmallQuotient(numerator, divisor);
}

std::uint64_t RoundedScaledValue(BinaryParts parts, int p) {
  SmallQuotient q;
  if (!TryWideScaledValue(parts, p, q)) q = BigScaledValue(parts, p);
  return q.quotient + (RoundsUp(q) ? 1 : 0);
}

// The magnitude to 18 significant digits, rounded exactly to nearest (ties to even).
DecimalDigits WorkingDigits(double magnitude) {
  const BinaryParts parts = Decompose(magnitude);
  // log10(2) ~ 0.30103; the estimate of the leading exponent is at most one off.
  const int binary_leading =
      static_cast<int>(std::bit_width(parts.significand)) - 1 + parts.exponent;
  int leading = static_cast<int>(std::floor(binary_leading * 0.30102999566398120));
  for (;;) {
    const std::uint64_t digits = RoundedScaledValue(parts, kWorkingDigits - 1 - leading);
    if (digits >= kWorkingHigh) {
      ++leading;
    } else if (digits < kWorkingLow) {
      --leading;
    } else {
      return {digits, leading};
    }
  }
}

// The printed digits without trailing zeros, and e of the value written as 0.d1d2d3d4 x 10^e.
struct PrintedDigits {
  char digits[kPrintedDigits] = {};
  int count = 0;
  int exponent = 0;
};

PrintedDigits RoundToPrinted(DecimalDigits working) {
  std::uint64_t kept = working.digits / kDropToPrinted;
  // Half rounds up in magnitude.
  if (working.digits % kDropToPrinted >= kDropToPrinted / 2) ++kept;
  int exponent = working.leading_exponent + 1;
  if (kept == 10000) {
    kept = 1000;
    ++exponent;
  }
  while (kept % 10 == 0) kept /= 10;
  PrintedDigits printed;
  printed.exponent = exponent;
  char reversed[kPrintedDigits];
  while (kept != 0) {
    reversed[printed.count++] = static_cast<char>('0' + kept % 10);
    kept /= 10;
  }
  for (int i = 0; i < printed.count; ++i) printed.digits[i] = reversed[printed.count - 1 - i];
  return printed;
}

void AppendFixed(const PrintedDigits& printed, std::string_view separator, std::string& out) {
  const std::string_view digits(printed.digits, static_cast<std::size_t>(printed.count));
  if (printed.exponent <= 0) {
    out += '0';
    out += separator;
    out.append(static_cast<std::size_t>(-printed.exponent), '0');
    out += digits;
    return;
  }
  const auto whole = static_cast<std::size_t>(printed.exponent);
  if (digits.size() <= whole) {
    out += digits;
    out.append(whole - digits.size(), '0');
    return;
  }
  out += digits.substr(0, whole);
  out += separator;
  out += digits.substr(whole);
}

void AppendScientific(const PrintedDigits& printed, std::string_view separator, std::string& out) {
  out += printed.digits[0];
  if (printed.count > 1) {
    out += separator;
    out.append(printed.digits + 1, static_cast<std::size_t>(printed.count - 1));
  }
  out += 'E';
  out += std::to_string(printed.exponent - 1);
}

}  // namespace

DecimalSeparator DecimalSeparator::FromUtf8(std::string_view text) {
  if (text.empty()) return Period();
  const auto lead = static_cast<unsigned char>(text[0]);
  int length = 0;
  char32_t code_point = 0;
  if (lead < 0x80) {
    return DecimalSeparator(lead);
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    code_point = lead & 0x1FU;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    code_point = lead & 0x0FU;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    code_point = lead & 0x07U;
  } else {
    return Period();
  }
  if (text.size() < static_cast<std::size_t>(length)) return Period();
  for (int i = 1; i < length; ++i) {
    const auto continuation = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
    if ((continuation & 0xC0) != 0x80) return Period();
    code_point = (code_point << 6) | (continuation & 0x3FU);
  }
  static constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code_point < kSmallestOfLength[length]) return Period();  // overlong form
  return DecimalSeparator(code_point);
}

Extended ParseNumberText(std::string_view text, DecimalSeparator separator) {
  NumberSyntax syntax;
  if (!ScanNumberSyntax(text, separator.Utf8(), syntax)) throw EConvertError(std::string(text));

  Extended magnitude = 0;
  if (!TryFastConversion(syntax, magnitude)) {
    SignificantDigits significant;
    if (FindSignificantDigits(syntax, significant) &&
        significant.leading_exponent >= kZeroBelowDecimalExponent &&
        (significant.leading_exponent > kLargestDecimalExponent ||
         !ConvertExactly(significant, magnitude))) {
      throw EConvertError(std::string(text));
    }
  }
  return syntax.negative ? -magnitude : magnitude;
}

std::string FormatResultNumber(double value, DecimalSeparator separator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";

  std::string out;
  if (value < 0) out += '-';
  const PrintedDigits printed = RoundToPrinted(WorkingDigits(std::fabs(value)));
  if (printed.exponent >= -3 && printed.exponent <= 4) {
    AppendFixed(printed, separator.Utf8(), out);
  } else {
    AppendScientific(printed, separator.Utf8(), out);
  }
  return out;
}

std::string ResultLine(std::string_view prefix, double value, std::string_view suffix,
                       DecimalSeparator separator) {
  std::string line(prefix);
  line += FormatResultNumber(value, separator);
  line += suffix;
  return line;
}

}  // namespace madvik
