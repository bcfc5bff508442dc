// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Prints what the core makes of the inputs of its test tables and of a few thousand seeded random
// inputs, with the comma, the period and the Arabic separator: every result line, every error
// message, every value read as its exact bits, and what Go writes and says in its error box. The program promises the same lines on every
// platform, so the outputs of every build (Linux, Windows, WebAssembly) must be the same bytes;
// scripts/test compares them.
//
//   madvik_print_lines OUTPUT_FILE
//
// The output is written as bytes (never through a text-mode stream, which would turn "\n" into
// "\r\n" on Windows) and uses no printf, whose formats differ between C libraries.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bit_cast.h"
#include "energy.h"
#include "energy_rows.h"
#include "errors.h"
#include "extended.h"
#include "extended_long_double.h"
#include "go.h"
#include "number_text.h"
#include "number_text_rows.h"
#include "proportion_rows.h"
#include "proportions.h"
#include "separator_patterns.h"

namespace {

namespace test_support = madvik::test_support;
using madvik::DecimalSeparator;
using madvik::test_support::kSeparators;
using madvik::test_support::WithSeparator;

// ---------------------------------------------------------------------------------------------
// Inputs: the rows of the core's tables, and a few texts more

// Reads the tables check one at a time, or not at all: exact halves between two extended numbers,
// the bounds of storing as a double, and fifth digits of 5 once read.
const char* const kFurtherTexts[] = {
    "18446744073709551617",
    "9999999999999999999#5",
    "1844674407370955161#7000000000000000000000000000001E1",
    "1E-400",
    "1E400",
    "58#565",
    "0#00011595",
    "1228#5",
    "9999#5",
};

// ---------------------------------------------------------------------------------------------
// Seeded random inputs. mt19937_64 is fully specified by the standard and only its raw output is
// used (distributions may differ between standard libraries), so every build draws the same.

class RandomInputs {
 public:
  std::uint64_t Bits() { return engine_(); }
  unsigned Below(unsigned bound) { return static_cast<unsigned>(engine_() % bound); }

  std::string Digits(unsigned count) {
    std::string digits;
    for (unsigned i = 0; i < count; ++i) digits += static_cast<char>('0' + Below(10));
    return digits;
  }

  // Mostly well-formed numbers, now and then a stray character, with exponents across the
  // double range and beyond.
  std::string NumberPattern() {
    std::string pattern;
    if (Below(4) == 0) pattern += Below(2) ? "-" : "+";
    pattern += Digits(Below(22));
    if (Below(2) == 0) pattern += "#" + Digits(Below(22));
    if (Below(3) == 0) {
      pattern += Below(2) ? "E" : "e";
      if (Below(2) == 0) pattern += Below(2) ? "-" : "+";
      pattern += std::to_string(Below(Below(4) == 0 ? 5200 : 40));
    }
    if (Below(40) == 0) {
      // Drawn one after the other: the order in which arguments are evaluated is the compiler's.
      const unsigned position = Below(static_cast<unsigned>(pattern.size()) + 1);
      const char stray = "x #"[Below(3)];
      pattern.insert(position, 1, stray);
    }
    return pattern;
  }

  // A body measure: a few digits with up to two decimals, sometimes with an exponent.
  std::string MeasurePattern() {
    std::string pattern = std::to_string(Below(Below(8) == 0 ? 100000 : 400));
    if (Below(2) == 0) pattern += "#" + Digits(1 + Below(2));
    if (Below(20) == 0) pattern += "E" + std::to_string(static_cast<int>(Below(640)) - 320);
    if (Below(30) == 0) pattern = "-" + pattern;
    return pattern;
  }

  double AnyDouble() { return madvik::BitCast<double>(Bits()); }

 private:
  std::mt19937_64 engine_{20261222};
};

// ---------------------------------------------------------------------------------------------
// Output

char HexDigit(unsigned value) {
  return "0123456789abcdef"[value & 0xF];
}

std::string Hex(std::uint64_t value) {
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4)
    text[static_cast<std::size_t>(i)] = HexDigit(static_cast<unsigned>(value));
  return text;
}

// An extended value exactly: sign, the 64 significand bits and the power of two of the last one.
// The software extended type has no subnormal numbers and keeps those values as zero, so they
// print as a zero of their sign; nothing a double can keep lies that low.
std::string ExactBits(const madvik::Extended& value) {
  long double wide = madvik::test_support::ToLongDouble(value);
  if (std::fabs(wide) < madvik::test_support::kExtendedMin)
    wide = std::signbit(wide) ? -0.0L : 0.0L;
  const std::string sign = std::signbit(wide) ? "-" : "+";
  if (std::isnan(wide)) return "nan";
  if (std::isinf(wide)) return sign + "inf";
  if (wide == 0) return sign + "0";
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(wide), &exponent);
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  return sign + Hex(significand) + "p" + std::to_string(exponent - 64);
}

