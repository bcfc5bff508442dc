// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// How the window's measures follow the screen and the font. The window is laid out in pixels
// for 96 dots per inch and for 11-pixel MS Sans Serif, whose text is 13 pixels high. Where the
// screen or the font differs, the font is first sized for the screen, then every control is
// scaled by the ratio of the font's text height to 13:
//   text height 13 -> nothing moves        text height 14 -> Left 296 becomes 319 (296 x 14 / 13)

#include <QFont>
#include <QRect>

#include "form_rules.h"

class QLabel;
class QRadioButton;
class QWidget;

namespace madvik::window {

// The core's rectangle of a widget's geometry, and back.
FormRect ToFormRect(const QRect& rect);
QRect ToQRect(const FormRect& rect);

// Height of a line of text in the font, the measure the layout scales by.
int TextHeight(const QFont& font);

// Scales the places and sizes of every control below parent, edges first: left and top are
// scaled, and the width and height follow from the scaled right and bottom edges.
void ScaleControls(QWidget* parent, int numerator, int denominator);

// A label is as large as its text; an empty one keeps the width of a space. A label that runs
// past its parent's inner rectangle keeps its place and is clipped there, and carries its whole
// text as its tool tip; a label that fits has none.
void FitLabelToText(QLabel* label);
void FitLabelsToText(QWidget* parent);

// Widens every option below parent whose caption does not fit, as OptionWidthForCaption says;
// its place, height and every other control stay as they are.
void FitOptionToCaption(QRadioButton* option);
void FitOptionsToCaptions(QWidget* parent);

}  // namespace madvik::window
