// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// What each command and each option does to the form, decided once for every front end. The
// window definition gives every control that does something a role: a `command` role on the
// buttons, the banner and the menu items, an `option` role on the options. A front end finds the
// role of the control the user worked, hands it with the texts of the five fields to Perform and
// applies the change it gets back with its toolkit; it never decides anything by a control's name.
//
//   Perform(Command::kGo, {"17", "80", "17", "1,2", "-497"}, comma)
//     fields        unchanged (five nullopt)
//     lines         "At a wrist 17 cm." ... "New norm of calories  2525 calories"   (all twelve)
//     box_text      ""
//     announcement  the twelve lines, one per line of the text
//   Perform(Command::kGo, {"", "80", ...}, comma)
//     lines         twelve nullopt: each line keeps its text
//     box_text      "'\u2068\u2069' is not a valid floating point value."
//     announcement  ""   (the box speaks for the run)
//   Perform(Command::kClear, ...)
//     fields        wrist "", weight "", the three coefficients unchanged
//     lines         twelve ""                announcement ""
//   Perform(Command::kExit, ...)           close true, nothing else
//   Perform(Command::kHomePage, ...)       link "homePage", nothing else
//   Perform(Option::kActive, ..., comma)   fields: coefficient "1,2", the others unchanged
//
// The front end writes each field and line that holds a text, tells a screen reader the
// announcement where there is one, then shows the box, opens the link or closes the window.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "decimal_separator.h"
#include "go.h"
#include "presets.h"

namespace madvik {

enum class Command {
  kGo,
  kGoProportions,  // the proportions alone: no control has it, Shift+Enter on Go runs it
  kClear,
  kExit,
  kMail,        // a mail to the author
  kHomePage,    // the program's home page
  kUpdatePage,  // where a newer version is found
};

struct CommandRole {
  Command command;
  std::string_view role;  // the `command` role in the window definition
};

// Every command a control of the window definition may carry. The links' roles name where they
// lead; a front end finds its address for each of them by the same role.
inline constexpr auto kCommandRoles = std::to_array<CommandRole>({
    {Command::kGo, "go"},
    {Command::kClear, "clear"},
    {Command::kExit, "exit"},
    {Command::kMail, "mail"},
    {Command::kHomePage, "homePage"},
    {Command::kUpdatePage, "updatePage"},
});

// The command whose role is `role`: "clear" -> Command::kClear, "Button2" -> nullopt.
std::optional<Command> CommandOfRole(std::string_view role);

// The role of a command a control carries; "" for the proportions alone, which none carries.
std::string_view CommandRoleOf(Command command);

// The texts of the fields in the order of their roles, kGoFieldRoles: wrist, weight, factor,
// coefficient, offset.
inline constexpr std::size_t kFieldCount = kGoFieldRoles.size();
using FieldTexts = std::array<std::string, kFieldCount>;

// The place of the field with the role `role` in FieldTexts and FormChange::fields:
// "wrist" -> 0, "offset" -> 4; nullopt for a role no field has.
std::optional<std::size_t> FieldPlace(std::string_view role);

struct FormChange {
  // The new text of each field, by kGoFieldRoles; nullopt where the field keeps its text.
  std::array<std::optional<std::string>, kFieldCount> fields;
  // The new text of each result line, top to bottom; nullopt where the line keeps its text.
  std::array<std::optional<std::string>, kResultLineCount> lines;
  // What the error box says, closing period included; empty for no box.
  std::string box_text;
  // What a screen reader is told in place of what it was told before (go.h's GoAnnouncement);
  // "" takes back what was told, nullopt leaves it.
  std::optional<std::string> announcement;
  // The role of the link to open ("mail", "homePage", "updatePage"); empty for none.
  std::string_view link;
  // Whether the window closes.
  bool close = false;
};

// A command, or the option the user chose.
using FormAction = std::variant<Command, Option>;

// Raises nothing: an error of a calculation becomes the box text.
FormChange Perform(const FormAction& action, const FieldTexts& texts, DecimalSeparator separator);

// A key pressed while a push button has the focus, as the front end saw it.
enum class ButtonKey {
  kEnter,       // Enter or Return with neither Shift, Ctrl nor Alt
  kShiftEnter,  // Enter or Return with Shift alone
  kOther,       // any other key or character: Ctrl+Enter, a letter, a digit
};

// The command a key on a push button runs: Enter presses the button, whatever its command;
// Shift+Enter on Go works out the proportions alone; nothing else runs anything (Space presses
// a button as the toolkit has it, before any character).
//   (kGo, kEnter) -> kGo     (kGo, kShiftEnter) -> kGoProportions     (kGo, kOther) -> nullopt
//   (kClear, kEnter) -> kClear                    (kClear, kShiftEnter) -> nullopt
std::optional<Command> CommandOfKey(Command button, ButtonKey key);

}  // namespace madvik
