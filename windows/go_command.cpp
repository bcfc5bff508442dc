// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "go_command.h"

#include <exception>

#include "box_text.h"
#include "energy.h"
#include "errors.h"
#include "proportions.h"

namespace madvik::windows {
namespace {

// Runs the core's calculations on the field texts and gathers their output in one GoResult. Both
// entry points create that result outside their try block, so the lines stored before a throw are
// still returned, together with the box text made here from the exception.
std::string BoxTextFor(const std::exception& error) {
  // Message() keeps a quoted text whole, NUL characters and all; what() would stop there.
  if (const auto* own = dynamic_cast<const madvik::Exception*>(&error)) {
    return madvik::MessageWithClosingPeriod(own->Message());
  }
  return madvik::MessageWithClosingPeriod(error.what());
}

void Proportions(std::string_view wrist, DecimalSeparator separator, GoResult& result) {
  const ProportionLines lines = CalculateProportions(wrist, separator);
  // Copied only once the whole calculation has returned, so a throw from it leaves every line
  // nullopt.
  for (std::size_t i = 0; i < lines.size(); ++i) result.lines[i] = lines[i];
}

void Energy(const GoTexts& texts, DecimalSeparator separator, GoResult& result) {
  CalculateEnergy(
      [&texts](EnergyField field) -> std::string {
        switch (field) {
          case EnergyField::kWeight:
            return texts.weight;
          case EnergyField::kBodyTypeFactor:
            return texts.factor;
          case EnergyField::kProteinCoefficient:
            return texts.coefficient;
          case EnergyField::kGoalOffset:
            return texts.offset;
        }
        return {};
      },
      [&result](EnergyLine line, const std::string& text) {
        // Energy lines sit after the proportion lines: a line of value 0 lands at index
        // kProportionLineCount. Each is stored as it is handed over, so a later throw does not
        // take it back.
        result.lines[kProportionLineCount + static_cast<std::size_t>(line)] = text;
      },
      separator);
}

}  // namespace

GoResult RunGo(const GoTexts& texts, DecimalSeparator separator) {
  GoResult result;
  try {
    Proportions(texts.wrist, separator, result);
    // Reached only when Proportions returned; otherwise control is already in the catch below.
    Energy(texts, separator, result);
  } catch (const std::exception& error) {
    result.box_text = BoxTextFor(error);
  }
  return result;
}

GoResult RunGoProportions(std::string_view wrist, DecimalSeparator separator) {
  GoResult result;
  try {
    // The entries from kProportionLineCount on stay nullopt here, on success too.
    Proportions(wrist, separator, result);
  } catch (const std::exception& error) {
    result.box_text = BoxTextFor(error);
  }
  return result;
}

}  // namespace madvik::windows
