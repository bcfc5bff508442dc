// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The Win32 window, created for real and driven by messages as a user drives it: texts set into
// the fields, clicks on the buttons and options, keys through the same IsDialogMessageW the
// message loop uses. An error box is read and closed from inside its modal loop by a timer;
// another timer fails the test and closes any box nobody expected.

// windows.h first: the other platform headers build on it.
// clang-format off
#include <windows.h>
#include <oleacc.h>
// clang-format on

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "commands.h"
#include "error_box.h"
#include "errors.h"
#include "form_rules.h"
#include "go.h"
#include "madvik.h"
#include "madvik_build_settings.h"
#include "screen_reader.h"
#include "shell_link.h"
#include "text.h"
#include "window_rows.h"

namespace {

namespace form = madvik::windows::form;
using namespace madvik::test_support;
using madvik::windows::Utf8FromWide;
using madvik::windows::WideFromUtf8;
using madvik::windows::WindowText;

// The texts of the boxes and the lines' places as the core has them; the wording's own tests are
// the core's.
std::string RefusedBoxText(const std::string& typed) {
  return madvik::ErrorBoxText(madvik::EConvertError(typed));
}

constexpr int kFirstEnergyLine = static_cast<int>(madvik::kProportionLineCount);
constexpr int kLastLine = static_cast<int>(madvik::kResultLineCount) - 1;

// ---------------------------------------------------------------------------------------------
// The user's regional settings, as Control Panel changes them.

void SetUserDecimalSeparator(const wchar_t* separator) {
  ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator));
}

// ---------------------------------------------------------------------------------------------
// Error boxes, seen from inside their modal loop.

// Where the ink of a line of drawn text lies: its rows, and the rows of its leftmost and of its
// rightmost inked column (each top to bottom, -1 where nothing is inked).
struct InkEnds {
  int top = -1;
  int bottom = -1;
  int left_top = -1;
  int left_bottom = -1;
  int right_top = -1;
  int right_bottom = -1;
};

struct SeenBox {
  std::wstring caption;
  std::wstring text;
  HWND owner;
  bool stop_icon;
  bool owner_enabled;  // while the box is open
  InkEnds ink;         // of the text as the box drew it
};

struct BoxWatch {
  bool expected = false;
  std::vector<SeenBox> seen;
};
BoxWatch g_boxes;

