// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "number_printing.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "big_integer.h"
#include "bit_cast.h"

namespace madvik {

namespace {

using detail::BigFraction;
using detail::BigInteger;
using detail::RemainderClass;
using detail::SmallQuotient;

// Turns a double into at most four significant digits of text. The magnitude is split into an
// integer significand and a power of two, scaled by a power of ten to an 18-digit integer, cut to
// four digits, and written in fixed or scientific form. Scaling is exact on both of its routes,
// 128-bit arithmetic where the numbers fit and big integers elsewhere, so the route taken never
// changes the digits. FormatResultNumber must deal with zero, infinities and NaN first, because
// the digit steps assume a finite, non-zero magnitude.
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

// Expects a cleared sign bit, which would otherwise land in the biased exponent. A normal number
// gets its implicit leading bit back: 1.0 gives 2^52 and exponent -52. A biased exponent of 0
// marks a subnormal, which has no such bit.
BinaryParts Decompose(double magnitude) {
  const auto bits = BitCast<std::uint64_t>(magnitude);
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

// Doubling the remainder to compare it with half the divisor cannot overflow, as the callers'
// divisors stay at or below 2^126 or 10^38, both under 2^127.
SmallQuotient WideQuotient(Wide numerator, Wide divisor) {
  const Wide remainder = numerator % divisor;
  return {static_cast<std::uint64_t>(numerator / divisor),
          detail::ClassifyRemainder(remainder == 0, remainder * 2 <=> divisor)};
}

// round(m x 2^e x 10^p) in 128-bit arithmetic, when every intermediate fits; nothing otherwise.
std::optional<SmallQuotient> TryWideScaledValue(BinaryParts parts, int p) {
  const auto significand_bits = static_cast<int>(std::bit_width(parts.significand));
  if (p >= 0) {
    // Up to 10^22 times a 53-bit significand stays below 2^127.
    if (p > 22) return std::nullopt;
    const Wide scaled = Wide{parts.significand} * WidePowerOfTen(p);
    if (parts.exponent >= 0) {
      // 74 is the bit length of 10^22, the largest power allowed here, so the test holds for every
      // smaller p too. The shifted product is an integer, hence the zero remainder.
      if (parts.exponent + significand_bits + 74 > 127) return std::nullopt;
      return SmallQuotient{static_cast<std::uint64_t>(scaled << parts.exponent),
                           RemainderClass::kZero};
    }
    if (-parts.exponent > 126) return std::nullopt;
    return WideQuotient(scaled, Wide{1} << -parts.exponent);
  }
  if (-p > kWidePowerOfTenLimit || parts.exponent < 0 || parts.exponent + significand_bits > 127) {
    return std::nullopt;
  }
  return WideQuotient(Wide{parts.significand} << parts.exponent, WidePowerOfTen(-p));
}
#else
std::optional<SmallQuotient> TryWideScaledValue(BinaryParts, int) {
  return std::nullopt;
}
#endif

// round(m x 2^e x 10^p) exactly, whatever the sizes.
SmallQuotient BigScaledValue(BinaryParts parts, int p) {
  BigFraction value(BigInteger(parts.significand), BigInteger(1));
  value.ScaleByPowerOfTwo(parts.exponent);
  value.ScaleByPowerOfTen(p);
  return value.Quotient();
}

// Rounding up may carry the result to exactly 10^18, one digit too many; the loop in WorkingDigits
// catches that.
std::uint64_t RoundedScaledValue(BinaryParts parts, int p) {
  const std::optional<SmallQuotient> wide = TryWideScaledValue(parts, p);
  const SmallQuotient q = wide ? *wide : BigScaledValue(parts, p);
  return q.quotient + (RoundsUp(q) ? 1 : 0);
}

// The magnitude to 18 significant digits, rounded exactly to nearest (ties to even).
DecimalDigits WorkingDigits(double magnitude) {
  const BinaryParts parts = Decompose(magnitude);
  // log10(2) ~ 0.30103; the estimate of the leading exponent is at most one off.
  const int binary_leading =
      static_cast<int>(std::bit_width(parts.significand)) - 1 + parts.exponent;
  // For 10 the top bit is 2^3, so the estimate is floor(0.903) = 0. Scaling by 10^17 then gives
  // 10^18, which is too large, and the second pass with leading 1 gives 10^17. A zero significand
  // would never leave the loop.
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
  // 9999.5 keeps 9999, rounds to 10000 and becomes 1000 with the exponent raised from 4 to 5, so
  // it prints as "1E4".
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
    // 0.05 is held as 0.5 x 10^-1, so one zero goes between the separator and the 5.
    out.append(static_cast<std::size_t>(-printed.exponent), '0');
    out += digits;
    return;
  }
  const auto whole = static_cast<std::size_t>(printed.exponent);
  if (digits.size() <= whole) {
    out += digits;
    // Puts back the zeros RoundToPrinted stripped: 1200 arrives as "12" with exponent 4.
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
  // The stored form is 0.d1d2d3d4, so moving the point behind the first digit lowers the exponent
  // by one.
  out += std::to_string(printed.exponent - 1);
}

}  // namespace

std::string FormatResultNumber(double value, DecimalSeparator separator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // Also catches -0.0, which compares equal to 0 and so prints without a minus.
  if (value == 0) return "0";

  std::string out;
  if (value < 0) out += '-';
  const PrintedDigits printed = RoundToPrinted(WorkingDigits(std::fabs(value)));
  // Tested after rounding: 0.000099996 rounds up to 0.0001, reaches exponent -3 and prints in
  // fixed form.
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
