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

// How the window first appears.
enum class StartupShow { kNormal, kMaximized, kMinimized };

// The request of a Windows start-up show command, as a shortcut set to "Maximized" or
// "Minimized" makes it: only maximised (3) and minimised without activation (7) are honoured,
// and only where the starter said it set a show command at all.
//   (true, 3) -> kMaximized    (true, 7) -> kMinimized    (true, 6) -> kNormal    (false, 3) ->
//   kNormal
StartupShow StartupShowFromCommand(bool show_command_given, int show_command);

}  // namespace madvik