HWND OpenBox() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM out) -> BOOL {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (std::wcscmp(name, L"#32770") == 0 && IsWindowVisible(window)) {
          *reinterpret_cast<HWND*>(out) = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

double Contrast(COLORREF a, COLORREF b);

// The ink of the text a static control drew: every pixel that stands out at least 3:1 from the
// control's background, taken at its top left corner.
InkEnds InkOf(HWND control) {
  UpdateWindow(control);
  RECT client;
  GetClientRect(control, &client);
  HDC dc = GetDC(control);
  const COLORREF background = GetPixel(dc, 0, 0);
  InkEnds ink;
  int left = -1;
  int right = -1;
  std::vector<std::pair<int, int>> columns(static_cast<std::size_t>(client.right), {-1, -1});
  for (int x = 0; x < client.right; ++x) {
    for (int y = 0; y < client.bottom; ++y) {
      if (Contrast(GetPixel(dc, x, y), background) < 3.0) continue;
      auto& column = columns[static_cast<std::size_t>(x)];
      if (column.first < 0) column.first = y;
      column.second = y;
      if (ink.top < 0 || y < ink.top) ink.top = y;
      ink.bottom = std::max(ink.bottom, y);
      if (left < 0) left = x;
      right = x;
    }
  }
  ReleaseDC(control, dc);
  if (left >= 0) {
    std::tie(ink.left_top, ink.left_bottom) = columns[static_cast<std::size_t>(left)];
    std::tie(ink.right_top, ink.right_bottom) = columns[static_cast<std::size_t>(right)];
  }
  return ink;
}

SeenBox ReadBox(HWND box) {
  HWND owner = GetWindow(box, GW_OWNER);
  SeenBox seen{WindowText(box), L"", owner, false, IsWindowEnabled(owner) != FALSE, {}};
  EnumChildWindows(
      box,
      [](HWND child, LPARAM out) -> BOOL {
        auto& into = *reinterpret_cast<SeenBox*>(out);
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        if (std::wcscmp(name, L"Static") != 0) return TRUE;
        if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
          into.stop_icon = SendMessageW(child, STM_GETICON, 0, 0) != 0;
        } else if (GetWindowTextLengthW(child) > 0) {
          into.text = WindowText(child);
          into.ink = InkOf(child);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&seen));
  return seen;
}

void CloseBox(HWND box) {
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

// Fires as soon as the box's loop waits: reads an expected box and closes it.
void CALLBACK ReadExpectedBox(HWND, UINT, UINT_PTR, DWORD) {
  if (!g_boxes.expected) return;
  if (HWND box = OpenBox()) {
    g_boxes.seen.push_back(ReadBox(box));
    g_boxes.expected = false;
    CloseBox(box);
  }
}

// Fires later: a box still open here was not expected.
void CALLBACK FailOnUnexpectedBox(HWND, UINT, UINT_PTR, DWORD) {
  if (g_boxes.expected) return;
  if (HWND box = OpenBox()) {
    ADD_FAILURE() << "unexpected error box: " << Utf8FromWide(ReadBox(box).text);
    CloseBox(box);
  }
}

// ---------------------------------------------------------------------------------------------
// The window and how a user reaches it.

int IndexOfField(std::string_view role) {
  for (int i = 0; i < form::kControlCount; ++i) {
    if (form::kControls[i].field == role) return i;
  }
  return -1;
}

int IndexOfLine(int line) {
  for (int i = 0; i < form::kControlCount; ++i) {
    if (form::kControls[i].result_line == line) return i;
  }
  return -1;
}

// A control found by its name in the form's table, as the shared tables name what is clicked.
int IndexOfControl(std::string_view name) {
  for (int i = 0; i < form::kControlCount; ++i) {
    if (name == form::kControls[i].name) return i;
  }
  return -1;
}

// RadioButton<number>, found by its name in the form's table.
int IndexOfOption(int number) {
  return IndexOfControl("RadioButton" + std::to_string(number));
}

class WindowTest : public testing::Test {
 protected:
  void SetUp() override { Open(L"."); }

  void TearDown() override {
    madvik::windows::ReplaceShellOpener({});
    KillTimer(nullptr, expected_timer_);
    KillTimer(nullptr, guard_timer_);
    form_.reset();
    Pump();
    BYTE keys[256] = {};
    SetKeyboardState(keys);
    EXPECT_FALSE(g_boxes.expected) << "an expected error box never opened";
    g_boxes = {};
  }

  void Open(const wchar_t* separator) {
    form_.reset();
    SetUserDecimalSeparator(separator);
    form_ = std::make_unique<TForm1>(GetModuleHandleW(nullptr));
    form_->ShowAtStart(madvik::StartupShow::kNormal);
    quit_posted_ = false;
    // One pair of timers for the test, however often it opens the window.
    if (expected_timer_ == 0) {
      expected_timer_ = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, ReadExpectedBox);
    }
    if (guard_timer_ == 0) guard_timer_ = SetTimer(nullptr, 0, 1000, FailOnUnexpectedBox);
    Pump();
  }

  // The messages waiting, through the loop's own step.
  void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        quit_posted_ = true;
      } else if (form_ != nullptr) {
        form_->DeliverMessage(message);
      } else {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
  }

  HWND At(int index) const { return form_->Control(index); }
  HWND Field(std::string_view role) const { return At(IndexOfField(role)); }
  std::string Text(HWND control) const { return Utf8FromWide(WindowText(control)); }

  void SetText(HWND control, const std::string& text) {
    SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(WideFromUtf8(text).c_str()));
  }

  void Click(int index) {
    SendMessageW(At(index), BM_CLICK, 0, 0);
    Pump();
  }

  void Command(int command) {
    SendMessageW(form_->Handle(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
    Pump();
  }

  // A message to the focused control, as the queue delivers it.
  static MSG Message(UINT kind, WPARAM wparam, LPARAM lparam) {
    MSG message{};
    message.hwnd = GetFocus();
    message.message = kind;
    message.wParam = wparam;
    message.lParam = lparam;
    message.time = GetTickCount();
    return message;
  }

  // A key pressed and released on the focused control, with Shift or Ctrl held as asked.
  void Key(WPARAM key, bool shift = false, bool ctrl = false) {
    BYTE keys[256] = {};
    keys[VK_SHIFT] = keys[VK_LSHIFT] = shift ? 0x80 : 0;
    keys[VK_CONTROL] = keys[VK_LCONTROL] = ctrl ? 0x80 : 0;
    SetKeyboardState(keys);
    MSG down = Message(WM_KEYDOWN, key, 1);
    form_->DeliverMessage(down);
    Pump();
    MSG up = Message(WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
    form_->DeliverMessage(up);
    Pump();
    BYTE none[256] = {};
    SetKeyboardState(none);
  }

  void Type(const std::string& text) {
    for (wchar_t character : WideFromUtf8(text)) {
      MSG typed = Message(WM_CHAR, character, 1);
      form_->DeliverMessage(typed);
      Pump();
    }
  }

  int Focused() const { return form_->ControlIndex(GetFocus()); }
  std::string FocusedName() const {
    const int index = Focused();
    return index < 0 ? std::string("(none)") : form::kControls[index].name;
  }

  Lines ShownLines() const {
    Lines lines;
    for (std::size_t line = 0; line < lines.size(); ++line) {
      lines[line] = Text(At(IndexOfLine(static_cast<int>(line))));
    }
    return lines;
  }

  bool Checked(int number) const {
    return SendMessageW(At(IndexOfOption(number)), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }

  // Runs the action and returns the error box it opened (read inside its loop and closed).
  SeenBox ExpectBox(const std::function<void()>& action) {
    g_boxes.expected = true;
    g_boxes.seen.clear();
    action();
    EXPECT_EQ(g_boxes.seen.size(), 1u) << "no error box";
    return g_boxes.seen.empty() ? SeenBox{} : g_boxes.seen.front();
  }

  // Where a control lies in the canvas (or its panel), in pixels.
  madvik::FormRect PlaceOf(int index) const {
    RECT rect;
    GetWindowRect(At(index), &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(At(index)), reinterpret_cast<POINT*>(&rect), 2);
    return {static_cast<int>(rect.left), static_cast<int>(rect.top),
            static_cast<int>(rect.right - rect.left), static_cast<int>(rect.bottom - rect.top)};
  }

  std::unique_ptr<TForm1> form_;
  UINT_PTR expected_timer_ = 0;
  UINT_PTR guard_timer_ = 0;
  bool quit_posted_ = false;
};

// ---------------------------------------------------------------------------------------------
// The everyday table in every region's separator, and the failures table (tests/cases)

// What the window showed for each everyday run and each failure, in the tables' order, written
// for the comparison across builds once every one has run.
std::vector<std::string>& RecordedRuns() {
  static std::vector<std::string> runs(EverydayRuns().size() + Failures().rows.size());
  return runs;
}

// Written only when every run ran: a filtered run writes nothing to compare.
void WriteRecordedRuns() {
  const char* path = std::getenv("MADVIK_WINDOW_LINES");
  if (path == nullptr) return;
  std::string all;
  for (const std::string& run : RecordedRuns()) {
    if (run.empty()) return;
    all += run;
  }
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return;
  std::fwrite(all.data(), 1, all.size(), file);
  std::fclose(file);
}

std::string TestNameOf(std::string tag) {
  for (char& c : tag) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return tag;
}

class EverydayTest : public WindowTest, public testing::WithParamInterface<std::size_t> {};

TEST_P(EverydayTest, ShowsTheTwelveLinesInTheRegionsSeparator) {
  const EverydayRun run = EverydayRuns()[GetParam()];
  Open(WideFromUtf8(run.separator).c_str());
  for (const std::string& option : run.options) Click(IndexOfControl(option));
  SetText(Field("wrist"), run.wrist);
  SetText(Field("weight"), run.weight);
  Click(form::Button1);
  EXPECT_EQ(ShownLines(), run.lines);
  RecordedRuns()[GetParam()] = WindowRunText(run.tag, ShownLines(), "");
}

INSTANTIATE_TEST_SUITE_P(Table, EverydayTest, testing::Range<std::size_t>(0, EverydayRuns().size()),
                         [](const testing::TestParamInfo<std::size_t>& row_info) {
                           return TestNameOf(EverydayRuns()[row_info.param].tag);
                         });

class FailureTest : public WindowTest, public testing::WithParamInterface<std::size_t> {
 protected:
  // The run before: the options chosen, wrist and weight typed, Go.
  void RunBefore(const FailureTable& table) {
    Open(L",");
    for (const std::string& option : table.options) Click(IndexOfControl(option));
    SetText(Field("wrist"), table.wrist);
    SetText(Field("weight"), table.weight);
    Click(form::Button1);
    ASSERT_EQ(ShownLines(), table.lines_before);
  }

  void TypeFields(const std::array<std::string, 5>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) SetText(Field(kFieldRoles[i]), fields[i]);
  }
};

TEST_P(FailureTest, ShowsTheBoxAndKeepsTheLinesItDidNotReach) {
  const FailureTable table = Failures();
  const FailureRun& row = table.rows[GetParam()];
  RunBefore(table);
  TypeFields(row.fields);
  const SeenBox box = ExpectBox([&] { Click(form::Button1); });
  EXPECT_EQ(Utf8FromWide(box.text), row.box_text);
  Lines expected = table.lines_before;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (row.lines[i]) expected[i] = *row.lines[i];
  }
  EXPECT_EQ(ShownLines(), expected);
  RecordedRuns()[EverydayRuns().size() + GetParam()] =
      WindowRunText("failure: " + row.tag, ShownLines(), Utf8FromWide(box.text));
  // The window goes on working: the texts of again give the lines of before once more.
  TypeFields(table.again);
  Click(form::Button1);
  EXPECT_EQ(ShownLines(), table.lines_before);
}

INSTANTIATE_TEST_SUITE_P(Table, FailureTest, testing::Range<std::size_t>(0, Failures().rows.size()),
                         [](const testing::TestParamInfo<std::size_t>& row_info) {
                           return TestNameOf(Failures().rows[row_info.param].tag);
                         });

// ---------------------------------------------------------------------------------------------
// The error box

TEST_F(WindowTest, ErrorBoxIsOwnedByTheWindowCaptionedWithTheTitleAndShowsTheStopIcon) {
  const SeenBox box = ExpectBox([&] { Click(form::Button1); });
  EXPECT_EQ(box.owner, form_->Handle());
  // The title rule on this program's file name, madvik_win32_tests.exe.
  EXPECT_EQ(Utf8FromWide(box.caption), "madvik_win32_tests");
  EXPECT_TRUE(box.stop_icon);
  EXPECT_FALSE(box.owner_enabled) << "the window took input while its error box was open";
  EXPECT_TRUE(IsWindowEnabled(form_->Handle()));
  // The window goes on working: the focus is back on Go and the next Go runs.
  EXPECT_EQ(FocusedName(), "Button1");
  SetText(Field("wrist"), "17");
  ExpectBox([&] { Click(form::Button1); });
  EXPECT_EQ(Text(At(IndexOfLine(0))), "At a wrist 17 cm.");
}

// ---------------------------------------------------------------------------------------------
// Clear, the options and the menu

TEST_F(WindowTest, ClearEmptiesTheMeasurementsAndLinesAndKeepsTheOptions) {
  for (int number : {2, 5, 8}) Click(IndexOfOption(number));
  SetText(Field("wrist"), "17");
  SetText(Field("weight"), "80");
  Click(form::Button1);
  ASSERT_EQ(Text(At(IndexOfLine(kLastLine))), "New norm of calories  2525 calories");
  Click(form::Button2);
  EXPECT_EQ(ShownLines(), Lines{});
  EXPECT_EQ(Text(Field("wrist")), "");
  EXPECT_EQ(Text(Field("weight")), "");
  EXPECT_EQ(Text(Field("coefficient")), "1.2");
  EXPECT_EQ(Text(Field("factor")), "17");
  EXPECT_EQ(Text(Field("offset")), "-497");
  EXPECT_TRUE(Checked(2) && Checked(5) && Checked(8));
  // An empty line is as wide as a space, as high as a line of text.
  EXPECT_EQ(PlaceOf(IndexOfLine(0)).height, form_->TextHeight());
}

struct OptionRow {
  int number;
  const char* field;
  const char* text;  // with a comma, the separator of the window it is chosen in
};

const OptionRow kOptionRows[] = {
    {1, "coefficient", "0,8"}, {2, "coefficient", "1,2"}, {3, "coefficient", "1,7"},
    {4, "factor", "16"},       {5, "factor", "17"},       {6, "factor", "18"},
    {7, "offset", "-985"},     {8, "offset", "-497"},     {9, "offset", "314"},
};

class OptionTest : public WindowTest, public testing::WithParamInterface<OptionRow> {};

TEST_P(OptionTest, WritesItsCoefficientOnceAndUnchecksItsSiblings) {
  const OptionRow& row = GetParam();
  Open(L",");
  const int first_of_group = (row.number - 1) / 3 * 3 + 1;
  const int sibling = row.number == first_of_group ? first_of_group + 1 : first_of_group;
  Click(IndexOfOption(sibling));
  Click(IndexOfOption(row.number));
  EXPECT_EQ(Text(Field(row.field)), WithSeparator(row.text, ","));
  EXPECT_TRUE(Checked(row.number));
  EXPECT_FALSE(Checked(sibling));
  // Checking it again is no change of choice: the handler does not run.
  SetText(Field(row.field), "typed");
  Click(IndexOfOption(row.number));
  EXPECT_EQ(Text(Field(row.field)), "typed");
}

INSTANTIATE_TEST_SUITE_P(Options, OptionTest, testing::ValuesIn(kOptionRows),
                         [](const auto& row_info) {
                           return "RadioButton" + std::to_string(row_info.param.number);
                         });

struct MenuEntry {
  std::string caption;
  bool popup;
  bool checked;
  UINT command;
};

std::vector<MenuEntry> MenuEntries(HMENU menu) {
  std::vector<MenuEntry> entries;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t caption[64] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING | MIIM_SUBMENU | MIIM_STATE | MIIM_ID;
    info.dwTypeData = caption;
    info.cch = 64;
    GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
    entries.push_back({Utf8FromWide(caption), info.hSubMenu != nullptr,
                       (info.fState & MFS_CHECKED) != 0, info.wID});
  }
  return entries;
}

TEST_F(WindowTest, MenuHoldsTheDefinitionsItemsWithUpdateCheckedOnTheBar) {
  HMENU bar = GetMenu(form_->Handle());
  ASSERT_NE(bar, nullptr);
  const auto items = MenuEntries(bar);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].caption, "Menu");
  EXPECT_TRUE(items[0].popup);
  EXPECT_EQ(items[1].caption, "Service");
  EXPECT_EQ(items[2].caption, "Update");
  EXPECT_FALSE(items[2].popup);
  EXPECT_TRUE(items[2].checked);
  const auto commands = MenuEntries(GetSubMenu(bar, 0));
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].caption, "Clear");
  EXPECT_EQ(commands[1].caption, "Go !");
  EXPECT_EQ(commands[2].caption, "Exit");
  const auto service = MenuEntries(GetSubMenu(bar, 1));
  ASSERT_EQ(service.size(), 1u);
  EXPECT_EQ(service[0].caption, "Help !");

  // Go and Clear of the menu do what the buttons do.
  for (int number : {2, 5, 8}) Click(IndexOfOption(number));
  SetText(Field("wrist"), "17");
  SetText(Field("weight"), "80");
  Command(static_cast<int>(commands[1].command));
  EXPECT_EQ(Text(At(IndexOfLine(kFirstEnergyLine))), "Your norm of calories per day 3022 calories");
  Command(static_cast<int>(commands[0].command));
  EXPECT_EQ(ShownLines(), Lines{});
  EXPECT_EQ(Text(Field("wrist")), "");
}

