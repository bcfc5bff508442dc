// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "commands.h"

#include <algorithm>

namespace madvik {
namespace {

// Turns a command or a chosen option into a FormChange that describes what the form should do, and
// touches no window itself. Perform hands an option to Choose and a command to PerformCommand,
// which computes from the given field texts, clears, asks to close or names a link. Roles are
// looked up in tables, and the place FieldPlace finds for a field's role indexes both the texts
// read and the fields written, so the two must keep the order of kGoFieldRoles.
const std::string& TextOf(const FieldTexts& texts, std::string_view role) {
  return texts[*FieldPlace(role)];
}

// The role must be in kGoFieldRoles, as the place is used without a test.
void Write(FormChange& change, std::string_view role, std::string text) {
  change.fields[*FieldPlace(role)] = std::move(text);
}

FormChange ResultOf(const GoResult& result) {
  FormChange change;
  change.lines = result.lines;
  change.box_text = result.box_text;
  change.announcement = GoAnnouncement(result);
  return change;
}

FormChange Clear() {
  FormChange change;
  // The coefficients stay: they are the options' choices, which stay checked.
  Write(change, FieldRole(EnergyField::kWeight), "");
  // An empty text is written here to blank the field, which differs from leaving its entry unset.
  Write(change, "wrist", "");
  change.lines.fill(std::string());
  // What was told of lines now gone is not left for a screen reader to find.
  change.announcement = std::string();
  return change;
}

FormChange PerformCommand(Command command, const FieldTexts& texts, DecimalSeparator separator) {
  FormChange change;
  switch (command) {
    case Command::kGo:
      // The texts go in by position, so their order must match the input Go takes.
      return ResultOf(Go({texts[0], texts[1], texts[2], texts[3], texts[4]}, separator));
    case Command::kGoProportions:
      return ResultOf(GoProportions(TextOf(texts, "wrist"), separator));
    case Command::kClear:
      return Clear();
    case Command::kExit:
      change.close = true;
      return change;
    case Command::kMail:
    case Command::kHomePage:
    case Command::kUpdatePage:
      // Only the role is passed on; opening the link is left to the caller.
      change.link = CommandRoleOf(command);
      return change;
  }
  return change;
}

FormChange Choose(Option option, DecimalSeparator separator) {
  FormChange change;
  // The option decides both which field is written and its text, and the separator how that text
  // is spelled; the current texts play no part.
  Write(change, FieldRole(CoefficientField(option)), CoefficientText(option, separator));
  return change;
}

}  // namespace

std::optional<Command> CommandOfRole(std::string_view role) {
  const auto* found = std::find_if(kCommandRoles.begin(), kCommandRoles.end(),
                                   [role](const CommandRole& row) { return row.role == role; });
  if (found == kCommandRoles.end()) return std::nullopt;
  return found->command;
}

std::string_view CommandRoleOf(Command command) {
  const auto* found =
      std::find_if(kCommandRoles.begin(), kCommandRoles.end(),
                   [command](const CommandRole& row) { return row.command == command; });
  // A command without a row gives an empty role.
  return found != kCommandRoles.end() ? found->role : std::string_view();
}

std::optional<std::size_t> FieldPlace(std::string_view role) {
  const auto* found = std::find(kGoFieldRoles.begin(), kGoFieldRoles.end(), role);
  if (found == kGoFieldRoles.end()) return std::nullopt;
  return static_cast<std::size_t>(found - kGoFieldRoles.begin());
}

FormChange Perform(const FormAction& action, const FieldTexts& texts, DecimalSeparator separator) {
  if (const auto* option = std::get_if<Option>(&action)) return Choose(*option, separator);
  return PerformCommand(std::get<Command>(action), texts, separator);
}

std::optional<Command> CommandOfKey(Command button, ButtonKey key) {
  switch (key) {
    case ButtonKey::kEnter:
      return button;
    case ButtonKey::kShiftEnter:
      // Shift+Enter means something only on the kGo button; on others it gives no command, not the
      // button's own.
      if (button == Command::kGo) return Command::kGoProportions;
      return std::nullopt;
    case ButtonKey::kOther:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace madvik
