// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "form_rules.h"

#include <algorithm>
#include <cstdint>

namespace madvik {
namespace {

// The start of the frame along one axis: moved back just far enough for its end to lie inside
// the area, but never before the area's start.
int StartInside(int start, int length, int area_start, int area_length) {
  const int latest = area_start + area_length - length;
  // The outer max wins when the length exceeds the area and `latest` falls before its start.
  return std::max(area_start, std::min(start, latest));
}

// Shared edges count as inside.
bool Contains(const FormRect& outer, const FormRect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}

// The show commands of the Windows interface that a start may ask for.
constexpr int kShowMaximized = 3;
constexpr int kShowMinimizedNotActivated = 7;

}  // namespace

// Halves round away from zero: 5 * 3 / 2 gives 8 and -5 * 3 / 2 gives -8. The product is 64-bit so
// it can't overflow; the denominator must be positive and the quotient must fit an int.
int MulDivRounded(int value, int numerator, int denominator) {
  const std::int64_t product = std::int64_t{value} * numerator;
  const std::int64_t half = denominator / 2;
  const std::int64_t rounded =
      product >= 0 ? (product + half) / denominator : (product - half) / denominator;
  return static_cast<int>(rounded);
}

// Scales edges rather than sizes, so rectangles that touch still touch afterwards. At 3/2, left 1
// and width 1 become left 2 and right 3, where a neighbour designed at 2 also starts.
FormRect ScaledRect(const FormRect& designed, int numerator, int denominator) {
  const int left = MulDivRounded(designed.left, numerator, denominator);
  const int top = MulDivRounded(designed.top, numerator, denominator);
  const int right = MulDivRounded(designed.Right(), numerator, denominator);
  const int bottom = MulDivRounded(designed.Bottom(), numerator, denominator);
  return {left, top, right - left, bottom - top};
}

// Never narrower than designed, even past the limit. With left 10, designed 100, hint 150 and
// limit 130, the result is 120.
int OptionWidthForCaption(int left, int designed_width, int hint_width, int limit_right) {
  if (hint_width <= designed_width) return designed_width;
  return std::max(designed_width, std::min(hint_width, limit_right - left));
}

FormRect FramePlaceOnScreen(const FormRect& designed_frame, const FormRect& available_area) {
  if (Contains(available_area, designed_frame)) return designed_frame;
  // Sizes are cut before placing, so each length handed to StartInside fits the area.
  const int width = std::min(designed_frame.width, available_area.width);
  const int height = std::min(designed_frame.height, available_area.height);
  const int left =
      StartInside(designed_frame.left, width, available_area.left, available_area.width);
  const int top =
      StartInside(designed_frame.top, height, available_area.top, available_area.height);
  return {left, top, width, height};
}

FocusedFieldPlace FocusedFieldPlaceFor(const FormRect& designed, int readable_width,
                                       int caption_width, int gap, int area_right) {
  if (designed.width >= readable_width) {
    return {{designed.left, designed.top, 0, designed.height}, designed};
  }
  // A strip too long for its place slides left, but not past 0; after that the caption shrinks
  // while the field keeps its readable width. With caption 60, gap 5, readable 80 and designed
  // left 200, an area ending at 300 puts the strip at 155. Ending at 120, it starts at 0 and the
  // caption gets 35.
  const int strip = caption_width + gap + readable_width;
  const int left = std::max(0, std::min(designed.left, area_right - strip));
  const int room_for_caption = std::max(0, area_right - left - gap - readable_width);
  const FormRect caption{left, designed.top, std::min(caption_width, room_for_caption),
                         designed.height};
  return {caption, {caption.Right() + gap, designed.top, readable_width, designed.height}};
}

StartupShow StartupShowFromCommand(bool show_command_given, int show_command) {
  // Without a given command, `show_command` is ignored; unlisted values also show normally.
  if (!show_command_given) return StartupShow::kNormal;
  if (show_command == kShowMaximized) return StartupShow::kMaximized;
  if (show_command == kShowMinimizedNotActivated) return StartupShow::kMinimized;
  return StartupShow::kNormal;
}

}  // namespace madvik