TEST_F(WindowTest, ExitClosesTheWindowAndEndsTheLoop) {
  HWND window = form_->Handle();
  Click(form::Button3);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(quit_posted_);
}

// ---------------------------------------------------------------------------------------------
// Links

// shell32 and what it brings are loaded by the first link followed, not by every start.
TEST_F(WindowTest, TheWindowStartsWithoutTheShellThatOnlyTheLinksNeed) {
  EXPECT_EQ(GetModuleHandleW(L"shell32.dll"), nullptr);
}

TEST_F(WindowTest, LinksHandTheirAddressToTheShellOwnedByTheDesktop) {
  std::vector<madvik::windows::ShellRequest> requests;
  madvik::windows::ReplaceShellOpener(
      [&](const madvik::windows::ShellRequest& request) { requests.push_back(request); });
  SetText(Field("wrist"), "17");
  Command(form::N6);
  SendMessageW(At(form::Image1), WM_LBUTTONUP, 0, 0);
  Command(form::N7);
  Command(form::N7);
  ASSERT_EQ(requests.size(), 4u);
  // The addresses the build was configured with: a mail, the home page, the update page.
  EXPECT_EQ(Utf8FromWide(requests[0].address), MADVIK_MAIL_LINK);
  EXPECT_EQ(Utf8FromWide(requests[1].address), MADVIK_HOME_PAGE);
  EXPECT_EQ(Utf8FromWide(requests[2].address), MADVIK_UPDATE_PAGE);
  EXPECT_EQ(Utf8FromWide(requests[3].address), MADVIK_UPDATE_PAGE);
  EXPECT_EQ(std::string(MADVIK_MAIL_LINK).rfind("mailto:", 0), 0u);
  EXPECT_EQ(std::string(MADVIK_UPDATE_PAGE).rfind("http://", 0), 0u);
  for (const auto& request : requests) {
    EXPECT_EQ(request.owner, GetDesktopWindow());
    EXPECT_EQ(request.operation, L"open");
    EXPECT_EQ(request.show_command, 0);
  }
  // Nothing in the window changes, and Update stays checked.
  EXPECT_EQ(Text(Field("wrist")), "17");
  EXPECT_TRUE(MenuEntries(GetMenu(form_->Handle()))[2].checked);
}

// ---------------------------------------------------------------------------------------------
// Regional settings

TEST_F(WindowTest, ARegionalSettingsChangeIsFollowedWithoutARestart) {
  EXPECT_EQ(form_->CurrentDecimalSeparator(), madvik::DecimalSeparator::Period());
  SetUserDecimalSeparator(L",");
  // Another area of the settings changing is no reason to read them again.
  SendMessageW(form_->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"));
  EXPECT_EQ(form_->CurrentDecimalSeparator(), madvik::DecimalSeparator::Period());
  SendMessageW(form_->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
  EXPECT_EQ(form_->CurrentDecimalSeparator(), madvik::DecimalSeparator::Comma());
  SetText(Field("wrist"), "17,5");
  ExpectBox([&] { Click(form::Button1); });  // no options: the factor is refused
  EXPECT_EQ(Text(At(IndexOfLine(1))), "The grasp of a breast will make about 113,8cm.");
}

// ---------------------------------------------------------------------------------------------
// Places and sizes

TEST_F(WindowTest, ControlsLieAtTheirDesignedPlacesAt96DotsPerInch) {
  ASSERT_EQ(form_->TextHeight(), 13) << "MS Sans Serif is not installed in the Wine prefix";
  for (int i = 0; i < form::kControlCount; ++i) {
    const form::Control& control = form::kControls[i];
    const madvik::FormRect place = PlaceOf(i);
    SCOPED_TRACE(control.name);
    EXPECT_EQ(place.left, control.rect.left);
    EXPECT_EQ(place.top, control.rect.top);
    if (control.kind == form::Kind::kLabel) {
      EXPECT_EQ(place.height, 13);
    } else if (control.kind == form::Kind::kOption) {
      EXPECT_GE(place.width, control.rect.width);  // grown where the caption needs it
      EXPECT_EQ(place.height, control.rect.height);
    } else {
      EXPECT_EQ(place.width, control.rect.width);
      EXPECT_EQ(place.height, control.rect.height);
    }
  }
}

// Labels and the picture lie beneath every windowed control of their parent, so a heading that
// touches a panel leaves its bevel whole, and the later of two overlapping ones lies above.
TEST_F(WindowTest, LabelsAndThePictureLieBeneathTheWindowedControls) {
  const auto painted = [](int index) {
    return form::kControls[index].kind == form::Kind::kLabel ||
           form::kControls[index].kind == form::Kind::kPicture;
  };
  for (HWND parent : {form_->Canvas(), At(form::Panel1)}) {
    std::vector<int> top_to_bottom;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      top_to_bottom.push_back(form_->ControlIndex(child));
    }
    const auto first_painted = std::find_if(top_to_bottom.begin(), top_to_bottom.end(), painted);
    SCOPED_TRACE(form_->ControlIndex(parent));
    EXPECT_TRUE(std::all_of(first_painted, top_to_bottom.end(), painted));
    EXPECT_TRUE(std::is_sorted(first_painted, top_to_bottom.end(), std::greater<int>()));
  }
}

// Whether the font a control draws with is an outline (TrueType) face, and its face name.
std::pair<bool, std::wstring> FontOf(HWND control) {
  HDC dc = GetDC(control);
  HGDIOBJ before =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  SelectObject(dc, before);
  ReleaseDC(control, dc);
  return {(metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0, face};
}

TEST_F(WindowTest, ControlsScaleWithTheTextHeightAt144DotsPerInch) {
  // At 96 dots per inch the bitmap MS Sans Serif of the definition.
  EXPECT_EQ(FontOf(At(form::Button1)), std::make_pair(false, std::wstring(L"MS Sans Serif")));
  RECT frame;
  GetWindowRect(form_->Handle(), &frame);
  SendMessageW(form_->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
               reinterpret_cast<LPARAM>(&frame));
  Pump();
  const int height = form_->TextHeight();
  EXPECT_GE(height, 19);
  EXPECT_LE(height, 20);
  // Elsewhere an outline face of the same metrics, drawn at the screen's resolution.
  EXPECT_TRUE(FontOf(At(form::Button1)).first);
  EXPECT_TRUE(FontOf(At(form::Label1)).first);
  for (int i = 0; i < form::kControlCount; ++i) {
    const form::Control& control = form::kControls[i];
    SCOPED_TRACE(control.name);
    const madvik::FormRect scaled = madvik::ScaledRect(control.rect, height, 13);
    const madvik::FormRect place = PlaceOf(i);
    EXPECT_EQ(place.left, scaled.left);
    EXPECT_EQ(place.top, scaled.top);
    if (control.kind == form::Kind::kLabel) continue;
    if (control.kind == form::Kind::kOption) {
      EXPECT_GE(place.width, scaled.width);
    } else {
      EXPECT_EQ(place, scaled);
    }
  }
}

// Every caption whole: an option is at least as wide as its box and caption; a line at least as
// wide as its text.
// Every caption and line whole, at 96 and at 144 dots per inch: an option at least as wide as
// its box and caption, a line at least as wide as its text, neither past its panel's inner edge.
class CaptionsWholeTest : public WindowTest, public testing::WithParamInterface<int> {};

TEST_P(CaptionsWholeTest, EveryCaptionAndLineIsWhole) {
  const int dpi = GetParam();
  if (dpi != form_->DotsPerInch()) {
    RECT frame;
    GetWindowRect(form_->Handle(), &frame);
    SendMessageW(form_->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&frame));
    Pump();
  }
  for (int number : {2, 6, 7}) Click(IndexOfOption(number));
  SetText(Field("wrist"), "17");
  SetText(Field("weight"), "80");
  Click(form::Button1);
  const int box = madvik::MulDivRounded(13 + 4, form_->TextHeight(), 13);
  for (int i = 0; i < form::kControlCount; ++i) {
    const form::Control& control = form::kControls[i];
    if (control.kind != form::Kind::kOption && control.kind != form::Kind::kLabel) continue;
    SCOPED_TRACE(control.name);
    HDC dc = GetDC(At(i));
    HGDIOBJ before =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(At(i), WM_GETFONT, 0, 0)));
    const std::wstring text = WindowText(At(i));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, before);
    ReleaseDC(At(i), dc);
    EXPECT_GE(PlaceOf(i).width, size.cx + (control.kind == form::Kind::kOption ? box : 0));
    if (control.parent >= 0) {
      EXPECT_LE(PlaceOf(i).Right(), PlaceOf(control.parent).width - 1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DotsPerInch, CaptionsWholeTest, testing::Values(96, 144));

TEST_F(WindowTest, ScrollBarsShowOnlyWhileTheControlsDoNotFit) {
  auto resize_client = [&](int width, int height) {
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame,
                       static_cast<DWORD>(GetWindowLongPtrW(form_->Handle(), GWL_STYLE)) &
                           ~static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL),
                       TRUE, 0);
    SetWindowPos(form_->Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    Pump();
  };
  auto bars = [&] {
    const LONG_PTR style = GetWindowLongPtrW(form_->Handle(), GWL_STYLE);
    return std::pair<bool, bool>((style & WS_HSCROLL) != 0, (style & WS_VSCROLL) != 0);
  };
  // Inside the window's one-pixel border, 593 x 321 are the controls' right and bottom edges.
  resize_client(595, 323);
  EXPECT_EQ(bars(), std::make_pair(false, false));
  resize_client(594, 400);
  EXPECT_EQ(bars(), std::make_pair(true, false));
  resize_client(700, 322);
  EXPECT_EQ(bars(), std::make_pair(false, true));
  resize_client(595, 323);
  EXPECT_EQ(bars(), std::make_pair(false, false));
  // Scrolled to the far end, the last control's edge lies at the window's.
  resize_client(400, 200);
  SendMessageW(form_->Handle(), WM_HSCROLL, SB_BOTTOM, 0);
  RECT client;
  GetClientRect(form_->Handle(), &client);
  RECT exit_button;
  GetWindowRect(At(form::Button3), &exit_button);
  MapWindowPoints(HWND_DESKTOP, form_->Handle(), reinterpret_cast<POINT*>(&exit_button), 2);
  EXPECT_EQ(exit_button.right, client.right - 1 - (593 - 587));
}

