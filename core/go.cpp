// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "go.h"

#include "box_text.h"
#include "errors.h"

namespace madvik {
namespace {

// Runs one step of a command; an error ends the command with its box text in the result.
template <typename Step>
bool RunStep(GoResult& result, Step&& step) {
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    result.box_text = ErrorBoxText(error);
    return false;
  }
}

bool AddProportions(GoResult& result, std::string_view wrist, DecimalSeparator separator) {
  return RunStep(result, [&] {
    const ProportionLines lines = CalculateProportions(wrist, separator);
    for (std::size_t i = 0; i < lines.size(); ++i) result.lines[i] = lines[i];
  });
}

void AddEnergy(GoResult& result, const GoTexts& texts, DecimalSeparator separator) {
  RunStep(result, [&] {
    const EnergyResult energy =
        CalculateEnergy({texts.weight, texts.factor, texts.coefficient, texts.offset}, separator);
    for (std::size_t i = 0; i < energy.lines.size(); ++i) {
      result.lines[kProportionLineCount + i] = energy.lines[i];
    }
    if (energy.error) result.box_text = ErrorBoxText(*energy.error);
  });
}

}  // namespace

GoResult Go(const GoTexts& texts, DecimalSeparator separator) {
  GoResult result;
  if (AddProportions(result, texts.wrist, separator)) AddEnergy(result, texts, separator);
  return result;
}

GoResult GoProportions(std::string_view wrist, DecimalSeparator separator) {
  GoResult result;
  AddProportions(result, wrist, separator);
  return result;
}

std::string GoAnnouncement(const GoResult& result) {
  std::string announcement;
  for (const auto& line : result.lines) {
    if (!line) continue;
    if (!announcement.empty()) announcement += '\n';
    announcement += *line;
  }
  return announcement;
}

std::string ErrorBoxText(const std::exception& error) {
  // Message() keeps a quoted text whole, NUL characters and all; what() stops at the first.
  const auto* own = dynamic_cast<const Exception*>(&error);
  return MessageWithClosingPeriod(own != nullptr ? own->Message() : error.what());
}

}  // namespace madvik
