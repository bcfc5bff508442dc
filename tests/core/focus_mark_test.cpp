// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The colour of the focus mark: the desktop's highlight where it stands out from the control's
// face, else the highlight moved just far enough from the face to read on it.

#include "focus_mark.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

namespace madvik {

void PrintTo(const Rgb& colour, std::ostream* out) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
  *out << text;
}

namespace {

struct RatioRow {
  const char* tag;
  Rgb a;
  Rgb b;
  double ratio;
};

const RatioRow kRatioRows[] = {
    {"black on white is the greatest", {0, 0, 0}, {255, 255, 255}, 21.0},
    {"either order", {255, 255, 255}, {0, 0, 0}, 21.0},
    {"a colour on itself", {0x30, 0x8C, 0xC6}, {0x30, 0x8C, 0xC6}, 1.0},
    {"Qt's highlight on a button face", {0x30, 0x8C, 0xC6}, {0xEF, 0xEF, 0xEF}, 3.208},
    // Green weighs most: the same step of green and of blue differ tenfold.
    {"green outweighs blue", {0, 128, 0}, {0, 0, 0}, 4.088},
    {"blue of the same step", {0, 0, 128}, {0, 0, 0}, 1.312},
};

class ContrastRatioTest : public testing::TestWithParam<RatioRow> {};

TEST_P(ContrastRatioTest, IsTheRatioOfLuminances) {
  const RatioRow& row = GetParam();
  EXPECT_NEAR(ContrastRatio(row.a, row.b), row.ratio, 0.005) << row.tag;
}

INSTANTIATE_TEST_SUITE_P(Rows, ContrastRatioTest, testing::ValuesIn(kRatioRows));

struct MarkRow {
  const char* tag;
  Rgb highlight;
  Rgb surface;
  Rgb mark;
};

const MarkRow kMarkRows[] = {
    {"reads on black already: kept", {0x30, 0x8C, 0xC6}, {0, 0, 0}, {0x30, 0x8C, 0xC6}},
    {"a white field: a little darker", {0x30, 0x8C, 0xC6}, {0xFF, 0xFF, 0xFF}, {0x2B, 0x7B, 0xAE}},
    {"a light button: darker", {0x30, 0x8C, 0xC6}, {0xEF, 0xEF, 0xEF}, {0x26, 0x6E, 0x9C}},
    {"the silver option panel: much darker",
     {0x30, 0x8C, 0xC6},
     {0xC0, 0xC0, 0xC0},
     {0x1C, 0x50, 0x70}},
    {"a dark button: lighter", {0x2A, 0x82, 0xDA}, {0x35, 0x35, 0x35}, {0x66, 0xA5, 0xE4}},
    {"the highlight on itself: as far as it takes",
     {0x80, 0x80, 0x80},
     {0x80, 0x80, 0x80},
     {0x15, 0x15, 0x15}},
};

class FocusMarkColourTest : public testing::TestWithParam<MarkRow> {};

TEST_P(FocusMarkColourTest, ReadsOnTheSurfaceInTheDesktopsHue) {
  const MarkRow& row = GetParam();
  const Rgb mark = FocusMarkColour(row.highlight, row.surface);
  EXPECT_EQ(mark, row.mark) << row.tag;
  EXPECT_GE(ContrastRatio(mark, row.surface), kFocusMarkContrast) << row.tag;
}

INSTANTIATE_TEST_SUITE_P(Rows, FocusMarkColourTest, testing::ValuesIn(kMarkRows));

}  // namespace
}  // namespace madvik
