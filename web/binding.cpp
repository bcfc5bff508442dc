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
//
// Those four calls are the loader's own methods (link/binding_calls.js, added to the loader at
// link time). They and the core meet in the plain exported functions below, which pass texts
// through the core's memory, each a 32-bit little-endian length and its UTF-8 bytes (a length of
// 0xffffffff for null; a count is a length with no bytes): the page writes the call's texts into
// the buffer madvik_request gives it, the fields as pairs of a role and its text, calls, and reads
// the answer madvik_answer points at. No generic binding layer sits between, whose loader and
// set-up would cost the page's start more than the core's four calls take.

#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "box_text.h"
#include "commands.h"
#include "decimal_separator.h"

namespace {

constexpr std::uint32_t kNullText = 0xffffffff;

// Until the page says otherwise, as the core reads an empty regional text.
madvik::DecimalSeparator g_separator = madvik::DecimalSeparator::Period();

std::string g_request;
std::string g_answer;

// The texts the page wrote into the request, in order; a text cut short by a wrong length ends
// the list there.
std::vector<std::string_view> RequestTexts() {
  std::vector<std::string_view> texts;
  std::size_t at = 0;
  while (g_request.size() - at >= 4) {
    std::uint32_t length = 0;
    for (std::size_t byte = 4; byte-- > 0;) {
      length = length << 8 | static_cast<unsigned char>(g_request[at + byte]);
    }
    at += 4;
    if (length > g_request.size() - at) break;
    texts.emplace_back(g_request.data() + at, length);
    at += length;
  }
  return texts;
}

void AnswerLength(std::uint32_t length) {
  for (unsigned byte = 0; byte < 4; ++byte) {
    g_answer += static_cast<char>(length >> (8 * byte) & 0xff);
  }
}

void AnswerText(std::string_view text) {
  AnswerLength(static_cast<std::uint32_t>(text.size()));
  g_answer += text;
}

void AnswerNullableText(const std::optional<std::string>& text) {
  if (text) {
    AnswerText(std::string_view(*text));
  } else {
    AnswerLength(kNullText);
  }
}

// The fields' texts, which the page wrote after the call's own texts as pairs of a field's role
// and its text; a field the page did not name is empty, a role no field has is passed over.
madvik::FieldTexts FieldTextsFrom(const std::vector<std::string_view>& texts, std::size_t first) {
  madvik::FieldTexts fields;
  for (std::size_t at = first; at + 1 < texts.size(); at += 2) {
    if (const auto place = madvik::FieldPlace(texts[at])) fields[*place] = std::string(texts[at + 1]);
  }
  return fields;
}

// A change as binding_calls.js reads it: the count of fields, each field's role and its new text
// or null, the count of lines, each line or null, the box text, the announcement or null, the
// link and whether the calculator closes (a count of 1 or 0).
void AnswerChange(const madvik::FormChange& change) {
  AnswerLength(static_cast<std::uint32_t>(change.fields.size()));
  for (std::size_t i = 0; i < change.fields.size(); ++i) {
    AnswerText(madvik::kGoFieldRoles[i]);
    AnswerNullableText(change.fields[i]);
  }
  AnswerLength(static_cast<std::uint32_t>(change.lines.size()));
  for (const auto& line : change.lines) AnswerNullableText(line);
  // Shortened here, so a pasted megabyte never reaches the page, which lays out only what shows.
  AnswerText(madvik::ShortenedBoxText(change.box_text));
  AnswerNullableText(change.announcement);
  AnswerText(change.link);
  AnswerLength(change.close ? 1 : 0);
}

std::optional<madvik::FormAction> ActionOfRole(std::string_view role) {
  if (const auto command = madvik::CommandOfRole(role)) return *command;
  if (const auto option = madvik::OptionOfRole(role)) return *option;
  return std::nullopt;
}

std::optional<madvik::ButtonKey> ButtonKeyOf(std::string_view key) {
  if (key == "enter") return madvik::ButtonKey::kEnter;
  if (key == "shiftEnter") return madvik::ButtonKey::kShiftEnter;
  if (key == "other") return madvik::ButtonKey::kOther;
  return std::nullopt;
}

}  // namespace

extern "C" {

// Room for the next call's texts, which the page writes there.
EMSCRIPTEN_KEEPALIVE char* madvik_request(std::size_t size) {
  g_request.assign(size, '\0');
  return g_request.data();
}

EMSCRIPTEN_KEEPALIVE const char* madvik_answer() { return g_answer.data(); }

EMSCRIPTEN_KEEPALIVE std::size_t madvik_answer_size() { return g_answer.size(); }

// Request: the regional text. Answer: the separator made of it.
EMSCRIPTEN_KEEPALIVE void madvik_use_regional_text() {
  const auto texts = RequestTexts();
  g_separator = madvik::SeparatorFromRegionalText(texts.empty() ? "" : texts[0]);
  g_answer.clear();
  AnswerText(g_separator.Utf8());
}

// Request: the role, then the fields' roles and texts. Answer: the change, or nothing for no role.
EMSCRIPTEN_KEEPALIVE void madvik_perform() {
  const auto texts = RequestTexts();
  g_answer.clear();
  const auto action = texts.empty() ? std::nullopt : ActionOfRole(texts[0]);
  if (!action) return;
  AnswerChange(madvik::Perform(*action, FieldTextsFrom(texts, 1), g_separator));
}

// Request: the button's command role, the key, then the fields' roles and texts. Answer: the change,
// or nothing where the key runs nothing.
EMSCRIPTEN_KEEPALIVE void madvik_perform_key() {
  const auto texts = RequestTexts();
  g_answer.clear();
  if (texts.size() < 2) return;
  const auto button = madvik::CommandOfRole(texts[0]);
  const auto seen = ButtonKeyOf(texts[1]);
  if (!button || !seen) return;
  const auto command = madvik::CommandOfKey(*button, *seen);
  if (!command) return;
  AnswerChange(madvik::Perform(*command, FieldTextsFrom(texts, 2), g_separator));
}

// Request: the program's address. Answer: the window's title for it.
EMSCRIPTEN_KEEPALIVE void madvik_application_title() {
  const auto texts = RequestTexts();
  g_answer.clear();
  AnswerText(madvik::ApplicationTitleFromPath(texts.empty() ? "" : texts[0], false));
}

}  // extern "C"