TEST_F(WindowTest, TheKeyboardScrollsTheFocusedControlIntoView) {
  RECT frame{0, 0, 300, 150};
  AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, TRUE, 0);
  SetWindowPos(form_->Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  auto shown = [&](int index) {
    RECT place;
    RECT client;
    GetWindowRect(At(index), &place);
    MapWindowPoints(HWND_DESKTOP, form_->Handle(), reinterpret_cast<POINT*>(&place), 2);
    GetClientRect(form_->Handle(), &client);
    return place.left >= 0 && place.top >= 0 && place.right <= client.right &&
           place.bottom <= client.bottom;
  };
  SetFocus(At(form::Button1));
  Key(VK_TAB);  // the wrist field, top left
  EXPECT_EQ(FocusedName(), "Edit2");
  EXPECT_TRUE(shown(form::Edit2));
  Key(VK_TAB);  // Clear, bottom right
  EXPECT_EQ(FocusedName(), "Button2");
  EXPECT_TRUE(shown(form::Button2));
  Key(VK_TAB, /*shift=*/true);
  EXPECT_TRUE(shown(form::Edit2));
}

TEST_F(WindowTest, ALongPastedTextGivesABoxWithItsBeginningAndClosingWords) {
  SetText(Field("wrist"), std::string(5000, '7') + "x");
  const SeenBox box = ExpectBox([&] { Click(form::Button1); });
  const std::string text = Utf8FromWide(box.text);
  EXPECT_LE(box.text.size(), 400u);
  EXPECT_EQ(text.rfind("'\u2068777", 0), 0u) << text;
  EXPECT_NE(text.find("\u2026"), std::string::npos);
  const std::string refused_nothing = RefusedBoxText("");
  const std::string ending = "77x" + refused_nothing.substr(refused_nothing.find("\u2069"));
  EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
}

std::string Repeated(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// The box keeps the first and the last 80 characters of a long paste, counted as the page and
// the Linux window count them, in characters and never splitting a letter from its accent.
TEST_F(WindowTest, ALongPasteShowsTheFirstAndLast80CharactersItHolds) {
  struct Row {
    const char* tag;
    std::string typed;
    std::string quoted_in_the_box;
  };
  const std::string ellipsis = "\u2026";
  const Row rows[] = {
      {"digits", "1" + std::string(5000, '7') + "x",
       "1" + std::string(79, '7') + ellipsis + std::string(79, '7') + "x"},
      {"emoji, two UTF-16 units each", Repeated("\U0001F600", 3000),
       Repeated("\U0001F600", 80) + ellipsis + Repeated("\U0001F600", 80)},
      {"an accent at the first cut", std::string(79, 'a') + "e\u0301" + std::string(5000, 'b'),
       std::string(79, 'a') + ellipsis + std::string(80, 'b')},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tag);
    SetText(Field("wrist"), row.typed);
    const SeenBox box = ExpectBox([&] { Click(form::Button1); });
    EXPECT_EQ(Utf8FromWide(box.text), RefusedBoxText(row.quoted_in_the_box));
  }
}

TEST(ShortenedForTheBoxTest, NeverSplitsASurrogatePair) {
  // A pair straddling the cut at either end stays whole or goes whole.
  const std::wstring pair = L"\U0001F600";
  for (std::size_t shift = 0; shift < 2; ++shift) {
    const std::wstring text = std::wstring(159 + shift, L'a') + pair + std::wstring(1000, L'b') +
                              pair + std::wstring(159 - shift, L'c');
    const std::wstring shortened = madvik::windows::ShortenedForTheBox(text);
    for (std::size_t i = 0; i < shortened.size(); ++i) {
      const bool high = shortened[i] >= 0xD800 && shortened[i] <= 0xDBFF;
      const bool low = shortened[i] >= 0xDC00 && shortened[i] <= 0xDFFF;
      if (high) {
        EXPECT_TRUE(i + 1 < shortened.size() && shortened[i + 1] >= 0xDC00) << i;
      }
      if (low) {
        EXPECT_TRUE(i > 0 && shortened[i - 1] >= 0xD800 && shortened[i - 1] <= 0xDBFF) << i;
      }
    }
  }
  EXPECT_EQ(madvik::windows::ShortenedForTheBox(L"short"), L"short");
}

// ---------------------------------------------------------------------------------------------
// Start-up and keys

