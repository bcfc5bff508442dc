// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The core as the page calls it. Every call takes the separator as a Unicode code point, so the
// page decides it from the browser's language. Go comes back as the twelve lines, each the new
// text of its line or null where the run did not reach it, the finished text of the error box
// (a long quoted text shortened by the core's ShortenedBoxText, box_text.h), empty when all went
// well, and what a screen reader is told of the run (the core's GoAnnouncement, empty when the
// run wrote no line): the page writes the lines that are there, hands the announcement to its
// live region and shows the box.
//
//   go("17", "80", "17", "1,2", "-497", 44)
//     -> { lines: ["At a wrist 17 cm.", ... 12 lines], boxText: "",
//          announcement: "At a wrist 17 cm.\n...\nNew norm of calories  2525 calories" }
//   go("17", "80", "17", "", "-497", 44)
//     -> { lines: [8 proportion lines, "Your norm of calories per day 3022 calories", null, null,
//                  null],
//          boxText: "'\u2068\u2069' is not a valid floating point value.",
//          announcement: the nine lines written, joined by "\n" }
//   goProportions("", 44)
//     -> { lines: [12 x null], boxText: "'\u2068\u2069' is not a valid floating point value.",
//          announcement: "" }
//
// An option writes its coefficient text into the field whose role it names:
//   coefficientFieldRole(2) -> "coefficient"      coefficientText(2, 44) -> "1,2"
//
// The separator comes from the decimal part of the browser's number format, read by the rule the
// desktop reads its regional setting with: the text's one character, else the period.
//   separatorFromRegionalText(",") -> 44    separatorFromRegionalText("\u066b") -> 1643
//   separatorFromRegionalText("") -> 46     separatorFromRegionalText("e") -> 46

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

#include "box_text.h"
#include "decimal_separator.h"
#include "energy.h"
#include "go.h"
#include "presets.h"

namespace {

using emscripten::val;

madvik::DecimalSeparator SeparatorOf(int code_point) {
  return madvik::DecimalSeparator(static_cast<char32_t>(code_point));
}

val GoOutcome(const madvik::GoResult& result) {
  val lines = val::array();
  for (const auto& line : result.lines) {
    lines.call<void>("push", line ? val(*line) : val::null());
  }
  val outcome = val::object();
  outcome.set("lines", lines);
  // Shortened here, so a pasted megabyte never reaches the page, which lays out only what shows.
  outcome.set("boxText", madvik::ShortenedBoxText(result.box_text));
  outcome.set("announcement", madvik::GoAnnouncement(result));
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

bool IsOption(int number) {
  return number >= 1 && number <= madvik::kOptionCount;
}

// The `field` role of the edit field the option writes into ("factor", "coefficient",
// "offset"), or "" for a number that is no option.
std::string CoefficientFieldRole(int option) {
  if (!IsOption(option)) return {};
  return std::string(
      madvik::FieldRole(madvik::CoefficientField(static_cast<madvik::Option>(option))));
}

std::string CoefficientText(int option, int separator) {
  if (!IsOption(option)) return {};
  return madvik::CoefficientText(static_cast<madvik::Option>(option), SeparatorOf(separator));
}

int SeparatorFromRegionalText(const std::string& text) {
  return static_cast<int>(madvik::SeparatorFromRegionalText(text).CodePoint());
}

std::string ApplicationTitle(const std::string& address) {
  return madvik::ApplicationTitleFromPath(address, false);
}

}  // namespace

EMSCRIPTEN_BINDINGS(madvik) {
  emscripten::function("go", &Go);
  emscripten::function("goProportions", &GoProportions);
  emscripten::function("coefficientFieldRole", &CoefficientFieldRole);
  emscripten::function("coefficientText", &CoefficientText);
  emscripten::function("separatorFromRegionalText", &SeparatorFromRegionalText);
  emscripten::function("applicationTitle", &ApplicationTitle);
}
