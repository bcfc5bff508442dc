// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Writes what a window shows for each of the windows' rows, as the core of this build makes it:
// the rows' options write their coefficients, Go runs on the five texts, and a window that
// started empty shows every line the run reached and the box text. The Win32 window's suite
// writes the same from the real window under Wine; scripts/test compares the two files.
//
//   madvik_window_lines OUTPUT_FILE

#include <cstdio>
#include <string>

#include "go.h"
#include "presets.h"
#include "window_rows.h"

namespace {

using namespace madvik::test_support;

std::string& FieldOf(madvik::GoTexts& texts, madvik::EnergyField field) {
  switch (field) {
    case madvik::EnergyField::kWeight:
      return texts.weight;
    case madvik::EnergyField::kBodyTypeFactor:
      return texts.factor;
    case madvik::EnergyField::kProteinCoefficient:
      return texts.coefficient;
    case madvik::EnergyField::kGoalOffset:
      break;
  }
  return texts.offset;
}

std::string RunAsAWindowShowsIt(const GoRow& row, const std::string& separator_text) {
  const madvik::DecimalSeparator separator = madvik::DecimalSeparator::FromUtf8(separator_text);
  madvik::GoTexts texts;
  for (int number : row.options) {
    if (number == 0) continue;
    const auto option = static_cast<madvik::Option>(number);
    FieldOf(texts, madvik::CoefficientField(option)) = madvik::CoefficientText(option, separator);
  }
  texts.wrist = WithSeparator(row.wrist, separator_text);
  texts.weight = WithSeparator(row.weight, separator_text);
  const madvik::GoResult result = madvik::Go(texts, separator);
  Lines shown;
  for (std::size_t i = 0; i < shown.size(); ++i) shown[i] = result.lines[i].value_or("");
  return WindowRunText(separator_text, row.tag, shown, result.box_text);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: madvik_window_lines OUTPUT_FILE\n", stderr);
    return 2;
  }
  std::string all;
  for (const char* separator : kWindowSeparators) {
    for (const GoRow& row : kGoRows) all += RunAsAWindowShowsIt(row, separator);
  }
  std::FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr) return 1;
  const bool written = std::fwrite(all.data(), 1, all.size(), file) == all.size();
  return std::fclose(file) == 0 && written ? 0 : 1;
}
