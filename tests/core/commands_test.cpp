// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// What each command and option does to the form, as every front end applies it, and which
// command a key on a push button runs.

#include "commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "errors.h"
#include "go.h"
#include "table_rows.h"

namespace madvik {
namespace {

using test_support::PrintTo;
using test_support::WithSeparator;

const std::string kEmptyRefused = ErrorBoxText(EConvertError(""));
const std::optional<std::string> kKept;
const std::optional<std::string> kEmptied = std::string();

using Fields = std::array<std::optional<std::string>, kFieldCount>;

struct PerformCase {
  const char* tag;
  FormAction action;
  FieldTexts texts;  // wrist, weight, factor, coefficient, offset; '#' the separator in use
  Fields fields;     // '#' the separator in use
  // How many lines, from the top, get a text, and some of those texts by their place.
  std::size_t lines_written;
  std::vector<std::pair<std::size_t, std::string>> some_lines;
  std::string box_text;  // '#' the separator in use
  // The announcement's lines, or nullopt where what was told stays.
  std::optional<std::size_t> announced_lines;
  std::string_view link;
  bool close;
};

const FieldTexts kEveryday = {"17", "80", "17", "1#2", "-497"};
const Fields kNoField{};

class PerformTest : public test_support::SeparatorTableTest<PerformCase> {};

TEST_P(PerformTest, ChangesWhatTheCommandChanges) {
  const auto& [c, separator] = GetParam();
  FieldTexts texts;
  for (std::size_t i = 0; i < kFieldCount; ++i) texts[i] = WithSeparator(c.texts[i], separator);
  const FormChange change = Perform(c.action, texts, separator);
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const auto expected =
        c.fields[i] ? std::optional(WithSeparator(*c.fields[i], separator)) : std::nullopt;
    EXPECT_EQ(expected, change.fields[i]) << "field " << kGoFieldRoles[i];
  }
  for (std::size_t i = 0; i < kResultLineCount; ++i) {
    EXPECT_EQ(i < c.lines_written, change.lines[i].has_value()) << "line " << i;
  }
  for (const auto& [place, text] : c.some_lines) {
    EXPECT_EQ(std::optional(WithSeparator(text, separator)), change.lines[place])
        << "line " << place;
  }
  EXPECT_EQ(WithSeparator(c.box_text, separator), change.box_text);
  ASSERT_EQ(c.announced_lines.has_value(), change.announcement.has_value());
  if (c.announced_lines) {
    // One line of the announcement per line written, none at all where none was.
    const auto& told = *change.announcement;
    const std::size_t breaks = static_cast<std::size_t>(std::count(told.begin(), told.end(), '\n'));
    EXPECT_EQ(*c.announced_lines, told.empty() ? 0 : breaks + 1) << told;
  }
  EXPECT_EQ(c.link, change.link);
  EXPECT_EQ(c.close, change.close);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PerformTest,
    test_support::EverySeparator(std::vector<PerformCase>{
        {"Go",
         Command::kGo,
         kEveryday,
         kNoField,
         kResultLineCount,
         {{0, "At a wrist 17 cm."}, {kResultLineCount - 1, "New norm of calories  2525 calories"}},
         "",
         kResultLineCount,
         "",
         false},
        // The coefficient field is read, not the option that wrote it.
        {"GoReadsTheCoefficientTyped",
         Command::kGo,
         {"17", "80", "17", "2", "-497"},
         kNoField,
         kResultLineCount,
         {{kProportionLineCount + 1, "Protein per day  160 gramme"}},
         "",
         kResultLineCount,
         "",
         false},
        // The lines before the refused field are written, the box says why the others are not.
        {"GoStopsAtTheFirstRefusedField",
         Command::kGo,
         {"17", "80", "17", "", "-497"},
         kNoField,
         kProportionLineCount + 1,
         {{kProportionLineCount, "Your norm of calories per day 3022 calories"}},
         kEmptyRefused,
         kProportionLineCount + 1,
         "",
         false},
        {"GoWithARefusedWristWritesNoLine",
         Command::kGo,
         {"", "80", "17", "1#2", "-497"},
         kNoField,
         0,
         {},
         kEmptyRefused,
         0,
         "",
         false},
        {"ProportionsAloneLeaveTheEnergyLines",
         Command::kGoProportions,
         kEveryday,
         kNoField,
         kProportionLineCount,
         {{1, "The grasp of a breast will make about 110#5cm."}},
         "",
         kProportionLineCount,
         "",
         false},
        // The energy fields are not read at all: an empty weight is no error here.
        {"ProportionsAloneReadOnlyTheWrist",
         Command::kGoProportions,
         {"17", "", "", "", ""},
         kNoField,
         kProportionLineCount,
         {},
         "",
         kProportionLineCount,
         "",
         false},
        {"ProportionsOfARefusedWrist",
         Command::kGoProportions,
         {"17#5#", "80", "", "", ""},
         kNoField,
         0,
         {},
         ErrorBoxText(EConvertError("17#5#")),
         0,
         "",
         false},
        // Clear empties what was typed and every line; the options' coefficients stay chosen.
        {"ClearEmptiesTheTypedFieldsAndTheLines",
         Command::kClear,
         kEveryday,
         {kEmptied, kEmptied, kKept, kKept, kKept},
         kResultLineCount,
         {{0, ""}, {kResultLineCount - 1, ""}},
         "",
         0,
         "",
         false},
        {"ExitCloses", Command::kExit, kEveryday, kNoField, 0, {}, "", std::nullopt, "", true},
        {"MailOpensTheMailLink",
         Command::kMail,
         kEveryday,
         kNoField,
         0,
         {},
         "",
         std::nullopt,
         "mail",
         false},
        {"BannerOpensTheHomePage",
         Command::kHomePage,
         kEveryday,
         kNoField,
         0,
         {},
         "",
         std::nullopt,
         "homePage",
         false},
        {"UpdateOpensTheUpdatePage",
         Command::kUpdatePage,
         kEveryday,
         kNoField,
         0,
         {},
         "",
         std::nullopt,
         "updatePage",
         false},
        // An option writes its text into its own field alone and computes nothing.
        {"WayOfLifeWritesTheCoefficient",
         Option::kSedentary,
         kEveryday,
         {kKept, kKept, kKept, "0#8", kKept},
         0,
         {},
         "",
         std::nullopt,
         "",
         false},
        {"BodyTypeWritesTheFactor",
         Option::kDifficultly,
         {"", "", "", "", ""},
         {kKept, kKept, "18", kKept, kKept},
         0,
         {},
         "",
         std::nullopt,
         "",
         false},
        {"GoalWritesTheOffset",
         Option::kFastToDump,
         kEveryday,
         {kKept, kKept, kKept, kKept, "-985"},
         0,
         {},
         "",
         std::nullopt,
         "",
         false},
    }),
    test_support::RowName());

struct KeyCase {
  const char* tag;
  Command button;
  ButtonKey key;
  std::optional<Command> runs;
};

class CommandOfKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(CommandOfKeyTest, RunsWhatTheKeyRunsOnThatButton) {
  EXPECT_EQ(GetParam().runs, CommandOfKey(GetParam().button, GetParam().key));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandOfKeyTest,
    testing::Values(
        KeyCase{"EnterPressesGo", Command::kGo, ButtonKey::kEnter, Command::kGo},
        KeyCase{"ShiftEnterOnGoRunsTheProportionsAlone", Command::kGo, ButtonKey::kShiftEnter,
                Command::kGoProportions},
        KeyCase{"AnyOtherKeyOnGoRunsNothing", Command::kGo, ButtonKey::kOther, std::nullopt},
        KeyCase{"EnterPressesClear", Command::kClear, ButtonKey::kEnter, Command::kClear},
        KeyCase{"EnterPressesExit", Command::kExit, ButtonKey::kEnter, Command::kExit},
        // Proportions alone belong to Go: Shift+Enter on another button is nothing.
        KeyCase{"ShiftEnterOnClearRunsNothing", Command::kClear, ButtonKey::kShiftEnter,
                std::nullopt},
        KeyCase{"ShiftEnterOnExitRunsNothing", Command::kExit, ButtonKey::kShiftEnter,
                std::nullopt}),
    test_support::RowName());

struct RoleCase {
  const char* tag;
  std::string_view role;
  std::optional<Command> command;
  std::optional<Option> option;
  std::optional<std::size_t> field_place;
};

class RoleTest : public testing::TestWithParam<RoleCase> {};

// A role names one command, option or field; a component's name names none.
TEST_P(RoleTest, NamesWhatItNames) {
  const RoleCase& c = GetParam();
  EXPECT_EQ(c.command, CommandOfRole(c.role));
  EXPECT_EQ(c.option, OptionOfRole(c.role));
  EXPECT_EQ(c.field_place, FieldPlace(c.role));
  if (c.command) {
    EXPECT_EQ(c.role, CommandRoleOf(*c.command));
  }
  if (c.option) {
    EXPECT_EQ(c.role, OptionRole(*c.option));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoleTest,
    testing::Values(
        RoleCase{"Go", "go", Command::kGo, std::nullopt, std::nullopt},
        RoleCase{"Clear", "clear", Command::kClear, std::nullopt, std::nullopt},
        RoleCase{"Exit", "exit", Command::kExit, std::nullopt, std::nullopt},
        RoleCase{"Mail", "mail", Command::kMail, std::nullopt, std::nullopt},
        RoleCase{"HomePage", "homePage", Command::kHomePage, std::nullopt, std::nullopt},
        RoleCase{"UpdatePage", "updatePage", Command::kUpdatePage, std::nullopt, std::nullopt},
        RoleCase{"FirstOption", "sedentary", std::nullopt, Option::kSedentary, std::nullopt},
        RoleCase{"LastOption", "type", std::nullopt, Option::kType, std::nullopt},
        RoleCase{"OptionOfTwoWords", "fastToDump", std::nullopt, Option::kFastToDump, std::nullopt},
        RoleCase{"FirstField", "wrist", std::nullopt, std::nullopt, 0},
        RoleCase{"LastField", "offset", std::nullopt, std::nullopt, kFieldCount - 1},
        // Roles are matched whole and as written.
        RoleCase{"ComponentName", "Button1", std::nullopt, std::nullopt, std::nullopt},
        RoleCase{"OptionComponentName", "RadioButton2", std::nullopt, std::nullopt, std::nullopt},
        RoleCase{"OtherCase", "Go", std::nullopt, std::nullopt, std::nullopt},
        RoleCase{"Empty", "", std::nullopt, std::nullopt, std::nullopt}),
    test_support::RowName());

// The proportions alone have no control: no role may name them.
TEST(CommandRoles, EveryRoleNamesItsOwnCommandAndNoneTheProportionsAlone) {
  for (const CommandRole& row : kCommandRoles) {
    EXPECT_EQ(std::optional(row.command), CommandOfRole(row.role)) << row.role;
    EXPECT_NE(Command::kGoProportions, row.command) << row.role;
  }
  EXPECT_EQ("", CommandRoleOf(Command::kGoProportions));
}

}  // namespace
}  // namespace madvik
