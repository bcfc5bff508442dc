// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// Rules of the window's layout that do not depend on the toolkit drawing it, shared by every
// desktop front end: how measures scale, how wide an option grows for its caption, where the
// frame opens on a small screen and which start-up request is honoured.

namespace madvik {

// What the window definition's measures are made for: 96 dots per inch and the 11-pixel
// MS Sans Serif, whose line of text is 13 pixels high. A window on another screen or in another
// face sizes its font for the screen first, then scales every place by its font's text height
// over kDesignedTextHeight.
inline constexpr int kDesignedDotsPerInch = 96;
inline constexpr int kDesignedFontPixels = 11;
inline constexpr int kDesignedTextHeight = 13;

// A rectangle in pixels: its top-left corner and its size.
struct FormRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  int Right() const { return left + width; }  // the first pixel past it
  int Bottom() const { return top + height; }
  friend bool operator==(const FormRect&, const FormRect&) = default;
};

// value x numerator / denominator, rounded half away from zero (as Windows' MulDiv):
//   11 x 144 / 96 -> 17 (16.5 rounded up)      -11 x 144 / 96 -> -17      296 x 14 / 13 -> 319
int MulDivRounded(int value, int numerator, int denominator);

// A control's rectangle scaled by numerator / denominator, edges first: left and top are scaled,
// and the width and height follow from the scaled right and bottom edges, so neighbours that
// touched at 96 dots per inch still touch.
//   8,8 41x21 by 3/2 -> 12,12 62x32        0,88 281x153 by 20/13 -> 0,135 432x236
FormRect ScaledRect(const FormRect& designed, int numerator, int denominator);

// The width an option needs so that its caption shows whole: its designed width where the
// caption fits, else its size hint, but never reaching past limit_right (the first pixel it may
// not cover: the left edge of the next control in its row, or just past its panel's inner edge).
//   left 208, width 57, hint 72, limit 295 -> 72        left 8, width 73, hint 60 -> 73
//   left 208, width 57, hint 99, limit 295 -> 87        (stops at the panel's inner edge)
int OptionWidthForCaption(int left, int designed_width, int hint_width, int limit_right);

// Where the outer frame opens and how large it is: at its designed place and size where that lies
// inside the screen's available area; else moved just far enough to lie inside, and, along a
// direction in which the frame is larger than the area, cut to the area there (the window then
// scrolls its controls), so no part of the frame ever opens off the screen.
//   designed 373,29 615x373 on 1920x1080 -> 373,29 615x373    on 800x600 -> 185,29 615x373
//   on 853x533 (1280x800 at 150 %)        -> 238,29 615x373    on 640x300 -> 25,0 615x300
//   on 400x300 (800x600 at scale 2)       -> 0,0 400x300
FormRect FramePlaceOnScreen(const FormRect& designed_frame, const FormRect& available_area);

// Where a field drawn too narrow to read (the three coefficient fields the options fill in are
// 0 or 1 pixel wide) shows while it has the keyboard focus, so that a person sees where the keys
// go and what they change: the field at its readable width, its accessible name as a caption
// before it, both on the field's row, starting at the field's designed left edge and moved left
// just far enough to end by area_right (the first pixel past the area the window shows its
// controls in); where even then they do not fit, the caption is cut. A field at least as wide
// as readable_width stays as designed, with no caption (width 0). Back at its designed place
// once the focus leaves.
//   designed 273,104 0x21, readable 64, caption 178, gap 4, area_right 593
//     -> caption 273,104 178x21, field 455,104 64x21
//   the same with area_right 400       -> caption 154,104 178x21, field 336,104 64x21
//   the same with area_right 200       -> caption 0,104 132x21, field 136,104 64x21
//   designed 8,8 41x21, readable 40     -> caption 8,8 0x21, field 8,8 41x21 (as designed)
struct FocusedFieldPlace {
  FormRect caption;
  FormRect field;
  friend bool operator==(const FocusedFieldPlace&, const FocusedFieldPlace&) = default;
};
FocusedFieldPlace FocusedFieldPlaceFor(const FormRect& designed, int readable_width,
                                       int caption_width, int gap, int area_right);

// How the window first appears.
enum class StartupShow { kNormal, kMaximized, kMinimized };

// The request of a Windows start-up show command, as a shortcut set to "Maximized" or
// "Minimized" makes it: only maximised (3) and minimised without activation (7) are honoured,
// and only where the starter said it set a show command at all.
//   (true, 3) -> kMaximized    (true, 7) -> kMinimized    (true, 6) -> kNormal    (false, 3) ->
//   kNormal
StartupShow StartupShowFromCommand(bool show_command_given, int show_command);

}  // namespace madvik
