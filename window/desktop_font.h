// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The desktop's font by the family it ends up as. A plain X session and Qt's offscreen platform
// name the desktop font "Sans Serif", an alias no installed font carries. Qt resolves such a
// family at the first text drawn with it by asking fontconfig for every installed font sorted by
// likeness and taking the first family of that list; that sorting is the slowest single step of
// opening the window. One fontconfig match names the same family, so the font asks for it by
// that name and Qt loads the very same face, with the same fallbacks for letters it lacks.

#include <QFont>

namespace madvik::window {

// The font with its family replaced by the installed family fontconfig matches to it, where
// Qt's font database holds no family of that name; other fonts, and fonts that ask for a style
// hint or a fixed pitch, which Qt resolves by other rules, come back as they are.
//   "Sans Serif", 9 pt -> "Noto Sans", 9 pt (where fc-match "Sans Serif" says Noto Sans)
//   "DejaVu Sans Condensed", 11 px -> unchanged
QFont WithInstalledFamily(const QFont& font);

// Makes the application's font the desktop's, by its installed family (WithInstalledFamily):
// at start, before any control exists, and again after the desktop's theme changed, since Qt
// no longer follows the desktop's font once the program has set one.
void UseDesktopFontByItsInstalledFamily();
void FollowDesktopFontAfterThemeChange();

}  // namespace madvik::window
