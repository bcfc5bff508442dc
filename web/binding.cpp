// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The core as the page calls it. Every call takes the separator as a Unicode code point, so the
// page decides it from the browser's language, and a failure comes back as the error's message
// next to the lines already made, exactly what the window shows and keeps:
//
//   proportions("17", 44)  -> { lines: ["At a wrist 17 cm.", ... 8 lines], error: "" }
//   proportions("", 44)    -> { lines: [],
//                               error: "'\u2068\u2069' is not a valid floating point value" }
//   energy("80", "17", "", "-497", 44)
//                          -> { lines: ["Your norm of calories per day 3022 calories"],
//                               error: "'\u2068\u2069' is not a valid floating point value" }

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <exception>
#include <string>

#include "box_text.h"
#include "energy.h"
#include "errors.h"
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

template <typename Calculation>
std::string ErrorOf(Calculation&& calculation) {
  try {
    calculation();
  } catch (const madvik::Exception& error) {
    // Message() keeps a quoted text whole, NUL characters and all.
    return error.Message();
  } catch (const std::exception& error) {
    return error.what();
  }
  return {};
}

val Proportions(const std::string& wrist, int separator) {
  val lines = val::array();
  const std::string error = ErrorOf([&] {
    const madvik::ProportionLines made =
        madvik::CalculateProportions(wrist, SeparatorOf(separator));
    for (const std::string& line : made) lines.call<void>("push", line);
  });
  return Outcome(lines, error);
}

val Energy(const std::string& weight, const std::string& factor, const std::string& coefficient,
           const std::string& offset, int separator) {
  const std::array<const std::string*, 4> fields = {&weight, &factor, &coefficient, &offset};
  val lines = val::array();
  const std::string error = ErrorOf([&] {
    madvik::CalculateEnergy(
        [&](madvik::EnergyField field) { return *fields[static_cast<std::size_t>(field)]; },
        [&](madvik::EnergyLine, const std::string& line) { lines.call<void>("push", line); },
        SeparatorOf(separator));
  });
  return Outcome(lines, error);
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
  emscripten::function("proportions", &Proportions);
  emscripten::function("energy", &Energy);
  emscripten::function("coefficientField", &CoefficientField);
  emscripten::function("coefficientText", &CoefficientText);
  emscripten::function("boxText", &BoxText);
  emscripten::function("applicationTitle", &ApplicationTitle);
}
