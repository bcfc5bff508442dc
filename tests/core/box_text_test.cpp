// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "box_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "errors.h"
#include "go.h"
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

std::string Repeated(std::string_view piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// The box text of a refused field, as the core words it.
std::string Refused(const std::string& typed) {
  return ErrorBoxText(EConvertError(typed));
}

const std::string kEllipsis = "\u2026";

struct ShortenCase {
  const char* tag;
  std::string box_text;
  std::string shown;
};

class ShortenedBoxTextTest : public ::testing::TestWithParam<ShortenCase> {};

TEST_P(ShortenedBoxTextTest, KeepsTheMessageAndBothEndsOfTheQuotedText) {
  EXPECT_EQ(ShortenedBoxText(GetParam().box_text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShortenedBoxTextTest,
    ::testing::Values(
        ShortenCase{"ShortUnchanged", Refused("17.5"), Refused("17.5")},
        ShortenCase{"EmptyQuoteUnchanged", Refused(""), Refused("")},
        ShortenCase{"MessageWithoutQuoteUnchanged", "Floating point overflow.",
                    "Floating point overflow."},
        ShortenCase{"At161CharactersUnchanged", Refused(std::string(161, '7')),
                    Refused(std::string(161, '7'))},
        ShortenCase{"At162CharactersShortened", Refused(std::string(162, '7')),
                    Refused(std::string(80, '7') + kEllipsis + std::string(80, '7'))},
        ShortenCase{"LongAscii", Refused("1" + std::string(500, '7') + "x"),
                    Refused("1" + std::string(79, '7') + kEllipsis + std::string(79, '7') + "x")},
        // Two-byte and four-byte characters right at the cuts are kept whole.
        ShortenCase{"MultiByteAtTheCuts",
                    Refused(std::string(79, 'a') + "\u00E9" + std::string(100, 'b') + "\U0001F600" +
                            std::string(79, 'c')),
                    Refused(std::string(79, 'a') + "\u00E9" + kEllipsis + "\U0001F600" +
                            std::string(79, 'c'))},
        // Counted in characters, not bytes: 80 three-byte characters stay at each end.
        ShortenCase{"CharactersNotBytes", Refused(Repeated("\u4E2D", 200)),
                    Refused(Repeated("\u4E2D", 80) + kEllipsis + Repeated("\u4E2D", 80))},
        // An accent goes with its letter: the head ends before the "e", the tail after the accent.
        ShortenCase{"CombiningMarkAtTheCuts",
                    Refused(std::string(79, 'a') + "e\u0301" + std::string(100, 'b') + "e\u0301" +
                            std::string(79, 'c')),
                    Refused(std::string(79, 'a') + kEllipsis + std::string(79, 'c'))},
        // A family emoji, man ZWJ woman, is not cut after the man.
        ShortenCase{
            "JoinedEmojiAtTheHeadCut",
            Refused(std::string(79, 'a') + "\U0001F468\u200D\U0001F469" + std::string(100, 'b')),
            Refused(std::string(79, 'a') + kEllipsis + std::string(80, 'b'))},
        // A hostile pile of accents is cut all the same, at the 80th character.
        ShortenCase{"PileOfMarksCutAnyway", Refused("e" + Repeated("\u0301", 300)),
                    Refused("e" + Repeated("\u0301", 79) + kEllipsis + Repeated("\u0301", 80))},
        // Isolate marks typed into the field are part of the quote: the message's own pair, the
        // first opening and the last closing one, stays around it.
        ShortenCase{"TypedIsolatesInsideTheQuote",
                    Refused(std::string(100, 'a') + "\u2069\u2068" + std::string(100, 'b')),
                    Refused(std::string(80, 'a') + kEllipsis + std::string(80, 'b'))},
        ShortenCase{"BytesOfNoSequenceCountOneEach", Refused(std::string(200, '\xFF')),
                    Refused(std::string(80, '\xFF') + kEllipsis + std::string(80, '\xFF'))},
        ShortenCase{"TextWithoutQuoteShortenedWhole", std::string(300, 'x'),
                    std::string(80, 'x') + kEllipsis + std::string(80, 'x')},
        ShortenCase{"Megabyte", Refused(std::string(1 << 20, '7') + "y"),
                    Refused(std::string(80, '7') + kEllipsis + std::string(79, '7') + "y")}),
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
