// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include <optional>
#include <string_view>
#include <variant>

#include "commands.h"
#include "error_box.h"
#include "form_parts.h"
#include "madvik.h"
#include "madvik_build_settings.h"
#include "screen_reader.h"
#include "shell_link.h"
#include "text.h"

namespace {

namespace form = madvik::windows::form;
using form::Kind;
using madvik::windows::form_parts::Definition;
using madvik::windows::form_parts::RunEventHandler;

// What the control's role in the definition names; nullopt for a control without one.
std::optional<madvik::FormAction> ActionOf(const form::Control& control) {
  // A command role wins over an option role where a control has both.
  if (const auto command = madvik::CommandOfRole(control.command)) return *command;
  if (const auto option = madvik::OptionOfRole(control.option)) return *option;
  return std::nullopt;
}

// The address of each link, by its command role, as the build sets them.
const wchar_t* LinkAddress(std::string_view role) {
  // The empty wide literal in front makes the build's narrow string literal a wide one when the
  // two are joined. Any role other than these two gets the update page.
  if (role == madvik::CommandRoleOf(madvik::Command::kMail)) return L"" MADVIK_MAIL_LINK;
  if (role == madvik::CommandRoleOf(madvik::Command::kHomePage)) return L"" MADVIK_HOME_PAGE;
  return L"" MADVIK_UPDATE_PAGE;
}

}  // namespace

int TForm1::FieldIndex(std::string_view role) const {
  for (int i = 0; i < form::kControlCount; ++i) {
    if (Definition(i).field == role) return i;
  }
  return -1;
}

// The role must be one the control table holds, because the -1 FieldIndex gives for an unknown one
// goes straight on to Control.
std::string TForm1::FieldText(const char* role) const {
  return madvik::windows::Utf8FromWide(madvik::windows::WindowText(Control(FieldIndex(role))));
}

void TForm1::WriteLine(int line, const std::string& text) {
  const int index = line_controls_[static_cast<std::size_t>(line)];
  SetWindowTextW(Control(index), madvik::windows::WideFromUtf8(text).c_str());
  FitLabel(index);
}

void TForm1::RouteControl(int index) {
  if (const auto action = ActionOf(Definition(index))) Run(*action);
}

// Returns true for an item of the menu even if its role names no command, so that OnCommand does
// not go on to look for a control with that id.
bool TForm1::RouteMenuItem(int id) {
  for (const form::MenuCommand& item : form::kMenuCommands) {
    if (item.id != id) continue;
    if (const auto command = madvik::CommandOfRole(item.command)) Run(*command);
    return true;
  }
  return false;
}

// Only controls that run a command answer to keys, and CommandOfKey decides which command, if any,
// the key stands for; options stop at the first check.
void TForm1::RunKey(int index, madvik::ButtonKey key) {
  const auto action = ActionOf(Definition(index));
  if (!action || !std::holds_alternative<madvik::Command>(*action)) return;
  if (const auto command = madvik::CommandOfKey(std::get<madvik::Command>(*action), key)) {
    RunEventHandler(window_, [this, command] { Run(*command); });
  }
}

// Reads the fields afresh for each action and leaves the decision to Perform, which gets only
// texts and the separator. What it returns reaches the window through Apply.
void TForm1::Run(const madvik::FormAction& action) {
  madvik::FieldTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i] = FieldText(madvik::kGoFieldRoles[i].data());
  }
  Apply(madvik::Perform(action, texts, separator_));
}

// An entry that is not set leaves its field or line as it stands, while one set to an empty text
// clears it. Fields and lines are written first, so the window already shows the outcome while the
// error box holds up the remaining steps.
void TForm1::Apply(const madvik::FormChange& change) {
  for (std::size_t i = 0; i < change.fields.size(); ++i) {
    if (!change.fields[i]) continue;
    SetWindowTextW(Control(FieldIndex(madvik::kGoFieldRoles[i])),
                   madvik::windows::WideFromUtf8(*change.fields[i]).c_str());
  }
  for (std::size_t line = 0; line < change.lines.size(); ++line) {
    if (change.lines[line]) WriteLine(static_cast<int>(line), *change.lines[line]);
  }
  // Told before the error box opens, which screen readers speak on their own.
  if (change.announcement) {
    madvik::windows::AnnounceToScreenReaders(
        {window_, live_control_, madvik::windows::WideFromUtf8(*change.announcement)});
  }
  if (!change.box_text.empty()) madvik::windows::ShowErrorBox(window_, change.box_text);
  if (!change.link.empty()) madvik::windows::OpenInShell(LinkAddress(change.link));
  // Posted rather than sent, so the close is handled after this method and its callers have
  // returned, not while they still use the form.
  if (change.close) PostMessageW(window_, WM_CLOSE, 0, 0);
}

// The handlers from here on hold no behaviour of their own: the role in the form's tables decides
// what runs. The form's constants differ in kind, though: Button1 is an index into the control
// table, N2 a menu command id.
void TForm1::Button1Click() {
  RouteControl(form::Button1);
}

void TForm1::Button2Click() {
  RouteControl(form::Button2);
}

void TForm1::Button3Click() {
  RouteControl(form::Button3);
}

void TForm1::Button1KeyPress(madvik::ButtonKey key) {
  RunKey(form::Button1, key);
}

void TForm1::N2Click() {
  RouteMenuItem(form::N2);
}

void TForm1::N3Click() {
  RouteMenuItem(form::N3);
}

void TForm1::N4Click() {
  RouteMenuItem(form::N4);
}

void TForm1::N6Click() {
  RouteMenuItem(form::N6);
}

void TForm1::Image1Click() {
  RouteControl(form::Image1);
}

void TForm1::N7Click() {
  RouteMenuItem(form::N7);
}

// CheckOption calls this after the check marks have moved.
void TForm1::RadioButtonClick(int index) {
  RouteControl(index);
}

void TForm1::OnCommand(int id, int code) {
  // The commands of the menu, then the controls' clicks; IDOK and IDCANCEL, which the dialog
  // keys send for Enter and Escape, mean nothing here: the window has no default button.
  if (RouteMenuItem(id)) return;
  int index = -1;
  for (int i = 0; i < form::kControlCount; ++i) {
    if (Definition(i).id == id) index = i;
  }
  if (index < 0) return;
  // An option goes through CheckOption, which moves the check mark itself and runs nothing if the
  // option was already checked.
  if (code == BN_CLICKED && Definition(index).kind == Kind::kOption) return CheckOption(index);
  // Other notifications, such as a field's change of text, run nothing.
  if (code == BN_CLICKED || code == STN_CLICKED) RouteControl(index);
}
