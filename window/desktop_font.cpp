// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "desktop_font.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <memory>
#include <optional>

namespace madvik::window {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

int FontconfigSlant(QFont::Style style) {
  switch (style) {
    case QFont::StyleItalic:
      return FC_SLANT_ITALIC;
    case QFont::StyleOblique:
      return FC_SLANT_OBLIQUE;
    case QFont::StyleNormal:
      break;
  }
  return FC_SLANT_ROMAN;
}

// The pattern Qt sorts the installed fonts by when a family is missing: the family, the slant
// and the desktop's language, with the configuration's substitutions and defaults applied.
Pattern FallbackPattern(const QFont& font) {
  Pattern pattern(FcPatternCreate());
  const QByteArray family = font.family().toUtf8();
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.data()));
  FcPatternAddInteger(pattern.get(), FC_SLANT, FontconfigSlant(font.style()));
  const Pattern defaults(FcPatternCreate());
  FcDefaultSubstitute(defaults.get());
  FcChar8* language = nullptr;
  if (FcPatternGetString(defaults.get(), FC_LANG, 0, &language) == FcResultMatch) {
    FcPatternAddString(pattern.get(), FC_LANG, language);
  }
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  return pattern;
}

// The first family name of the installed font in the file, as the sorted list gives it: a
// match's own family list is reordered by language.
std::optional<QString> FirstFamilyOfFont(const FcChar8* file, int index) {
  const FcFontSet* const fonts = FcConfigGetFonts(nullptr, FcSetSystem);
  if (fonts == nullptr) return std::nullopt;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcChar8* font_file = nullptr;
    int font_index = 0;
    FcChar8* family = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &font_file) == FcResultMatch &&
        FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &font_index) == FcResultMatch &&
        font_index == index && FcStrCmp(font_file, file) == 0 &&
        FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch) {
      return QString::fromUtf8(reinterpret_cast<const char*>(family));
    }
  }
  return std::nullopt;
}

std::optional<QString> MatchedFamily(const QFont& font) {
  const Pattern pattern = FallbackPattern(font);
  FcResult result = FcResultNoMatch;
  const Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  FcChar8* file = nullptr;
  int index = 0;
  if (match == nullptr || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
      FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) != FcResultMatch) {
    return std::nullopt;
  }
  return FirstFamilyOfFont(file, index);
}

// Whether any installed font carries the family. Qt's font database also lists "Serif", "Sans
// Serif" and "Monospace", with no font behind them, so it cannot tell.
bool InstalledFamily(const QString& family) {
  const Pattern pattern(FcPatternCreate());
  const QByteArray name = family.toUtf8();
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.data()));
  FcObjectSet* const objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* const fonts = FcFontList(nullptr, pattern.get(), objects);
  FcObjectSetDestroy(objects);
  const bool installed = fonts != nullptr && fonts->nfont > 0;
  if (fonts != nullptr) FcFontSetDestroy(fonts);
  return installed;
}

bool ResolvedByTheSortedList(const QFont& font) {
  return font.styleHint() == QFont::AnyStyle && !font.fixedPitch() && font.families().size() == 1 &&
         !InstalledFamily(font.family());
}

}  // namespace

QFont WithInstalledFamily(const QFont& font) {
  if (!ResolvedByTheSortedList(font)) return font;
  const std::optional<QString> family = MatchedFamily(font);
  // A family Qt would not find either keeps its alias, and Qt its own way of resolving it.
  if (!family || !InstalledFamily(*family)) return font;
  QFont installed = font;
  installed.setFamily(*family);
  return installed;
}

void UseDesktopFontByItsInstalledFamily() {
  QGuiApplication::setFont(WithInstalledFamily(QGuiApplication::font()));
}

void FollowDesktopFontAfterThemeChange() {
  QGuiApplication::setFont(
      WithInstalledFamily(QFontDatabase::systemFont(QFontDatabase::GeneralFont)));
}

}  // namespace madvik::window
