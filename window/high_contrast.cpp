// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "high_contrast.h"

#include <dlfcn.h>

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace madvik::window {
namespace {

// A library already in the process, never loaded for the asking; null where it is not there.
// Qt loads its platform theme's libraries apart from the program's, so their names are looked
// up in each library itself.
void* LoadedLibrary(const char* name) {
  return dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
}

// GtkSettings' theme name, read through the GTK that Qt's platform theme has already loaded; the
// program itself neither links GTK nor loads it. Empty where no GTK is in the process.
QString LoadedGtkThemeName() {
  void* const gtk = LoadedLibrary("libgtk-3.so.0");
  void* const gobject = LoadedLibrary("libgobject-2.0.so.0");
  void* const glib = LoadedLibrary("libglib-2.0.so.0");
  QString theme;
  if (gtk != nullptr && gobject != nullptr && glib != nullptr) {
    using SettingsGetDefault = void* (*)();
    using ObjectGet = void (*)(void*, const char*, ...);
    using Free = void (*)(void*);
    const auto settings_get_default =
        reinterpret_cast<SettingsGetDefault>(dlsym(gtk, "gtk_settings_get_default"));
    const auto object_get = reinterpret_cast<ObjectGet>(dlsym(gobject, "g_object_get"));
    const auto free = reinterpret_cast<Free>(dlsym(glib, "g_free"));
    void* const settings = settings_get_default != nullptr ? settings_get_default() : nullptr;
    if (settings != nullptr && object_get != nullptr && free != nullptr) {
      char* name = nullptr;
      object_get(settings, "gtk-theme-name", &name, nullptr);
      theme = QString::fromUtf8(name);
      free(name);
    }
  }
  for (void* library : {gtk, gobject, glib}) {
    if (library != nullptr) dlclose(library);
  }
  return theme;
}

// The style's edge of fields, buttons and the options' round boxes is drawn from the window
// colour; in high contrast an edge in the text colour goes over it, after the control has painted
// itself.
class Outliner : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    auto* const control = static_cast<QWidget*>(watched);
    // The control paints itself first, its own filters left out; the outline goes on top.
    static_cast<QObject*>(control)->event(event);
    QPainter painter(control);
    if (auto* option = qobject_cast<QRadioButton*>(control); option != nullptr) {
      // The round box, which the style edges in the window colour made darker: on black, black.
      QStyleOptionButton box;
      box.initFrom(option);
      const QRect round =
          option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &box, option);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(option->palette().color(QPalette::WindowText));
      painter.drawEllipse(QRectF(round).adjusted(0.5, 0.5, -0.5, -0.5));
      return true;
    }
    const QPalette::ColorRole ink =
        qobject_cast<QLineEdit*>(control) != nullptr ? QPalette::Text : QPalette::ButtonText;
    painter.setPen(control->palette().color(ink));
    painter.drawRect(control->rect().adjusted(0, 0, -1, -1));
    return true;
  }
};

}  // namespace

std::optional<HighContrast> HighContrastOfGtkTheme(QStringView theme_name) {
  const qsizetype colon = theme_name.indexOf(u':');
  const QStringView name = colon < 0 ? theme_name : theme_name.left(colon);
  const QStringView variant = colon < 0 ? QStringView() : theme_name.mid(colon + 1);
  if (name == u"HighContrastInverse") return HighContrast::kWhiteOnBlack;
  if (name == u"HighContrast") {
    return variant == u"dark" ? HighContrast::kWhiteOnBlack : HighContrast::kBlackOnWhite;
  }
  return std::nullopt;
}

std::optional<HighContrast> DesktopHighContrast() {
  const QString from_environment = qEnvironmentVariable("GTK_THEME");
  if (!from_environment.isEmpty()) return HighContrastOfGtkTheme(from_environment);
  return HighContrastOfGtkTheme(LoadedGtkThemeName());
}

QPalette HighContrastPalette(HighContrast contrast) {
  const bool inverse = contrast == HighContrast::kWhiteOnBlack;
  const QColor face = inverse ? QColor(Qt::black) : QColor(Qt::white);
  const QColor ink = inverse ? QColor(Qt::white) : QColor(Qt::black);
  QPalette palette(ink, face, ink, ink, ink, ink, ink, face, face);
  palette.setColor(QPalette::ToolTipBase, face);
  palette.setColor(QPalette::ToolTipText, ink);
  palette.setColor(QPalette::PlaceholderText, ink);
  palette.setColor(QPalette::Link, ink);
  palette.setColor(QPalette::AlternateBase, face);
  // GTK's high-contrast selection: dark blue under white, pale yellow under black.
  palette.setColor(QPalette::Highlight,
                   inverse ? QColor(0xFF, 0xFF, 0x80) : QColor(0x1A, 0x35, 0x8A));
  palette.setColor(QPalette::HighlightedText, inverse ? QColor(Qt::black) : QColor(Qt::white));
  palette.setColor(QPalette::Disabled, QPalette::WindowText, ink);
  palette.setColor(QPalette::Disabled, QPalette::Text, ink);
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, ink);
  return palette;
}

void OutlineControls(QWidget* parent) {
  static const QString kName = QStringLiteral("highContrastOutliner");
  if (parent->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly) != nullptr) return;
  auto* const outliner = new Outliner(parent);
  outliner->setObjectName(kName);
  for (QWidget* control : parent->findChildren<QWidget*>()) {
    if (qobject_cast<QLineEdit*>(control) != nullptr ||
        qobject_cast<QPushButton*>(control) != nullptr ||
        qobject_cast<QRadioButton*>(control) != nullptr) {
      control->installEventFilter(outliner);
    }
  }
}

}  // namespace madvik::window
