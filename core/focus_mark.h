// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The colour of the mark that shows where the keyboard is. A person who cannot tell the focused
// control from the others cannot use the keyboard at all, so the mark has to stand out from the
// control's own face as plainly as a caption does. Contrast is the WCAG 2 ratio of relative
// luminances, from 1:1 (the same colour) to 21:1 (black on white).

namespace madvik {

// An sRGB colour, each channel 0 to 255.
struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

//   black on white -> 21        #308CC6 on #EFEFEF -> 3.19        a colour on itself -> 1
double ContrastRatio(const Rgb& a, const Rgb& b);

// What a focus mark must reach against the face it is drawn on: the ratio asked of text, so the
// mark reads as well as the caption beside it, and still reaches 3:1 over a face the style
// shades a little lighter or darker than its palette colour.
inline constexpr double kFocusMarkContrast = 4.5;

// The desktop's highlight colour, where it reaches kFocusMarkContrast against the surface;
// else the highlight mixed with black on a light surface (with white on a dark one) in steps of
// 1/32, just far enough to reach it, so the mark keeps the desktop's hue wherever it can.
//   #308CC6 on #FFFFFF (a field, 3.69)   -> #2B7BAE      #308CC6 on #000000 -> #308CC6 (5.69)
//   #308CC6 on #EFEFEF (a button, 3.21)  -> #266E9C      #2A82DA on #353535 -> #66A5E4
//   #308CC6 on #C0C0C0 (an option, 2.03) -> #1C5070
Rgb FocusMarkColour(const Rgb& highlight, const Rgb& surface);

}  // namespace madvik
