// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "window_font.h"

#include <QFontDatabase>

#include "desktop_font.h"
#include "form_layout.h"

namespace madvik::window {
namespace {

// Chooses the window's font at run time: the first designed family that is installed, else the
// desktop's general font, with both passed through the same sizing. Pixel size, weight and slant
// are set over whatever the chosen font carried, so a bold or italic desktop setting does not
// reach the window.
QFont WithDesignedSize(QFont font, int dots_per_inch) {
  // At 192 dots per inch the 11 pixels become 22.
  font.setPixelSize(MulDivRounded(kDesignedFontPixels, dots_per_inch, kDesignedDotsPerInch));
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  return font;
}

}  // namespace

QStringList DesignedFontFamilies() {
  return {QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed")};
}

std::optional<QString> InstalledDesignedFamily() {
  for (const QString& family : DesignedFontFamilies()) {
    if (!QFontDatabase::styles(family).isEmpty()) return family;
  }
  return std::nullopt;
}

QFont DesignedWindowFont(int dots_per_inch) {
  const std::optional<QString> family = InstalledDesignedFamily();
  const QFont font =
      family ? QFont(*family)
             : WithInstalledFamily(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  return WithDesignedSize(font, dots_per_inch);
}

}  // namespace madvik::window