TEST_F(WindowTest, StartsEmptyWithNothingCheckedAndGoFocused) {
  EXPECT_EQ(FocusedName(), "Button1");
  EXPECT_EQ(ShownLines(), Lines{});
  for (const char* role : {"wrist", "weight", "factor", "coefficient", "offset"}) {
    EXPECT_EQ(Text(Field(role)), "") << role;
  }
  for (int number = 1; number <= 9; ++number) EXPECT_FALSE(Checked(number)) << number;
  // No field has a length limit: typing and pasting take any length.
  for (const char* role : {"wrist", "weight", "factor", "coefficient", "offset"}) {
    EXPECT_GE(SendMessageW(Field(role), EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE) << role;
  }
  EXPECT_EQ(Utf8FromWide(WindowText(form_->Handle())),
            "  Madvik  v.3.0     The programmer Orlanek");
  // Enter at once runs Go and reports the empty wrist.
  const SeenBox box = ExpectBox([&] { Key(VK_RETURN); });
  EXPECT_EQ(Utf8FromWide(box.text), RefusedBoxText(""));
}

TEST_F(WindowTest, TheFrameOpensAtItsDesignedPlaceMovedOntoTheScreen) {
  RECT frame;
  GetWindowRect(form_->Handle(), &frame);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(form_->Handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& work = monitor.rcWork;
  // The designed outer size, at the designed top; on the tests' 800 x 600 desktop the designed
  // left (373) would put the frame past the right edge, so it is moved left just enough.
  EXPECT_EQ(frame.right - frame.left, form::kDesignedFrame.width);
  EXPECT_EQ(frame.bottom - frame.top, form::kDesignedFrame.height);
  EXPECT_EQ(frame.top, form::kDesignedFrame.top);
  const int designed_right = form::kDesignedFrame.left + form::kDesignedFrame.width;
  if (designed_right > work.right) {
    EXPECT_EQ(frame.right, work.right);
  } else {
    EXPECT_EQ(frame.left, form::kDesignedFrame.left);
  }
}

TEST_F(WindowTest, AMaximisedStartOpensMaximised) {
  form_.reset();
  form_ = std::make_unique<TForm1>(GetModuleHandleW(nullptr));
  form_->ShowAtStart(madvik::StartupShow::kMaximized);
  Pump();
  EXPECT_TRUE(IsZoomed(form_->Handle()));
  RECT place;
  GetWindowRect(At(form::Button1), &place);
  MapWindowPoints(HWND_DESKTOP, form_->Canvas(), reinterpret_cast<POINT*>(&place), 2);
  EXPECT_EQ(place.left, 432);  // maximising moves nothing
}

TEST_F(WindowTest, AMinimisedStartShowsTheWindowWithGoFocusedWhenRestored) {
  form_.reset();
  form_ = std::make_unique<TForm1>(GetModuleHandleW(nullptr));
  form_->ShowAtStart(madvik::StartupShow::kMinimized);
  Pump();
  EXPECT_TRUE(IsIconic(form_->Handle()));
  ShowWindow(form_->Handle(), SW_RESTORE);
  SetForegroundWindow(form_->Handle());
  Pump();
  EXPECT_FALSE(IsIconic(form_->Handle()));
  EXPECT_EQ(FocusedName(), "Button1");
}

TEST_F(WindowTest, TheMenuBarReadsRightToLeftOnlyWhereTheLanguageDoes) {
  auto right_to_left_items = [&] {
    HMENU bar = GetMenu(form_->Handle());
    int count = 0;
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
      MENUITEMINFOW item{};
      item.cbSize = sizeof(item);
      item.fMask = MIIM_FTYPE;
      GetMenuItemInfoW(bar, static_cast<UINT>(i), TRUE, &item);
      if ((item.fType & MFT_RIGHTORDER) != 0) ++count;
    }
    return count;
  };
  EXPECT_EQ(right_to_left_items(), 0);  // the tests' language reads left to right
  form_->ApplyMenuDirection(true);
  EXPECT_EQ(right_to_left_items(), 3);
  form_->ApplyMenuDirection(false);
  EXPECT_EQ(right_to_left_items(), 0);
}

// The place of an option's group among the definition's option groups, its panels counted in
// the form's table, so that a group of any size is found by where its options sit.
int GroupOfOption(int index) {
  int group = 0;
  for (int panel = 0; panel < form::kControls[index].parent; ++panel) {
    group += form::kControls[panel].option_group ? 1 : 0;
  }
  return group;
}

// The first option of the group, in the form's table.
int FirstOptionOfGroup(int group) {
  for (int i = 0; i < form::kControlCount; ++i) {
    if (form::kControls[i].kind == form::Kind::kOption && GroupOfOption(i) == group) return i;
  }
  return -1;
}

// The tab stops in the definition's order: panels holding lines are none, and each option group
// is one, at its checked option or, with none checked, at its first.
std::vector<std::string> ExpectedTabCycle(const std::array<int, 3>& checked) {
  std::vector<std::string> cycle;
  for (int index : form::kTabOrder) {
    const form::Control& control = form::kControls[index];
    if (control.kind == form::Kind::kPanel) continue;
    if (control.kind == form::Kind::kOption) {
      const int group = GroupOfOption(index);
      const int number = checked[static_cast<std::size_t>(group)];
      const int stop = number != 0 ? IndexOfOption(number) : FirstOptionOfGroup(group);
      if (index != stop) continue;
    }
    cycle.push_back(control.name);
  }
  return cycle;
}

TEST_F(WindowTest, TabFollowsTheDefinitionsOrderAndReachesEveryGroup) {
  for (const std::array<int, 3>& checked :
       {std::array<int, 3>{0, 0, 0}, std::array<int, 3>{2, 0, 9}}) {
    for (int group = 0; group < 3; ++group) {
      if (checked[group] != 0) Click(IndexOfOption(checked[group]));
    }
    SetFocus(At(form::Button1));
    const std::vector<std::string> expected = ExpectedTabCycle(checked);
    std::vector<std::string> forwards{FocusedName()};
    for (std::size_t i = 1; i <= expected.size(); ++i) {
      Key(VK_TAB);
      forwards.push_back(FocusedName());
    }
    std::vector<std::string> cycle = expected;
    cycle.push_back(expected.front());
    EXPECT_EQ(forwards, cycle);
    Key(VK_TAB, /*shift=*/true);
    EXPECT_EQ(FocusedName(), expected.back());
  }
  // Tab with Ctrl held moves nothing.
  SetFocus(At(form::Button1));
  Key(VK_TAB, false, /*ctrl=*/true);
  EXPECT_EQ(FocusedName(), "Button1");
}

TEST_F(WindowTest, ArrowsWalkAmongSiblingsAndChooseOptions) {
  SetFocus(At(form::Button2));
  Key(VK_RIGHT);
  EXPECT_EQ(FocusedName(), "Panel1");
  SetFocus(At(form::Button1));
  Key(VK_LEFT);
  EXPECT_EQ(FocusedName(), "Panel5");
  Key(VK_DOWN);
  EXPECT_EQ(FocusedName(), "Button1");
  // In a group the arrows move among its three options, each reached becoming the chosen one.
  Click(IndexOfOption(1));
  Key(VK_RIGHT);
  EXPECT_EQ(FocusedName(), "RadioButton2");
  EXPECT_TRUE(Checked(2));
  EXPECT_EQ(Text(Field("coefficient")), "1.2");
  Key(VK_UP);
  Key(VK_UP);
  EXPECT_EQ(FocusedName(), "RadioButton3");
  // A field keeps the arrows for its caret.
  SetFocus(Field("wrist"));
  Key(VK_RIGHT);
  EXPECT_EQ(FocusedName(), "Edit2");
}

TEST_F(WindowTest, EnterOnGoRunsBothCalculationsShiftEnterTheProportionsAlone) {
  for (int number : {2, 5, 8}) Click(IndexOfOption(number));
  SetText(Field("wrist"), "17");
  SetText(Field("weight"), "80");
  SetFocus(At(form::Button1));
  Key(VK_RETURN, /*shift=*/true);
  EXPECT_EQ(Text(At(IndexOfLine(1))), "The grasp of a breast will make about 110.5cm.");
  EXPECT_EQ(Text(At(IndexOfLine(kFirstEnergyLine))), "");
  Key(VK_RETURN);
  EXPECT_EQ(Text(At(IndexOfLine(kFirstEnergyLine))), "Your norm of calories per day 3022 calories");
}

// What the fields hold before a control is worked: a full run, with coefficients no option
// writes, so that an option's text shows wherever it lands.
const madvik::FieldTexts kTextsBefore = {"17", "80", "15", "2", "100"};

// A control or menu item with a role in the window definition, as the generated form lists it.
struct Worked {
  std::string tag;
  int index;    // into kControls; -1 for a menu item
  int menu_id;  // the menu item's command; -1 for a control
};

std::vector<Worked> EveryControlWithARole() {
  std::vector<Worked> rows;
  for (int i = 0; i < form::kControlCount; ++i) {
    const form::Control& control = form::kControls[i];
    const std::string role = std::string(control.command) + control.option;
    if (!role.empty()) rows.push_back({std::string(control.name) + "_" + role, i, -1});
  }
  for (const form::MenuCommand& item : form::kMenuCommands) {
    rows.push_back({"Menu" + std::to_string(item.id) + "_" + item.command, -1, item.id});
  }
  return rows;
}

std::optional<madvik::FormAction> ActionOfRole(std::string_view role) {
  if (const auto command = madvik::CommandOfRole(role)) return *command;
  if (const auto option = madvik::OptionOfRole(role)) return *option;
  return std::nullopt;
}

// Runs the action in a window prepared with kTextsBefore and lines of its own, and compares what
// it shows, the box it opened, the links it followed and whether it closed with what the core
// says `expected_action` does.
class RoutingCheck : public WindowTest {
 protected:
  void CheckAgainstTheCore(const std::function<void()>& action,
                           const std::optional<madvik::FormAction>& expected_action) {
    const madvik::FormChange expected =
        expected_action
            ? madvik::Perform(*expected_action, kTextsBefore, form_->CurrentDecimalSeparator())
            : madvik::FormChange{};
    for (std::size_t i = 0; i < madvik::kFieldCount; ++i) {
      SetText(Field(madvik::kGoFieldRoles[i]), kTextsBefore[i]);
    }
    for (int line = 0; line < static_cast<int>(madvik::kResultLineCount); ++line) {
      SetText(At(IndexOfLine(line)), "line " + std::to_string(line) + " before");
    }
    std::vector<std::string> followed;
    madvik::windows::ReplaceShellOpener([&](const madvik::windows::ShellRequest& request) {
      followed.push_back(Utf8FromWide(request.address));
    });
    if (expected.box_text.empty()) {
      action();
    } else {
      EXPECT_EQ(Utf8FromWide(ExpectBox(action).text), expected.box_text);
    }
    EXPECT_EQ(followed, expected.link.empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{AddressOf(expected.link)});
    EXPECT_EQ(quit_posted_, expected.close);
    if (quit_posted_) return;
    for (std::size_t i = 0; i < madvik::kFieldCount; ++i) {
      EXPECT_EQ(Text(Field(madvik::kGoFieldRoles[i])),
                expected.fields[i] ? *expected.fields[i] : kTextsBefore[i])
          << madvik::kGoFieldRoles[i];
    }
    for (std::size_t line = 0; line < madvik::kResultLineCount; ++line) {
      EXPECT_EQ(
          Text(At(IndexOfLine(static_cast<int>(line)))),
          expected.lines[line] ? *expected.lines[line] : "line " + std::to_string(line) + " before")
          << "line " << line;
    }
  }

  // Where each link leads, as the build sets its addresses.
  static std::string AddressOf(std::string_view link) {
    if (link == "mail") return MADVIK_MAIL_LINK;
    if (link == "homePage") return MADVIK_HOME_PAGE;
    if (link == "updatePage") return MADVIK_UPDATE_PAGE;
    return "";
  }
};

// Every control and menu item with a role, worked as a user works it, does what the core says
// that role does. The rows are the generated form's: a control given a role in the definition is
// tested here without a line of this file changing.
class RoleTest : public RoutingCheck, public testing::WithParamInterface<Worked> {};

TEST_P(RoleTest, DoesWhatTheCoreSaysItsRoleDoes) {
  const Worked& worked = GetParam();
  std::string role;
  if (worked.index >= 0) {
    role =
        std::string(form::kControls[worked.index].command) + form::kControls[worked.index].option;
  } else {
    for (const form::MenuCommand& item : form::kMenuCommands) {
      if (item.id == worked.menu_id) role = item.command;
    }
  }
  const auto action = ActionOfRole(role);
  ASSERT_TRUE(action.has_value()) << "a role the core does not know: " << role;
  CheckAgainstTheCore(
      [&] {
        if (worked.menu_id >= 0) {
          Command(worked.menu_id);
        } else if (form::kControls[worked.index].kind == form::Kind::kPicture) {
          SendMessageW(At(worked.index), WM_LBUTTONUP, 0, 0);
          Pump();
        } else {
          Click(worked.index);
        }
      },
      action);
}

INSTANTIATE_TEST_SUITE_P(Definition, RoleTest, testing::ValuesIn(EveryControlWithARole()),
                         [](const testing::TestParamInfo<Worked>& row) { return row.param.tag; });

// Every command the core has is carried by a control or a menu item, every option by one control.
TEST(RoleTable, EveryCommandHasAControlAndEveryOptionOne) {
  std::vector<std::string> roles;
  for (const Worked& worked : EveryControlWithARole()) {
    roles.push_back(worked.tag.substr(worked.tag.find('_') + 1));
  }
  for (const madvik::CommandRole& row : madvik::kCommandRoles) {
    EXPECT_NE(std::find(roles.begin(), roles.end(), row.role), roles.end()) << row.role;
  }
  for (const madvik::Preset& row : madvik::kPresets) {
    EXPECT_EQ(std::count(roles.begin(), roles.end(), row.role), 1) << row.role;
  }
}

// A key on a push button, as the keyboard delivers it.
struct ButtonKeyRow {
  const char* tag;
  WPARAM key;  // a key pressed and released, or 0 for the character typed
  bool shift;
  bool ctrl;
  wchar_t typed;
  madvik::ButtonKey seen;
};

const ButtonKeyRow kButtonKeys[] = {
    {"Enter", VK_RETURN, false, false, 0, madvik::ButtonKey::kEnter},
    {"ShiftEnter", VK_RETURN, true, false, 0, madvik::ButtonKey::kShiftEnter},
    {"CtrlEnter", VK_RETURN, false, true, 0, madvik::ButtonKey::kOther},
    {"CtrlShiftEnter", VK_RETURN, true, true, 0, madvik::ButtonKey::kOther},
    // What Shift+Enter typed where the window let it through: no longer a way to Go.
    {"TypedCarriageReturn", 0, false, false, L'\r', madvik::ButtonKey::kOther},
    {"TypedDigit", 0, false, false, L'7', madvik::ButtonKey::kOther},
    {"TypedComma", 0, false, false, L',', madvik::ButtonKey::kOther},
};

class ButtonKeyTest : public RoutingCheck,
                      public testing::WithParamInterface<std::tuple<int, ButtonKeyRow>> {};

TEST_P(ButtonKeyTest, RunsWhatTheCoreSaysForThatKeyOnThatButton) {
  const auto& [index, row] = GetParam();
  const auto command = madvik::CommandOfRole(form::kControls[index].command);
  ASSERT_TRUE(command.has_value());
  std::optional<madvik::FormAction> runs;
  if (const auto run = madvik::CommandOfKey(*command, row.seen)) runs = *run;
  SetFocus(At(index));
  CheckAgainstTheCore(
      [&] {
        if (row.key != 0) {
          Key(row.key, row.shift, row.ctrl);
        } else {
          Type(std::string(1, static_cast<char>(row.typed)));
        }
      },
      runs);
}

std::vector<int> PushButtonsWithACommand() {
  std::vector<int> buttons;
  for (int i = 0; i < form::kControlCount; ++i) {
    if (form::kControls[i].kind == form::Kind::kButton && *form::kControls[i].command != '\0') {
      buttons.push_back(i);
    }
  }
  return buttons;
}

INSTANTIATE_TEST_SUITE_P(Definition, ButtonKeyTest,
                         testing::Combine(testing::ValuesIn(PushButtonsWithACommand()),
                                          testing::ValuesIn(kButtonKeys)),
                         [](const testing::TestParamInfo<std::tuple<int, ButtonKeyRow>>& row) {
                           return std::string(form::kControls[std::get<0>(row.param)].name) + "_" +
                                  std::get<1>(row.param).tag;
                         });

TEST_F(WindowTest, AKeyboardAloneGetsTheTwelveLinesFromAFreshWindow) {
  // The everyday row that chooses the first option of every group, in a period region.
  const std::vector<EverydayRun> runs = EverydayRuns();
  const auto found = std::find_if(runs.begin(), runs.end(), [](const EverydayRun& run) {
    return run.separator == "." &&
           run.options == std::vector<std::string>{"RadioButton1", "RadioButton4", "RadioButton7"};
  });
  ASSERT_NE(found, runs.end()) << "the everyday table has no row choosing 1, 4 and 7";
  Key(VK_TAB);
  EXPECT_EQ(FocusedName(), "Edit2");
  Type(found->wrist);
  Key(VK_TAB);  // Clear
  Key(VK_TAB);  // Exit
  Key(VK_TAB);
  EXPECT_EQ(FocusedName(), "Edit1");
  Type(found->weight);
  for (int i = 0; i < 4; ++i) Key(VK_TAB);  // the three coefficient fields, then the first group
  EXPECT_EQ(FocusedName(), "RadioButton1");
  EXPECT_FALSE(Checked(1));  // reached, not chosen
  Key(VK_SPACE);
  EXPECT_TRUE(Checked(1));
  Key(VK_TAB);
  EXPECT_EQ(FocusedName(), "RadioButton4");
  Key(VK_SPACE);
  Key(VK_TAB);
  EXPECT_EQ(FocusedName(), "RadioButton7");
  Key(VK_SPACE);
  Key(VK_TAB);
  EXPECT_EQ(FocusedName(), "Button1");
  Key(VK_RETURN);
  EXPECT_EQ(ShownLines(), found->lines);
}

// Fires inside the menu's modal loop: records that the keyboard is in the menu bar, then leaves.
bool g_in_menu_mode = false;
void CALLBACK LeaveMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  if (GetGUIThreadInfo(GetCurrentThreadId(), &info) && (info.flags & GUI_INMENUMODE) != 0) {
    g_in_menu_mode = true;
    KillTimer(nullptr, timer);
    EndMenu();
  }
}

