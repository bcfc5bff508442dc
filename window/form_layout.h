// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// How the window's measures follow the screen and the font. The window is laid out in pixels
// for 96 dots per inch and for 11-pixel MS Sans Serif, whose text is 13 pixels high. Where the
// screen or the font differs, the font is first sized for the screen, then every control is
// scaled by the ratio of the font's text height to 13:
//   text height 13 -> nothing moves        text height 14 -> Left 296 becomes 319 (296 x 14 / 13)

#include <QFont>

class QLabel;
class QWidget;

namespace madvik::window {

inline constexpr int kDesignedDotsPerInch = 96;
inline constexpr int kDesignedFontPixels = 11;
inline constexpr int kDesignedTextHeight = 13;

// value x numerator / denominator, rounded half away from zero.
int MulDiv(int value, int numerator, int denominator);

// MS Sans Serif where it is installed, else the platform's sans-serif, 11 pixels high at 96
// dots per inch and proportionally more on a finer screen.
QFont DesignedWindowFont(int dots_per_inch);

// Height of a line of text in the font, the measure the layout scales by.
int TextHeight(const QFont& font);

// Scales the places and sizes of every control below parent, edges first: left and top are
// scaled, and the width and height follow from the scaled right and bottom edges.
void ScaleControls(QWidget* parent, int numerator, int denominator);

// A label is as large as its text; an empty one keeps the width of a space.
void FitLabelToText(QLabel* label);
void FitLabelsToText(QWidget* parent);

}  // namespace madvik::window
