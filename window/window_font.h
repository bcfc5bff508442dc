// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The window's font. The window is a fixed-pixel design for 11-pixel MS Sans Serif, whose text
// is 13 pixels high; its captions and lines were fitted to that font's narrow letters. Where it
// is missing (everywhere but Windows) DejaVu Sans Condensed stands in: at 11 pixels its text is
// 13 pixels high too and about as wide, so the designed places and sizes hold whatever font the
// desktop prefers. Only where neither is installed does the window take the desktop's general
// font, and the layout is then scaled to that font's text height (form_layout.h).
//
//   11 px advances      "Sedentary"   "Difficultly"   text height
//   DejaVu Sans Cond.       51             47              13
//   DejaVu Sans             57             52              13
//   Noto Sans               52             49              15

#include <QFont>
#include <QStringList>
#include <optional>

namespace madvik::window {

// The designed family first, then its stand-in.
QStringList DesignedFontFamilies();

// The first of the designed families that is installed, each looked up by its exact name rather
// than in a list of every installed family; nullopt when neither is. A missing family is never
// asked for as a font, whose substitutes the font matcher would otherwise work out at length.
std::optional<QString> InstalledDesignedFamily();

// The window's font, 11 pixels at 96 dots per inch and proportionally more on a finer screen:
// the installed designed family, else the desktop's general font.
QFont DesignedWindowFont(int dots_per_inch);

}  // namespace madvik::window