TEST_F(WindowTest, F10TakesTheKeyboardToTheMenuBarAndBack) {
  g_in_menu_mode = false;
  const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, LeaveMenu);
  MSG f10 = Message(WM_SYSKEYDOWN, VK_F10, 1);
  form_->DeliverMessage(f10);
  Pump();
  MSG up = Message(WM_SYSKEYUP, VK_F10, static_cast<LPARAM>(0xC0000001));
  form_->DeliverMessage(up);
  Pump();
  KillTimer(nullptr, timer);
  EXPECT_TRUE(g_in_menu_mode);
  // Back from the menu, the keyboard is where it was.
  EXPECT_EQ(FocusedName(), "Button1");
}

TEST_F(WindowTest, TabIntoAFieldSelectsItsText) {
  SetText(Field("wrist"), "17");
  SetFocus(At(form::Button1));
  Key(VK_TAB);
  ASSERT_EQ(FocusedName(), "Edit2");
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(Field("wrist"), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 2u);
  Type("15");
  EXPECT_EQ(Text(Field("wrist")), "15");
}

// ---------------------------------------------------------------------------------------------
// Colours, on the pixels drawn

// The colours of a rectangle of a control as drawn, each once.
std::vector<COLORREF> DrawnColours(HWND control, const RECT& area) {
  UpdateWindow(control);
  std::vector<COLORREF> colours;
  HDC dc = GetDC(control);
  for (LONG y = area.top; y < area.bottom; ++y) {
    for (LONG x = area.left; x < area.right; ++x) {
      const COLORREF colour = GetPixel(dc, x, y);
      if (std::find(colours.begin(), colours.end(), colour) == colours.end()) {
        colours.push_back(colour);
      }
    }
  }
  ReleaseDC(control, dc);
  return colours;
}

COLORREF DrawnAt(HWND control, int x, int y) {
  return DrawnColours(control, RECT{x, y, x + 1, y + 1}).front();
}

bool Holds(const std::vector<COLORREF>& colours, COLORREF colour) {
  return std::find(colours.begin(), colours.end(), colour) != colours.end();
}

