// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Writes what a window shows for each run of the shared tables (tests/cases), as the core of this
// build makes it: the rows' options write their coefficients, Go runs on the five texts, and a
// window that started empty shows every line the run reached and the box text. The Win32 window's
// suite writes the same from the real window under Wine; scripts/test compares the two files.
//
//   madvik_window_lines OUTPUT_FILE

#include <cstdio>
#include <cstdlib>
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

// The option a component of the window definition stands for, by its option role there: the
// tables name the components a user clicks, the core knows the options by their roles.
madvik::Option OptionNamed(const std::string& name) {
  static const JsonValue definition = ReadJsonFile(MADVIK_WINDOW_DEFINITION_JSON);
  for (const JsonValue& control : definition["controls"].Items()) {
    if (control["name"].Text() != name || !control["roles"].Has("option")) continue;
    if (const auto option = madvik::OptionOfRole(control["roles"]["option"].Text())) {
      return *option;
    }
  }
  std::fprintf(stderr, "madvik_window_lines: %s has no option role the core knows\n", name.c_str());
  std::exit(1);
}

madvik::GoTexts TextsOf(const std::array<std::string, 5>& fields) {
  return {fields[0], fields[1], fields[2], fields[3], fields[4]};
}

// A window that started empty, its options chosen, wrist and weight typed, after Go.
Lines GoInAWindow(const std::string& wrist, const std::string& weight,
                  const std::vector<std::string>& options, madvik::DecimalSeparator separator,
                  Lines shown, std::string* box) {
  madvik::GoTexts texts;
  for (const std::string& name : options) {
    const madvik::Option option = OptionNamed(name);
    FieldOf(texts, madvik::CoefficientField(option)) = madvik::CoefficientText(option, separator);
  }
  texts.wrist = wrist;
  texts.weight = weight;
  const madvik::GoResult result = madvik::Go(texts, separator);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (result.lines[i]) shown[i] = *result.lines[i];
  }
  *box = result.box_text;
  return shown;
}

std::string AllRuns() {
  std::string all;
  for (const EverydayRun& run : EverydayRuns()) {
    std::string box;
    const Lines shown = GoInAWindow(run.wrist, run.weight, run.options,
                                    madvik::DecimalSeparator::FromUtf8(run.separator), {}, &box);
    all += WindowRunText(run.tag, shown, box);
  }
  const FailureTable failures = Failures();
  const auto comma = madvik::DecimalSeparator::Comma();
  std::string box;
  const Lines before =
      GoInAWindow(failures.wrist, failures.weight, failures.options, comma, {}, &box);
  for (const FailureRun& row : failures.rows) {
    const madvik::GoResult result = madvik::Go(TextsOf(row.fields), comma);
    Lines shown = before;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (result.lines[i]) shown[i] = *result.lines[i];
    }
    all += WindowRunText("failure: " + row.tag, shown, result.box_text);
  }
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: madvik_window_lines OUTPUT_FILE\n", stderr);
    return 2;
  }
  const std::string all = AllRuns();
  std::FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr) return 1;
  const bool written = std::fwrite(all.data(), 1, all.size(), file) == all.size();
  return std::fclose(file) == 0 && written ? 0 : 1;
}
