// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The core as the page calls it. The page hands the core the decimal part of the browser's number
// format once, and again when the browser's language changes; every later call works with the
// separator the core made of it, by the rule the desktop reads its regional setting with (the
// text's one character, else the period):
//   useRegionalText(",") -> ","    useRegionalText("\u066b") -> "\u066b"    useRegionalText("e") ->
//   "."
//
// What a control does is asked by its role in the window definition (data-command, data-option)
// with the five fields' texts by their roles, and comes back as what changes (the core's Perform,
// commands.h): each field's new text by its role, the twelve lines (null where a line keeps its
// text), the finished text of the error box (a long quoted text shortened by the core's
// ShortenedBoxText, box_text.h), empty for none, what a screen reader is told (null: nothing new),
// the role of the link to open ("" for none) and whether the calculator closes:
//
//   perform("go", {wrist: "17", weight: "80", factor: "17", coefficient: "1,2", offset: "-497"})
//     -> { fields: {}, lines: ["At a wrist 17 cm.", ... 12 lines], boxText: "",
//          announcement: "At a wrist 17 cm.\n...\nNew norm of calories  2525 calories",
//          link: "", close: false }
//   perform("clear", ...)   -> { fields: {wrist: "", weight: ""}, lines: [12 x ""], boxText: "",
//                                announcement: "", link: "", close: false }
//   perform("active", ...)  -> { fields: {coefficient: "1,2"}, lines: [12 x null], ...,
//                                announcement: null }
//   perform("homePage", ...) -> { ..., link: "homePage" }
//   perform("Button1", ...)  -> null   (a component's name is no role)
//
// A key on a push button, as the page saw it ("enter", "shiftEnter" or "other"), runs what the
// core's key rule says for the button's command role, or nothing (null):
//   performKey("go", "shiftEnter", fields) -> the proportions alone
//   performKey("clear", "shiftEnter", fields) -> null

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstddef>
#include <optional>
#include <string>

#include "box_text.h"
#include "commands.h"
#include "decimal_separator.h"

namespace {

using emscripten::val;

// Until the page says otherwise, as the core reads an empty regional text.
madvik::DecimalSeparator g_separator = madvik::DecimalSeparator::Period();

std::string UseRegionalText(const std::string& text) {
  g_separator = madvik::SeparatorFromRegionalText(text);
  return std::string(g_separator.Utf8());
}

madvik::FieldTexts TextsOf(const val& fields) {
  madvik::FieldTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const val text = fields[std::string(madvik::kGoFieldRoles[i])];
    if (text.isString()) texts[i] = text.as<std::string>();
  }
  return texts;
}

val ChangeOf(const madvik::FormChange& change) {
  val fields = val::object();
  for (std::size_t i = 0; i < change.fields.size(); ++i) {
    if (change.fields[i]) fields.set(std::string(madvik::kGoFieldRoles[i]), *change.fields[i]);
  }
  val lines = val::array();
  for (const auto& line : change.lines) {
    lines.call<void>("push", line ? val(*line) : val::null());
  }
  val outcome = val::object();
  outcome.set("fields", fields);
  outcome.set("lines", lines);
  // Shortened here, so a pasted megabyte never reaches the page, which lays out only what shows.
  outcome.set("boxText", madvik::ShortenedBoxText(change.box_text));
  outcome.set("announcement", change.announcement ? val(*change.announcement) : val::null());
  outcome.set("link", std::string(change.link));
  outcome.set("close", change.close);
  return outcome;
}

std::optional<madvik::FormAction> ActionOfRole(const std::string& role) {
  if (const auto command = madvik::CommandOfRole(role)) return *command;
  if (const auto option = madvik::OptionOfRole(role)) return *option;
  return std::nullopt;
}

val Perform(const std::string& role, const val& fields) {
  const auto action = ActionOfRole(role);
  if (!action) return val::null();
  return ChangeOf(madvik::Perform(*action, TextsOf(fields), g_separator));
}

std::optional<madvik::ButtonKey> ButtonKeyOf(const std::string& key) {
  if (key == "enter") return madvik::ButtonKey::kEnter;
  if (key == "shiftEnter") return madvik::ButtonKey::kShiftEnter;
  if (key == "other") return madvik::ButtonKey::kOther;
  return std::nullopt;
}

val PerformKey(const std::string& button_role, const std::string& key, const val& fields) {
  const auto button = madvik::CommandOfRole(button_role);
  const auto seen = ButtonKeyOf(key);
  if (!button || !seen) return val::null();
  const auto command = madvik::CommandOfKey(*button, *seen);
  if (!command) return val::null();
  return ChangeOf(madvik::Perform(*command, TextsOf(fields), g_separator));
}

std::string ApplicationTitle(const std::string& address) {
  return madvik::ApplicationTitleFromPath(address, false);
}

}  // namespace

EMSCRIPTEN_BINDINGS(madvik) {
  emscripten::function("useRegionalText", &UseRegionalText);
  emscripten::function("perform", &Perform);
  emscripten::function("performKey", &PerformKey);
  emscripten::function("applicationTitle", &ApplicationTitle);
}