// WCAG 2 contrast ratio of two colours.
double Contrast(COLORREF a, COLORREF b) {
  auto luminance = [](COLORREF colour) {
    auto channel = [](int value) {
      const double c = value / 255.0;
      return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(colour)) + 0.7152 * channel(GetGValue(colour)) +
           0.0722 * channel(GetBValue(colour));
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class SystemColours {
 public:
  static constexpr int kElements[] = {COLOR_BTNFACE, COLOR_WINDOWTEXT, COLOR_INFOBK,
                                      COLOR_INFOTEXT};
  SystemColours() {
    for (int i = 0; i < 4; ++i) saved_[i] = GetSysColor(kElements[i]);
  }
  ~SystemColours() { SetSysColors(4, kElements, saved_); }
  void Set(const std::array<COLORREF, 4>& colours) { SetSysColors(4, kElements, colours.data()); }

 private:
  COLORREF saved_[4];
};

TEST_F(WindowTest, SystemColoursAreFollowedAndSilverKeepsReadableText) {
  for (int number : {2, 5, 8}) Click(IndexOfOption(number));
  SetText(Field("wrist"), "17");
  SetText(Field("weight"), "80");
  Click(form::Button1);
  SystemColours colours;
  // A light desktop, then a dark one: the window follows where the definition names system
  // colours, and keeps silver with black text where it names silver.
  const std::array<std::array<COLORREF, 4>, 2> schemes = {{
      {RGB(0xF0, 0xF0, 0xF0), RGB(0, 0, 0), RGB(0xFF, 0xFF, 0xE1), RGB(0, 0, 0)},
      {RGB(0x20, 0x20, 0x20), RGB(0xF0, 0xF0, 0xF0), RGB(0x30, 0x30, 0x30), RGB(0xFF, 0xFF, 0xFF)},
  }};
  for (const auto& scheme : schemes) {
    colours.Set(scheme);
    Pump();
    const COLORREF face = scheme[0];
    const COLORREF text = scheme[1];
    const COLORREF info = scheme[2];
    const COLORREF info_text = scheme[3];
    EXPECT_EQ(DrawnAt(form_->Canvas(), 250, 40), face);
    EXPECT_EQ(DrawnAt(At(form::Panel1), 200, 140), info);
    EXPECT_EQ(DrawnAt(At(form::Panel3), 100, 32), RGB(0xC0, 0xC0, 0xC0));
    // Every line and caption in its text colour on its own background, at least 4.5:1.
    struct Drawn {
      int index;
      COLORREF background;
      COLORREF foreground;
    };
    for (const Drawn& drawn :
         {Drawn{IndexOfLine(0), info, info_text}, Drawn{IndexOfLine(kLastLine), info, info_text},
          Drawn{form::Label1, face, text}, Drawn{form::Label11, face, text},
          Drawn{IndexOfOption(8), RGB(0xC0, 0xC0, 0xC0), RGB(0, 0, 0)}}) {
      SCOPED_TRACE(form::kControls[drawn.index].name);
      RECT area;
      GetClientRect(At(drawn.index), &area);
      const std::vector<COLORREF> seen = DrawnColours(At(drawn.index), area);
      EXPECT_TRUE(Holds(seen, drawn.background));
      EXPECT_TRUE(Holds(seen, drawn.foreground));
      EXPECT_GE(Contrast(drawn.background, drawn.foreground), 4.5);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The banner and the accessible names

TEST_F(WindowTest, TheBannerIsDecodedFromTheEmbeddedPicture) {
  auto bitmap = reinterpret_cast<HBITMAP>(GetWindowLongPtrW(At(form::Image1), GWLP_USERDATA));
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  ASSERT_NE(GetObjectW(bitmap, sizeof(info), &info), 0);
  EXPECT_EQ(info.bmWidth, 309);
  EXPECT_EQ(info.bmHeight, 76);
}

// The rows of the shared table whose control is one of the form's, with its index.
std::vector<std::pair<int, const JsonValue*>> AccessibleRows(const JsonValue& table) {
  std::vector<std::pair<int, const JsonValue*>> rows;
  for (const JsonValue& row : table["rows"].Items()) {
    for (int i = 0; i < form::kControlCount; ++i) {
      if (row["control"].Text() == form::kControls[i].name) rows.emplace_back(i, &row);
    }
  }
  return rows;
}

TEST_F(WindowTest, TheFormsAccessibleNamesAreThoseOfTheSharedTable) {
  const JsonValue table = ReadJsonFile(CasesFolder() + "/accessible_names.json");
  const auto rows = AccessibleRows(table);
  EXPECT_GE(rows.size(), 26u);
  for (const auto& [index, row] : rows) {
    const form::Control& control = form::kControls[index];
    SCOPED_TRACE(control.name);
    EXPECT_EQ(Utf8FromWide(control.accessible_name), (*row)["name"].Text());
    EXPECT_EQ(Utf8FromWide(control.description), (*row)["description"].Text());
    // Giving a control its name leaves what it shows as it is.
    if (row->Has("shown") && !(*row)["shown"].IsNull()) {
      EXPECT_EQ(Text(At(index)), (*row)["shown"].Text());
    }
  }
}

bool ScreenReaderRuns() {
  BOOL runs = FALSE;
  return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &runs, 0) && runs;
}

// The accessibility services are loaded after the window's first frame, not before it: opened
// anew here, so that no pump of the fixture's has let the names' timer run.
TEST_F(WindowTest, AccessibleNamesAreSetOnceTheFirstFrameIsDrawn) {
  if (ScreenReaderRuns()) GTEST_SKIP() << "a screen reader runs: the names are set at once";
  form_.reset();
  form_ = std::make_unique<TForm1>(GetModuleHandleW(nullptr));
  EXPECT_FALSE(form_->AccessibleNamesSet()) << "set while the window was made";
  form_->ShowAtStart(madvik::StartupShow::kNormal);
  RedrawWindow(form_->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_FALSE(form_->AccessibleNamesSet()) << "set before the first frame was shown";
  const ULONGLONG give_up = GetTickCount64() + 5000;
  while (!form_->AccessibleNamesSet() && GetTickCount64() < give_up) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    Pump();
  }
  EXPECT_TRUE(form_->AccessibleNamesSet()) << "never set after the first frame";
}

// A screen reader may ask for the window's accessible object before that moment.
TEST_F(WindowTest, AccessibleNamesAreSetWhenTheWindowIsAskedForItsAccessibleObject) {
  if (ScreenReaderRuns()) GTEST_SKIP() << "a screen reader runs: the names are set at once";
  form_.reset();
  form_ = std::make_unique<TForm1>(GetModuleHandleW(nullptr));
  ASSERT_FALSE(form_->AccessibleNamesSet());
  SendMessageW(form_->Handle(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
  EXPECT_TRUE(form_->AccessibleNamesSet());
}

TEST_F(WindowTest, ScreenReadersAreToldTheAccessibleNames) {
  if (form_->AccessibleNamesResult() == E_NOTIMPL) {
    GTEST_SKIP() << "this system keeps no accessible names for windows (Wine)";
  }
  ASSERT_TRUE(SUCCEEDED(form_->AccessibleNamesResult()));
  const JsonValue table = ReadJsonFile(CasesFolder() + "/accessible_names.json");
  for (const auto& [index, row] : AccessibleRows(table)) {
    SCOPED_TRACE(form::kControls[index].name);
    IAccessible* accessible = nullptr;
    ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(At(index), static_cast<DWORD>(OBJID_CLIENT),
                                                     __uuidof(IAccessible),
                                                     reinterpret_cast<void**>(&accessible))));
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    accessible->get_accName(self, &name);
    EXPECT_EQ(Utf8FromWide(name != nullptr ? name : L""), (*row)["name"].Text());
    SysFreeString(name);
    BSTR description = nullptr;
    accessible->get_accDescription(self, &description);
    EXPECT_EQ(Utf8FromWide(description != nullptr ? description : L""),
              (*row)["description"].Text());
    SysFreeString(description);
    accessible->Release();
  }
}

// ---------------------------------------------------------------------------------------------
// Large text on a small screen (run at 96 dots per inch here, at 144 and 192 on an 800 x 600
// desktop by the win32_window_small_screen tests)

// Whether the control (and, for a field, the caption shown beside it) lies whole inside the
// window's client area.
bool ShownWhole(HWND window, HWND control) {
  RECT place;
  GetWindowRect(control, &place);
  MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&place), 2);
  RECT client;
  GetClientRect(window, &client);
  return place.left >= 0 && place.top >= 0 && place.right <= client.right &&
         place.bottom <= client.bottom;
}

TEST_F(WindowTest, SmallScreenOpensInsideTheWorkAreaAndShowsEveryStopTheFocusReaches) {
  if (const char* expected = std::getenv("MADVIK_EXPECTED_DPI")) {
    ASSERT_EQ(form_->DotsPerInch(), std::atoi(expected)) << "Wine's LogPixels was not followed";
  }
  RECT frame;
  GetWindowRect(form_->Handle(), &frame);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(form_->Handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& work = monitor.rcWork;
  EXPECT_GE(frame.left, work.left);
  EXPECT_GE(frame.top, work.top);
  EXPECT_LE(frame.right, work.right);
  EXPECT_LE(frame.bottom, work.bottom);
  // The designed size as the text has grown, wherever it fits; the work area's where it does not.
  const int scaled_width =
      madvik::MulDivRounded(form::kDesignedFrame.width, form_->TextHeight(), 13);
  const int scaled_height =
      madvik::MulDivRounded(form::kDesignedFrame.height, form_->TextHeight(), 13);
  EXPECT_EQ(frame.right - frame.left, std::min<LONG>(scaled_width, work.right - work.left));
  EXPECT_EQ(frame.bottom - frame.top, std::min<LONG>(scaled_height, work.bottom - work.top));
  const LONG_PTR style = GetWindowLongPtrW(form_->Handle(), GWL_STYLE);
  const bool cut = scaled_width > work.right - work.left || scaled_height > work.bottom - work.top;
  EXPECT_EQ((style & (WS_HSCROLL | WS_VSCROLL)) != 0, cut) << "scroll bars only on a cut frame";
  // Go has the focus at the start, in view; so has every stop Tab reaches, the caption of a
  // narrow field with it.
  EXPECT_EQ(FocusedName(), "Button1");
  EXPECT_TRUE(ShownWhole(form_->Handle(), At(form::Button1)));
  const std::vector<std::string> cycle = ExpectedTabCycle({0, 0, 0});
  for (std::size_t stop = 1; stop <= cycle.size(); ++stop) {
    Key(VK_TAB);
    SCOPED_TRACE(FocusedName());
    ASSERT_EQ(FocusedName(), cycle[stop % cycle.size()]);
    EXPECT_TRUE(ShownWhole(form_->Handle(), GetFocus()));
    if (IsWindowVisible(form_->FieldCaption())) {
      EXPECT_TRUE(ShownWhole(form_->Handle(), form_->FieldCaption()));
    }
  }
  // The scroll bars reach the far corner and come back to the near one.
  SendMessageW(form_->Handle(), WM_HSCROLL, SB_BOTTOM, 0);
  SendMessageW(form_->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_TRUE(ShownWhole(form_->Handle(), At(form::Button3)));
  SendMessageW(form_->Handle(), WM_HSCROLL, SB_TOP, 0);
  SendMessageW(form_->Handle(), WM_VSCROLL, SB_TOP, 0);
  EXPECT_TRUE(ShownWhole(form_->Handle(), At(form::Edit2)));
}

// ---------------------------------------------------------------------------------------------
// A focus everybody sees

// The client area of the window as the screen shows it.
struct Picture {
  RECT place;  // on the screen
  std::vector<COLORREF> pixels;

  COLORREF At(LONG x, LONG y) const {
    const LONG width = place.right - place.left;
    return pixels[static_cast<std::size_t>((y - place.top) * width + (x - place.left))];
  }
};

Picture TakePicture(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  Picture picture;
  GetClientRect(window, &picture.place);
  MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&picture.place), 2);
  const int width = static_cast<int>(picture.place.right - picture.place.left);
  const int height = static_cast<int>(picture.place.bottom - picture.place.top);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ before = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, picture.place.left, picture.place.top, SRCCOPY);
  GdiFlush();
  const auto* quads = static_cast<const RGBQUAD*>(bits);
  for (int i = 0; i < width * height; ++i) {
    picture.pixels.push_back(RGB(quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue));
  }
  SelectObject(memory, before);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return picture;
}

// Pixels around the control (as far out as a mark may lie) that changed at least 3:1.
int StrongChanges(const Picture& before, const Picture& after, RECT area) {
  IntersectRect(&area, &area, &after.place);
  int count = 0;
  for (LONG y = area.top; y < area.bottom; ++y) {
    for (LONG x = area.left; x < area.right; ++x) {
      if (Contrast(before.At(x, y), after.At(x, y)) >= 3.0) ++count;
    }
  }
  return count;
}

// The desktop's colours the marks are checked in: face, text, tool-tip face and text.
struct MarkScheme {
  const char* name;
  std::array<COLORREF, 4> colours;
};

const MarkScheme kMarkSchemes[] = {
    {"light", {RGB(0xF0, 0xF0, 0xF0), RGB(0, 0, 0), RGB(0xFF, 0xFF, 0xE1), RGB(0, 0, 0)}},
    {"dark",
     {RGB(0x20, 0x20, 0x20), RGB(0xF0, 0xF0, 0xF0), RGB(0x30, 0x30, 0x30), RGB(0xFF, 0xFF, 0xFF)}},
};

class TabStopMarkTest : public WindowTest,
                        public testing::WithParamInterface<std::tuple<std::size_t, MarkScheme>> {};

// From a fresh window, the stop a Tab reaches changes on the screen by at least as many pixels of
// 3:1 or more as its own outline holds: a mark a person finds, not a dotted line or a caret.
TEST_P(TabStopMarkTest, TheStopATabReachesIsMarkedAtLeastThreeToOne) {
  const std::vector<std::string> cycle = ExpectedTabCycle({0, 0, 0});
  const std::size_t stop = std::get<0>(GetParam());
  SystemColours colours;
  colours.Set(std::get<1>(GetParam()).colours);
  Pump();
  for (std::size_t i = 1; i < stop; ++i) Key(VK_TAB);
  const Picture before = TakePicture(form_->Handle());
  Key(VK_TAB);
  ASSERT_EQ(FocusedName(), cycle[stop % cycle.size()]);
  const Picture after = TakePicture(form_->Handle());
  RECT control;
  GetWindowRect(GetFocus(), &control);
  const int outline =
      2 * static_cast<int>((control.right - control.left) + (control.bottom - control.top));
  RECT area = control;
  InflateRect(&area, 4, 4);
  if (IsWindowVisible(form_->FieldCaption())) {
    RECT caption;
    GetWindowRect(form_->FieldCaption(), &caption);
    UnionRect(&area, &area, &caption);
  }
  const int changed = StrongChanges(before, after, area);
  RecordProperty("pixels_changed_3_to_1", changed);
  RecordProperty("outline", outline);
  EXPECT_GE(changed, outline) << FocusedName() << ": " << changed << " pixels changed 3:1";
}

INSTANTIATE_TEST_SUITE_P(
    FromAFreshWindow, TabStopMarkTest,
    testing::Combine(testing::Range<std::size_t>(1, ExpectedTabCycle({0, 0, 0}).size() + 1),
                     testing::ValuesIn(kMarkSchemes)),
    [](const auto& row_info) {
      const std::vector<std::string> cycle = ExpectedTabCycle({0, 0, 0});
      const std::size_t stop = std::get<0>(row_info.param);
      return std::string(std::get<1>(row_info.param).name) + "_" + std::to_string(stop) + "_" +
             cycle[stop % cycle.size()];
    });

// The window (the main window or a control inside it) drawn topmost at a point of the screen.
HWND TopmostAt(HWND root, POINT point) {
  HWND window = root;
  for (;;) {
    POINT inside = point;
    ScreenToClient(window, &inside);
    HWND child = ChildWindowFromPointEx(window, inside, CWP_SKIPINVISIBLE);
    if (child == nullptr || child == window) return window;
    window = child;
  }
}

POINT CentreOf(HWND window) {
  RECT place;
  GetWindowRect(window, &place);
  return {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
}

struct NarrowFieldRow {
  const char* role;
  int option;  // one that writes into it
};

const NarrowFieldRow kNarrowFieldRows[] = {{"coefficient", 2}, {"factor", 5}, {"offset", 7}};

class NarrowFieldTest : public WindowTest, public testing::WithParamInterface<NarrowFieldRow> {};

TEST_P(NarrowFieldTest, ShowsReadableBesideItsNameWhileFocusedAndAsDesignedOtherwise) {
  const NarrowFieldRow& row = GetParam();
  const int index = IndexOfField(row.role);
  const madvik::FormRect designed = PlaceOf(index);
  Click(IndexOfOption(row.option));
  const std::wstring written = WindowText(Field(row.role));
  SetFocus(Field(row.role));
  Pump();
  HWND caption = form_->FieldCaption();
  ASSERT_TRUE(IsWindowVisible(caption));
  EXPECT_EQ(WindowText(caption), form::kControls[index].accessible_name);
  // Readable: as wide as the measurement fields, the text the option wrote whole inside.
  const madvik::FormRect shown = PlaceOf(index);
  EXPECT_GE(shown.width, PlaceOf(IndexOfField("weight")).width);
  RECT client;
  GetClientRect(Field(row.role), &client);
  HDC dc = GetDC(Field(row.role));
  HGDIOBJ font =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(Field(row.role), WM_GETFONT, 0, 0)));
  SIZE text{};
  GetTextExtentPoint32W(dc, written.c_str(), static_cast<int>(written.size()), &text);
  SelectObject(dc, font);
  ReleaseDC(Field(row.role), dc);
  EXPECT_GE(client.right, text.cx);
  // The name on the field's row, just before it, both drawn above whatever lies beneath.
  RECT name;
  GetWindowRect(caption, &name);
  RECT field;
  GetWindowRect(Field(row.role), &field);
  EXPECT_EQ(name.top, field.top);
  EXPECT_EQ(name.right, field.left);
  EXPECT_EQ(TopmostAt(form_->Handle(), CentreOf(caption)), caption);
  EXPECT_EQ(TopmostAt(form_->Handle(), CentreOf(Field(row.role))), Field(row.role));
  // A key typed there changes what is shown.
  SendMessageW(Field(row.role), EM_SETSEL, 0, -1);
  Type("7");
  EXPECT_EQ(Text(Field(row.role)), "7");
  // The focus gone, the field is as designed and the name hidden.
  SetFocus(At(form::Button1));
  Pump();
  EXPECT_EQ(PlaceOf(index), designed);
  EXPECT_FALSE(IsWindowVisible(caption));
}

