// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The desktop's wish for high contrast, which Qt 6.4 does not follow by itself: its GTK platform
// theme turns GNOME's dark themes into a dark palette, but leaves the high-contrast themes
// (HighContrast, HighContrastInverse) in Qt's default light colours with outlines of 2:1.

#include <QPalette>
#include <QStringView>
#include <optional>

class QWidget;

namespace madvik::window {

enum class HighContrast { kBlackOnWhite, kWhiteOnBlack };

// The high contrast a GTK theme name asks for, the name as GTK_THEME or GtkSettings hold it:
//   "HighContrast" -> kBlackOnWhite    "HighContrastInverse", "HighContrast:dark" -> kWhiteOnBlack
//   "Adwaita", "Adwaita:dark", "highcontrast", "" -> nullopt (GTK's names match case and all)
std::optional<HighContrast> HighContrastOfGtkTheme(QStringView theme_name);

// What the desktop asks for: the GTK_THEME variable, which GTK itself obeys first, else the theme
// GTK's own settings name where Qt's GTK platform theme has loaded GTK (GNOME's high-contrast
// switch, org.gnome.desktop.a11y.interface high-contrast, reaches it as that theme's name).
std::optional<HighContrast> DesktopHighContrast();

// The theme's colours: black on white, or white on black, with the highlight of its own.
QPalette HighContrastPalette(HighContrast contrast);

// From now on draws a one-pixel outline in the text colour around every field and push button
// below parent and around each option's round box, over the style's own edge, which it takes
// from the window colour: about 2:1 against white, nothing against black. Later calls for the
// same parent change nothing.
void OutlineControls(QWidget* parent);

}  // namespace madvik::window
