// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The layout rules every desktop window applies: scaling, options grown to their captions, the
// frame moved onto a small screen and the start-up request.

#include "form_rules.h"

#include <gtest/gtest.h>

#include <ostream>

namespace madvik {

// Checks the layout functions with tables of rows: a row holds the arguments, the expected result
// and a tag, and a parameterised test makes one call per row and compares the result exactly. The
// functions take plain integers and rectangles, so no window or screen is needed, and the tests
// share only constant data and can run in any order. A rectangle that differs is printed through
// PrintTo, which googletest finds by argument-dependent lookup in FormRect's namespace; moved into
// the anonymous namespace below, it would not be found that way.
void PrintTo(const FormRect& rect, std::ostream* out) {
  *out << rect.left << "," << rect.top << " " << rect.width << "x" << rect.height;
}

namespace {

struct ScaleRow {
  const char* tag;
  FormRect designed;
  // The scale is a fraction kept as two integers: 20 over 13 takes a form designed for text 13
  // high to text 20 high.
  int numerator;
  int denominator;
  FormRect scaled;
};

// Right and bottom edges are scaled, not sizes: the panels that touch keep touching.
const ScaleRow kScaleRows[] = {
    {"the same text height: nothing moves", {432, 280, 75, 25}, 13, 13, {432, 280, 75, 25}},
    {"one and a half: halves round up", {8, 8, 41, 21}, 3, 2, {12, 12, 62, 32}},
    {"text 20 high: the edge, not the height, is scaled",
     {0, 88, 281, 153},
     20,
     13,
     {0, 135, 432, 236}},
    {"a field no wide stays no wide", {273, 104, 0, 21}, 20, 13, {420, 160, 0, 32}},
    {"text 14 high", {296, 80, 72, 13}, 14, 13, {319, 86, 77, 14}},
};

class ScaledRectTest : public testing::TestWithParam<ScaleRow> {};

// In the third row the top edge 88 * 20 / 13 rounds to 135 and the bottom edge 241 * 20 / 13 to
// 371, so the height is 236. Scaling the height 153 by itself would give 235 and could open a
// one-pixel gap to a panel below.
TEST_P(ScaledRectTest, ScalesEdges) {
  const ScaleRow& row = GetParam();
  EXPECT_EQ(ScaledRect(row.designed, row.numerator, row.denominator), row.scaled);
}

INSTANTIATE_TEST_SUITE_P(Rows, ScaledRectTest, testing::ValuesIn(kScaleRows));

// 11 * 144 / 96 is 16.5 and goes to 17, and its negative goes to -17. Adding a half and truncating
// would give -16 for the negative one.
TEST(MulDivRoundedTest, RoundsHalvesAwayFromZero) {
  EXPECT_EQ(MulDivRounded(11, 144, 96), 17);
  EXPECT_EQ(MulDivRounded(-11, 144, 96), -17);
  EXPECT_EQ(MulDivRounded(11, 120, 96), 14);  // 13.75
  EXPECT_EQ(MulDivRounded(1, 1, 3), 0);
}

struct OptionRow {
  const char* tag;
  int left;
  int designed;
  int hint;
  // An x coordinate, not a width: the free room is limit - left, so 112 - 8 leaves 104.
  int limit;
  int width;
};

const OptionRow kOptionRows[] = {
    {"caption fits: as designed", 8, 73, 60, 112, 73},
    {"caption needs more: its hint", 208, 57, 72, 295, 72},
    {"stops at the next control", 8, 73, 120, 112, 104},
    {"stops at the panel's inner edge", 208, 57, 99, 295, 87},
    {"designed past the next control: never narrower", 112, 97, 110, 208, 97},
};

class OptionWidthTest : public testing::TestWithParam<OptionRow> {};

// The rows agree with max(designed, min(hint, limit - left)). The designed width has the last
// word: in the last row the room is 208 - 112 = 96, yet the option keeps its 97.
TEST_P(OptionWidthTest, GrowsOnlyIntoFreeRoom) {
  const OptionRow& row = GetParam();
  EXPECT_EQ(OptionWidthForCaption(row.left, row.designed, row.hint, row.limit), row.width)
      << row.tag;
}

INSTANTIATE_TEST_SUITE_P(Rows, OptionWidthTest, testing::ValuesIn(kOptionRows));

struct FrameRow {
  const char* tag;
  FormRect available;
  FormRect frame;
};

// The right edge is 373 + 615 = 988 and the bottom edge 29 + 373 = 402, so an area of 988 x 402 at
// the origin is the smallest that leaves the frame alone.
constexpr FormRect kDesignedFrame{373, 29, 615, 373};

const FrameRow kFrameRows[] = {
    {"full hd: as designed", {0, 0, 1920, 1040}, {373, 29, 615, 373}},
    {"exactly large enough", {0, 0, 988, 402}, {373, 29, 615, 373}},
    {"800 x 600: moved left", {0, 0, 800, 600}, {185, 29, 615, 373}},
    {"1280 x 800 at 150 %: moved left", {0, 0, 853, 533}, {238, 29, 615, 373}},
    {"panel above the area: moved down", {0, 40, 1280, 760}, {373, 40, 615, 373}},
    {"too low: moved up", {0, 0, 1024, 380}, {373, 7, 615, 373}},
    {"too low by far: cut to the height", {0, 0, 640, 300}, {25, 0, 615, 300}},
    {"too narrow: cut to the width", {0, 0, 600, 700}, {0, 29, 600, 373}},
    {"800 x 600 at scale 2: the whole area", {0, 0, 400, 300}, {0, 0, 400, 300}},
    {"small area beside a panel", {48, 27, 352, 273}, {48, 27, 352, 273}},
    {"second screen to the right", {1920, 0, 800, 600}, {1920, 29, 615, 373}},
};

class FramePlaceTest : public testing::TestWithParam<FrameRow> {};

// Moving comes before cutting: 800 wide gives left 800 - 615 = 185 at full width, and only an area
// narrower than 615 cuts it. The axes are independent, so 640 x 300 cuts the height to 300 but
// merely moves the left edge to 25.
TEST_P(FramePlaceTest, KeepsTheWholeFrameOnTheScreen) {
  const FrameRow& row = GetParam();
  EXPECT_EQ(FramePlaceOnScreen(kDesignedFrame, row.available), row.frame) << row.tag;
}

INSTANTIATE_TEST_SUITE_P(Rows, FramePlaceTest, testing::ValuesIn(kFrameRows));

struct FocusedFieldRow {
  const char* tag;
  FormRect designed;
  // Both the threshold and the new width: a field designed at least this wide stays, a narrower
  // one becomes exactly this wide.
  int readable_width;
  int caption_width;
  int area_right;
  FocusedFieldPlace place;
};

const FocusedFieldRow kFocusedFieldRows[] = {
    {"a zero-width field grows after its caption",
     {273, 104, 0, 21},
     64,
     178,
     593,
     {{273, 104, 178, 21}, {455, 104, 64, 21}}},
    {"moved left to end at the area's edge",
     {273, 104, 0, 21},
     64,
     178,
     400,
     {{154, 104, 178, 21}, {336, 104, 64, 21}}},
    {"ending exactly at the edge stays",
     {272, 216, 1, 21},
     64,
     178,
     518,
     {{272, 216, 178, 21}, {454, 216, 64, 21}}},
    {"the caption cut where nothing fits",
     {273, 104, 0, 21},
     64,
     178,
     200,
     {{0, 104, 132, 21}, {136, 104, 64, 21}}},
    {"no room even for the field: no caption",
     {273, 104, 0, 21},
     64,
     178,
     50,
     {{0, 104, 0, 21}, {4, 104, 64, 21}}},
    {"a field wide enough stays as designed",
     {8, 8, 41, 21},
     40,
     178,
     593,
     {{8, 8, 0, 21}, {8, 8, 41, 21}}},
    {"exactly readable stays as designed",
     {8, 48, 41, 21},
     41,
     120,
     593,
     {{8, 48, 0, 21}, {8, 48, 41, 21}}},
    {"one pixel too narrow grows",
     {8, 48, 41, 21},
     42,
     120,
     593,
     {{8, 48, 120, 21}, {132, 48, 42, 21}}},
};

class FocusedFieldTest : public testing::TestWithParam<FocusedFieldRow> {};

// A field that grows leaves its designed left edge to the caption and follows after a gap of 4:
// 273 + 178 + 4 = 455. Where that would pass area_right the pair shifts left: with 400 the field
// starts at 400 - 64 = 336 and the caption at 336 - 4 - 178 = 154. With 200 the caption would
// start below 0, so it starts at 0 and is cut to 132.
TEST_P(FocusedFieldTest, ShowsTheFieldReadableAfterItsCaptionInsideTheArea) {
  const FocusedFieldRow& row = GetParam();
  const FocusedFieldPlace place =
      FocusedFieldPlaceFor(row.designed, row.readable_width, row.caption_width, 4, row.area_right);
  EXPECT_EQ(place.caption, row.place.caption) << row.tag;
  EXPECT_EQ(place.field, row.place.field) << row.tag;
}

INSTANTIATE_TEST_SUITE_P(Rows, FocusedFieldTest, testing::ValuesIn(kFocusedFieldRows));

struct ShowRow {
  const char* tag;
  // When false, the number in command must not count: the last row passes 3, which would maximise,
  // and expects kNormal.
  bool given;
  int command;
  StartupShow show;
};

const ShowRow kShowRows[] = {
    {"maximised", true, 3, StartupShow::kMaximized},
    {"minimised, not activated", true, 7, StartupShow::kMinimized},
    {"minimised and activated: ignored", true, 2, StartupShow::kNormal},
    {"minimised without activating: ignored", true, 6, StartupShow::kNormal},
    {"normal", true, 1, StartupShow::kNormal},
    {"hidden: ignored", true, 0, StartupShow::kNormal},
    {"no show command given", false, 3, StartupShow::kNormal},
};

class StartupShowTest : public testing::TestWithParam<ShowRow> {};

// In these rows only 3 and 7 change the outcome. Commands 2 and 6 minimise too, by their tags, but
// expect kNormal, so treating all minimising commands alike fails here.
TEST_P(StartupShowTest, HonoursOnlyMaximisedAndMinimised) {
  const ShowRow& row = GetParam();
  EXPECT_EQ(StartupShowFromCommand(row.given, row.command), row.show) << row.tag;
}

INSTANTIATE_TEST_SUITE_P(Rows, StartupShowTest, testing::ValuesIn(kShowRows));

}  // namespace
}  // namespace madvik