INSTANTIATE_TEST_SUITE_P(CoefficientFields, NarrowFieldTest, testing::ValuesIn(kNarrowFieldRows),
                         [](const auto& row_info) { return std::string(row_info.param.role); });

// ---------------------------------------------------------------------------------------------
// What screen readers are told after Go

std::string JoinedLines(const Lines& lines, std::size_t count) {
  std::string joined;
  for (std::size_t i = 0; i < count; ++i) joined += (i == 0 ? "" : "\n") + lines[i];
  return joined;
}

struct AnnouncementRow {
  const char* tag;
  std::vector<int> options;
  std::vector<std::string> wrists;  // one Go each
  std::size_t lines_written;        // by each Go; 0: nothing is told
};

const AnnouncementRow kAnnouncementRows[] = {
    {"a_full_Go_tells_every_line", {2, 5, 8}, {"17"}, madvik::kResultLineCount},
    {"an_error_after_the_proportions_tells_those", {}, {"17"}, madvik::kProportionLineCount},
    {"a_refused_wrist_tells_nothing", {2, 5, 8}, {"x"}, 0},
    {"two_Gos_in_a_row_tell_each_its_lines_once",
     {2, 5, 8},
     {"17", "18,5"},
     madvik::kResultLineCount},
};

class AnnouncementTest : public WindowTest, public testing::WithParamInterface<AnnouncementRow> {
 protected:
  void TearDown() override {
    madvik::windows::ReplaceAnnouncer({});
    WindowTest::TearDown();
  }
};

TEST_P(AnnouncementTest, TellsTheLinesTheRunWroteOncePerGo) {
  const AnnouncementRow& row = GetParam();
  Open(L",");
  std::vector<madvik::windows::Announcement> told;
  madvik::windows::ReplaceAnnouncer(
      [&](const madvik::windows::Announcement& announcement) { told.push_back(announcement); });
  for (int number : row.options) Click(IndexOfOption(number));
  SetText(Field("weight"), "80");
  std::size_t expected = 0;
  for (const std::string& wrist : row.wrists) {
    SetText(Field("wrist"), wrist);
    if (row.lines_written < madvik::kResultLineCount) {
      ExpectBox([&] { Click(form::Button1); });
    } else {
      Click(form::Button1);
    }
    if (row.lines_written == 0) continue;
    ++expected;
    ASSERT_EQ(told.size(), expected);
    EXPECT_EQ(Utf8FromWide(told.back().text), JoinedLines(ShownLines(), row.lines_written));
    EXPECT_EQ(told.back().window, form_->Handle());
    EXPECT_EQ(told.back().live_control, form_->LiveControl());
  }
  EXPECT_EQ(told.size(), expected);
}

INSTANTIATE_TEST_SUITE_P(Runs, AnnouncementTest, testing::ValuesIn(kAnnouncementRows),
                         [](const auto& row_info) { return std::string(row_info.param.tag); });

std::vector<std::pair<DWORD, HWND>> g_win_events;

void CALLBACK RecordWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG, LONG, DWORD, DWORD) {
  g_win_events.emplace_back(event, window);
}

// Where the system has no UI Automation notification (Wine, Windows before 10 1709), what an
// older screen reader hears: the live control's new name, announced by the events it listens to.
TEST_F(WindowTest, WithoutNotificationsTheLiveControlsNameTellsTheLines) {
  if (madvik::windows::AvailableAnnouncementRoute() ==
      madvik::windows::AnnouncementRoute::kUiaNotification) {
    GTEST_SKIP() << "this system raises UI Automation notifications instead";
  }
  g_win_events.clear();
  HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                      RecordWinEvent, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  for (int number : {2, 5, 8}) Click(IndexOfOption(number));
  SetText(Field("wrist"), "17");
  SetText(Field("weight"), "80");
  Click(form::Button1);
  Pump();
  UnhookWinEvent(hook);
  const auto live = [&](DWORD event) {
    return std::count(g_win_events.begin(), g_win_events.end(),
                      std::make_pair(event, form_->LiveControl()));
  };
  EXPECT_EQ(live(EVENT_OBJECT_LIVEREGIONCHANGED), 1);
  EXPECT_GE(live(EVENT_OBJECT_NAMECHANGE), 1);
  IAccessible* accessible = nullptr;
  ASSERT_TRUE(SUCCEEDED(
      AccessibleObjectFromWindow(form_->LiveControl(), static_cast<DWORD>(OBJID_CLIENT),
                                 __uuidof(IAccessible), reinterpret_cast<void**>(&accessible))));
  VARIANT self;
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  accessible->get_accName(self, &name);
  EXPECT_EQ(Utf8FromWide(name != nullptr ? name : L""),
            JoinedLines(ShownLines(), madvik::kResultLineCount));
  SysFreeString(name);
  accessible->Release();
}

// ---------------------------------------------------------------------------------------------
// The error box's message keeps its own direction

struct DirectionRow {
  const char* tag;
  const char* wrist;
};

const DirectionRow kDirectionRows[] = {
    {"Arabic", "\u0645\u0631\u062D\u0628\u0627"},
    {"Arabic_after_a_number", "80 \u0643\u063A"},
    {"Hebrew_before_a_number", "\u05E9\u05DC\u05D5\u05DD 17"},
};

class MessageDirectionTest : public WindowTest, public testing::WithParamInterface<DirectionRow> {};

// Left to right, the box begins with the opening quote, high on the line, and ends with the
// closing period, low on it; a paragraph turned round would begin with the period.
TEST_P(MessageDirectionTest, TheEnglishMessageReadsLeftToRightWhateverWasTyped) {
  SetText(Field("wrist"), GetParam().wrist);
  const SeenBox box = ExpectBox([&] { Click(form::Button1); });
  EXPECT_EQ(Utf8FromWide(box.text), RefusedBoxText(GetParam().wrist));
  const InkEnds& ink = box.ink;
  ASSERT_GE(ink.top, 0) << "nothing drawn";
  const int middle = (ink.top + ink.bottom) / 2;
  EXPECT_LT(ink.left_bottom, middle) << "the line does not begin with the quote";
  EXPECT_GT(ink.right_top, middle) << "the line does not end with the period";
}

INSTANTIATE_TEST_SUITE_P(TypedTexts, MessageDirectionTest, testing::ValuesIn(kDirectionRows),
                         [](const auto& row_info) { return std::string(row_info.param.tag); });

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // The user's separator as it was, whatever the tests set.
  wchar_t separator[8] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
  const int result = RUN_ALL_TESTS();
  WriteRecordedRuns();
  SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator);
  CoUninitialize();
  return result;
}
