// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The core as the page calls it. Every call takes the separator as a Unicode code point, so the
// page decides it from the browser's language. Go comes back as the twelve lines, each the new
// text of its line or null where the run did not reach it, and the finished text of the error
// box, empty when all went well: the page writes the lines that are there and shows the box.
//
//   go("17", "80", "17", "1,2", "-497", 44)
//     -> { lines: ["At a wrist 17 cm.", ... 12 lines], boxText: "" }
//   go("17", "80", "17", "", "-497", 44)
//     -> { lines: [8 proportion lines, "Your norm of calories per day 3022 calories", null, null,
//                  null],
//          boxText: "'\u2068\u2069' is not a valid floating point value." }
//   goProportions("", 44)
//     -> { lines: [12 x null], boxText: "'\u2068\u2069' is not a valid floating point value." }
//
// The earlier calls, each calculation apart with the bare message, stay until the page has
// moved to go:
//   proportions("17", 44)  -> { lines: ["At a wrist 17 cm.", ... 8 lines], error: "" }
//   proportions("", 44)    -> { lines: [],
//                               error: "'\u2068\u2069' is not a valid floating point value" }
//   energy("80", "17", "", "-497", 44)
//                          -> { lines: ["Your norm of calories per day 3022 calories"],
//                               error: "'\u2068\u2069' is not a valid floating point value" }

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

#include "box_text.h"
#include "energy.h"
#include "errors.h"
#include "go.h"
#include "presets.h"
#include "proportions.h"

namespace {

using emscripten::val;

madvik::DecimalSeparator SeparatorOf(int code_point) {
  return madvik::DecimalSeparator(static_cast<char32_t>(code_point));
}

val Outcome(const val& lines, const std::string& error) {
  val outcome = val::object();
  outcome.set("lines", lines);
  outcome.set("error", error);
  return outcome;
}

val GoOutcome(const madvik::GoResult& result) {
  val lines = val::array();
  for (const auto& line : result.lines) {
    lines.call<void>("push", line ? val(*line) : val::null());
  }
  val outcome = val::object();
  outcome.set("lines", lines);
  outcome.set("boxText", result.box_text);
  return outcome;
}

val Go(const std::string& wrist, const std::string& weight, const std::string& factor,
       const std::string& coefficient, const std::string& offset, int separator) {
  return GoOutcome(
      madvik::Go({wrist, weight, factor, coefficient, offset}, SeparatorOf(separator)));
}

val GoProportions(const std::string& wrist, int separator) {
  return GoOutcome(madvik::GoProportions(wrist, SeparatorOf(separator)));
}

val Proportions(const std::string& wrist, int separator) {
  val lines = val::array();
  std::string error;
  try {
    const madvik::ProportionLines made =
        madvik::CalculateProportions(wrist, SeparatorOf(separator));
    for (const std::string& line : made) lines.call<void>("push", line);
  } catch (const madvik::Exception& refused) {
    error = refused.Message();
  }
  return Outcome(lines, error);
}

val Energy(const std::string& weight, const std::string& factor, const std::string& coefficient,
           const std::string& offset, int separator) {
  const madvik::EnergyResult result =
      madvik::CalculateEnergy({weight, factor, coefficient, offset}, SeparatorOf(separator));
  val lines = val::array();
  for (const auto& line : result.lines) {
    if (line) lines.call<void>("push", *line);
  }
  return Outcome(lines, result.error ? result.error->Message() : std::string());
}

bool IsOption(int number) {
  return number >= 1 && number <= madvik::kOptionCount;
}

// The option's field as the core numbers it (weight 0, factor 1, coefficient 2, offset 3), or -1.
int CoefficientField(int option) {
  if (!IsOption(option)) return -1;
  return static_cast<int>(madvik::CoefficientField(static_cast<madvik::Option>(option)));
}

std::string CoefficientText(int option, int separator) {
  if (!IsOption(option)) return {};
  return madvik::CoefficientText(static_cast<madvik::Option>(option), SeparatorOf(separator));
}

std::string BoxText(const std::string& message) {
  return madvik::MessageWithClosingPeriod(message);
}

std::string ApplicationTitle(const std::string& address) {
  return madvik::ApplicationTitleFromPath(address, false);
}

}  // namespace

EMSCRIPTEN_BINDINGS(madvik) {
  emscripten::function("go", &Go);
  emscripten::function("goProportions", &GoProportions);
  emscripten::function("proportions", &Proportions);
  emscripten::function("energy", &Energy);
  emscripten::function("coefficientField", &CoefficientField);
  emscripten::function("coefficientText", &CoefficientText);
  emscripten::function("boxText", &BoxText);
  emscripten::function("applicationTitle", &ApplicationTitle);
}
