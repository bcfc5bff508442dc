// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "box_text.h"

#include <gtest/gtest.h>

#include <string>

#include "table_rows.h"

namespace madvik {
namespace {

using test_support::PrintTo;

struct PeriodCase {
  const char* tag;
  std::string message;
  std::string shown;
};

class ClosingPeriodTest : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(ClosingPeriodTest, ClosesOnlyMessagesEndingAboveThePeriod) {
  EXPECT_EQ(MessageWithClosingPeriod(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClosingPeriodTest,
    ::testing::Values(
        PeriodCase{"Letter", "Floating point overflow", "Floating point overflow."},
        PeriodCase{"ApostropheIsAboveThePeriod", "'x' is not a valid floating point value",
                   "'x' is not a valid floating point value."},
        PeriodCase{"SlashIsAboveThePeriod", "a/", "a/."}, PeriodCase{"Period", "Done.", "Done."},
        PeriodCase{"HyphenIsBelowThePeriod", "a-", "a-"},
        PeriodCase{"ExclamationMark", "Stop!", "Stop!"}, PeriodCase{"Parenthesis", "(x)", "(x)"},
        PeriodCase{"Space", "a ", "a "}, PeriodCase{"Empty", "", ""},
        // A quoted NUL ends the message as a character of code 0: no period.
        PeriodCase{"EndsInNul", std::string("'\0", 2), std::string("'\0", 2)},
        PeriodCase{"EndsBeyondAscii", "'\xD9\xA1'\xC3\xA9", "'\xD9\xA1'\xC3\xA9."}),
    test_support::RowName());

struct TitleCase {
  const char* tag;
  std::string path;
  bool backslash_separates;
  std::string title;
};

class ApplicationTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitleTest, IsTheFileNameToItsFirstPeriodInLowerCaseAfterTheFirst) {
  const TitleCase& c = GetParam();
  EXPECT_EQ(ApplicationTitleFromPath(c.path, c.backslash_separates), c.title);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ApplicationTitleTest,
    ::testing::Values(
        TitleCase{"UpperCase", "/usr/bin/CALC.EXE", false, "Calc"},
        TitleCase{"FirstPeriodCuts", "/opt/tools/my.calc.exe", false, "my"},
        TitleCase{"FirstLetterKept", "/usr/bin/madvik", false, "madvik"},
        TitleCase{"RestInLowerCase", "/usr/bin/mADVIK.bin", false, "madvik"},
        TitleCase{"FolderPeriodsIgnored", "/home/a.b/Madvik", false, "Madvik"},
        TitleCase{"PathCutAt255Characters", "/" + std::string(248, 'd') + "/Madvik.exe", false,
                  "Madvi"},
        // Characters, not bytes, are counted: 246 two-byte letters stand where 246 ASCII ones
        // would.
        TitleCase{"PathCutAt255CharactersNotBytes",
                  "/" +
                      [] {
                        std::string folder;
                        for (int i = 0; i < 246; ++i) folder += "\xC3\xA9";
                        return folder;
                      }() +
                      "dd/Madvik.exe",
                  false, "Madvi"},
        TitleCase{"NameStartingWithAPeriod", "/usr/bin/.hidden", false, ""},
        TitleCase{"BackslashSeparatesOnWindows", "C:\\Tools\\CALC.EXE", true, "Calc"},
        TitleCase{"BackslashIsALetterElsewhere", "/tmp/C:\\Tools\\CALC.EXE", false,
                  "C:\\tools\\calc"},
        TitleCase{"WebModuleAddress", "https://example.org/calc/Madvik.js?v=3", false, "Madvik"},
        // The first character is kept as it is, even a capital beyond ASCII.
        TitleCase{"LatinCapitals", "/x/\xC3\x89T\xC3\x89.exe", false, "\xC3\x89t\xC3\xA9"},
        TitleCase{"CyrillicCapitals", "/x/\xD0\x9C\xD0\x90\xD0\x94.exe", false,
                  "\xD0\x9C\xD0\xB0\xD0\xB4"},
        TitleCase{"GreekCapitals", "/x/\xCE\x91\xCE\x92\xCE\x93", false,
                  "\xCE\x91\xCE\xB2\xCE\xB3"},
        TitleCase{"StrayBytesKept", "/x/A\xFF\x80Z", false, "A\xFF\x80z"}),
    test_support::RowName());

}  // namespace
}  // namespace madvik