class Lines {
 public:
  void Add(const std::string& line) {
    text_ += line;
    text_ += '\n';
  }
  // The message of a failure, as the error box would quote it.
  void AddFailure(const madvik::Exception& error) { Add(std::string("! ") + error.Message()); }

  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

void PrintReading(Lines& lines, const std::string& text, DecimalSeparator separator) {
  lines.Add("read \"" + text + "\"");
  try {
    const madvik::Extended value = madvik::ParseNumberText(text, separator);
    lines.Add("= " + ExactBits(value));
    const double stored = madvik::StoreValue(value);
    lines.Add("stored " + Hex(madvik::BitCast<std::uint64_t>(stored)) + " printed " +
              madvik::FormatResultNumber(stored, separator));
  } catch (const madvik::Exception& error) {
    lines.AddFailure(error);
  }
}

void PrintPrinting(Lines& lines, double value, DecimalSeparator separator) {
  lines.Add("print " + Hex(madvik::BitCast<std::uint64_t>(value)) + " " +
            madvik::FormatResultNumber(value, separator));
}

void PrintProportions(Lines& lines, const std::string& wrist, DecimalSeparator separator) {
  lines.Add("proportions \"" + wrist + "\"");
  try {
    for (const std::string& line : madvik::CalculateProportions(wrist, separator)) lines.Add(line);
  } catch (const madvik::Exception& error) {
    lines.AddFailure(error);
  }
}

void PrintEnergy(Lines& lines, const std::array<std::string, 4>& fields,
                 DecimalSeparator separator) {
  lines.Add("energy \"" + fields[0] + "\" \"" + fields[1] + "\" \"" + fields[2] + "\" \"" +
            fields[3] + "\"");
  const madvik::EnergyResult result =
      madvik::CalculateEnergy({fields[0], fields[1], fields[2], fields[3]}, separator);
  for (const auto& line : result.lines) {
    if (line) lines.Add(*line);
  }
  if (result.error) lines.AddFailure(*result.error);
}

void PrintEnergy(Lines& lines, const test_support::EnergyFields& patterns,
                 DecimalSeparator separator) {
  PrintEnergy(
      lines,
      {WithSeparator(patterns.weight, separator), WithSeparator(patterns.factor, separator),
       WithSeparator(patterns.coefficient, separator), WithSeparator(patterns.offset, separator)},
      separator);
}

// The Go command as a front end runs it: each line it writes, "-" where it did not reach one, and
// the text of its error box.
void PrintGo(Lines& lines, const madvik::GoTexts& texts, DecimalSeparator separator) {
  lines.Add("go \"" + texts.wrist + "\" \"" + texts.weight + "\" \"" + texts.factor + "\" \"" +
            texts.coefficient + "\" \"" + texts.offset + "\"");
  const madvik::GoResult result = madvik::Go(texts, separator);
  for (const auto& line : result.lines) lines.Add(line ? *line : "-");
  lines.Add("box \"" + result.box_text + "\"");
}

// A Go with the wrist and energy fields of the table rows, the patterns' separator filled in.
void PrintGo(Lines& lines, const char* wrist, const test_support::EnergyFields& energy,
             DecimalSeparator separator) {
  PrintGo(lines,
          {WithSeparator(wrist, separator), WithSeparator(energy.weight, separator),
           WithSeparator(energy.factor, separator), WithSeparator(energy.coefficient, separator),
           WithSeparator(energy.offset, separator)},
          separator);
}

void PrintTables(Lines& lines, DecimalSeparator separator) {
  for (const auto& row : test_support::kParseCases) {
    PrintReading(lines, WithSeparator(row.pattern, separator), separator);
  }
  for (const char* text : kFurtherTexts) {
    PrintReading(lines, WithSeparator(text, separator), separator);
  }
  for (const auto& row : test_support::kFormatCases) PrintPrinting(lines, row.value, separator);
  for (const auto& row : test_support::kProportionCases) {
    PrintProportions(lines, WithSeparator(row.wrist_text, separator), separator);
  }
  for (const auto& row : test_support::kProportionFailureCases) {
    PrintProportions(lines, WithSeparator(row.wrist_text, separator), separator);
  }
  for (const auto& row : test_support::kEnergyCases) PrintEnergy(lines, row.fields, separator);
  for (const auto& row : test_support::kEnergyFailureCases) {
    PrintEnergy(lines, row.fields, separator);
  }
  const test_support::EnergyFields everyday = test_support::kEnergyCases[0].fields;
  for (const auto& row : test_support::kProportionFailureCases) {
    PrintGo(lines, row.wrist_text, everyday, separator);
  }
  for (const auto& row : test_support::kEnergyFailureCases) {
    PrintGo(lines, "17", row.fields, separator);
  }
}

constexpr int kRandomRounds = 3000;

void PrintRandom(Lines& lines, DecimalSeparator separator) {
  RandomInputs random;
  for (int i = 0; i < kRandomRounds; ++i) {
    PrintReading(lines, WithSeparator(random.NumberPattern(), separator), separator);
    PrintPrinting(lines, random.AnyDouble(), separator);
    PrintProportions(lines, WithSeparator(random.MeasurePattern(), separator), separator);
    PrintEnergy(lines,
                {WithSeparator(random.MeasurePattern(), separator),
                 WithSeparator(random.MeasurePattern(), separator),
                 WithSeparator(random.MeasurePattern(), separator),
                 WithSeparator(random.MeasurePattern(), separator)},
                separator);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " OUTPUT_FILE\n";
    return 2;
  }
  Lines lines;
  for (const DecimalSeparator separator : kSeparators) {
    lines.Add("separator U+" + Hex(separator.CodePoint()).substr(12));
    PrintTables(lines, separator);
    PrintRandom(lines, separator);
  }
  std::ofstream output(argv[1], std::ios::binary);
  output.write(lines.Text().data(), static_cast<std::streamsize>(lines.Text().size()));
  output.close();
  if (!output) {
    std::cerr << "cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
