// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// What makes the window open fast, and that it still shows every pixel as the desktop's style
// and Qt's image readers would: no image plugin nor libjpeg loaded to open the window, the
// banner and the icon exactly the pixels of their files, the menu bar's overflow icon made when
// first drawn yet the same, the desktop font asked for by the family it resolves to yet drawn
// the same, the panels' bevels filled yet the same.

#include <link.h>

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>

#include "desktop_font.h"
#include "high_contrast.h"
#include "lean_style.h"
#include "window_test_support.h"

namespace madvik::window::testing {
namespace {

// The file names of every shared library in the process.
QStringList LoadedLibraries() {
  QStringList names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* list) {
        static_cast<QStringList*>(list)->append(
            QFileInfo(QString::fromLocal8Bit(info->dlpi_name)).fileName());
        return 0;
      },
      &names);
  return names;
}

QImage Opaque(const QImage& image) {
  return image.convertToFormat(QImage::Format_ARGB32);
}

// A frame as QFrame hands it to the style: a box of one line with a bevel.
QStyleOptionFrame BoxFrame(const QRect& rect, const QPalette& palette, bool sunken) {
  QStyleOptionFrame option;
  option.rect = rect;
  option.palette = palette;
  option.state = sunken ? QStyle::State_Sunken : QStyle::State_Raised;
  option.frameShape = QFrame::Box;
  option.lineWidth = 1;
  option.midLineWidth = 0;
  return option;
}

// The frame drawn by a style over a magenta ground, so that a pixel left out shows.
QImage DrawnFrame(const QStyle& style, const QStyleOptionFrame& option, qreal scale) {
  QImage image(QSize(option.rect.right() + 3, option.rect.bottom() + 3) * scale,
               QImage::Format_RGB32);
  image.fill(Qt::magenta);
  {
    QPainter painter(&image);
    painter.scale(scale, scale);
    style.drawControl(QStyle::CE_ShapedFrame, &option, &painter, nullptr);
  }
  return image;
}

// A line of text drawn in the font: letters of the face itself and letters that only a fallback
// face has.
QImage DrawnText(const QFont& font) {
  QImage image(360, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8("Menu Service Update \u00e9\u00df \u2192 \u4e2d\u6587"));
  }
  return image;
}

QPalette PanelPalette(const QColor& face) {
  QPalette palette = QApplication::palette();
  palette.setColor(QPalette::Window, face);
  palette.setColor(QPalette::Button, face);
  return palette;
}

}  // namespace

class StartTest : public WindowTest {
  Q_OBJECT

 private slots:
  // First of all, before any test reads an image: the window opens without any image reader.
  void openingLoadsNoImageReader_data();
  void openingLoadsNoImageReader();
  void rolesAreFoundWithoutAPropertyEach_data();
  void rolesAreFoundWithoutAPropertyEach();
  void picturesAreThoseQtDecodesFromTheirFiles_data();
  void picturesAreThoseQtDecodesFromTheirFiles();
  void overflowIconIsTheDesktopStyles_data();
  void overflowIconIsTheDesktopStyles();
  void overflowButtonShowsTheIconOnANarrowWindow();
  void desktopFontIsAskedForByItsFace();
  void installedFamilyDrawsAsTheAlias_data();
  void installedFamilyDrawsAsTheAlias();
  void bevelFillsAreTheDesktopStylesLines_data();
  void bevelFillsAreTheDesktopStylesLines();
};

void StartTest::openingLoadsNoImageReader_data() {
  QTest::addColumn<QString>("library");
  QTest::newRow("gif plugin") << "libqgif.so";
  QTest::newRow("ico plugin") << "libqico.so";
  QTest::newRow("jpeg plugin") << "libqjpeg.so";
  QTest::newRow("libjpeg") << "libjpeg.so";
}

void StartTest::openingLoadsNoImageReader() {
  QFETCH(QString, library);
  Open(PeriodLocale());
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  // The first frame drawn, the menu bar included.
  QTest::qWait(50);
  for (const QString& loaded : LoadedLibraries())
    QVERIFY2(!loaded.startsWith(library), qPrintable(loaded));
}

// The roles the window routes by come from the definition's table (window_roles.h): setting a
// property on each control at start and walking them all to read it back cost the start-up as
// much again as the window's own work on them. Only the option groups keep theirs, for the
// accessibility bridge.
void StartTest::rolesAreFoundWithoutAPropertyEach_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("role");
  QTest::addColumn<bool>("carried");
  const auto add = [](const QJsonValue& entry) {
    const QJsonObject roles = entry["roles"].toObject();
    for (auto role = roles.begin(); role != roles.end(); ++role) {
      // The reader's place of a line among all of them is no role of the definition's own.
      if (role.key() == "resultLine") continue;
      const QString name = entry["name"].toString();
      QTest::addRow("%s %s", qPrintable(name), qPrintable(role.key()))
          << name << role.key() << (role.key() == "optionGroup");
    }
  };
  for (const QJsonValue& control : DefinedControls()) add(control);
  for (const QJsonValue& entry : DefinedMenu()) {
    add(entry);
    for (const QJsonValue& item : entry["items"].toArray()) add(item);
  }
}

void StartTest::rolesAreFoundWithoutAPropertyEach() {
  QFETCH(QString, control);
  QFETCH(QString, role);
  QFETCH(bool, carried);
  Open(PeriodLocale());
  const QObject* const object = form_->findChild<QObject*>(control);
  QVERIFY(object != nullptr);
  QCOMPARE(object->property(qPrintable(role)).isValid(), carried);
}

void StartTest::picturesAreThoseQtDecodesFromTheirFiles_data() {
  QTest::addColumn<bool>("banner");
  QTest::addColumn<QString>("file");
  // The banner is the picture the window definition names, as its reader resolves it.
  QTest::newRow("banner") << true << QStringLiteral(MADVIK_BANNER_FILE);
  QTest::newRow("program icon") << false << QStringLiteral(MADVIK_PROGRAM_ICON_FILE);
}

void StartTest::picturesAreThoseQtDecodesFromTheirFiles() {
  QFETCH(bool, banner);
  QFETCH(QString, file);
  QVERIFY2(QFileInfo::exists(file), qPrintable(file));
  Open(PeriodLocale());
  if (banner) {
    // As the window definition's picture used to reach the label: QPixmap reading the file.
    const QImage decoded = QPixmap(file).toImage();
    const QImage drawn = form_->Image1->pixmap().toImage();
    QCOMPARE(drawn.size(), decoded.size());
    QCOMPARE(drawn.format(), decoded.format());
    QCOMPARE(drawn, decoded);
  } else {
    const QIcon from_file(file);
    const QIcon icon = QApplication::windowIcon();
    QCOMPARE(icon.availableSizes(), from_file.availableSizes());
    for (const int size : {16, 32, 48}) {
      QCOMPARE(Opaque(icon.pixmap(size).toImage()), Opaque(from_file.pixmap(size).toImage()));
    }
  }
}

void StartTest::overflowIconIsTheDesktopStyles_data() {
  QTest::addColumn<int>("size");
  QTest::addColumn<int>("mode");
  QTest::addColumn<Qt::LayoutDirection>("direction");
  QTest::newRow("16 pixels") << 16 << int(QIcon::Normal) << Qt::LeftToRight;
  QTest::newRow("disabled") << 16 << int(QIcon::Disabled) << Qt::LeftToRight;
  QTest::newRow("right to left") << 16 << int(QIcon::Normal) << Qt::RightToLeft;
  QTest::newRow("32 pixels, scaled up") << 32 << int(QIcon::Active) << Qt::LeftToRight;
}

void StartTest::overflowIconIsTheDesktopStyles() {
  QFETCH(int, size);
  QFETCH(int, mode);
  QFETCH(Qt::LayoutDirection, direction);
  const LeanStyle style;
  QStyleOption option;
  option.direction = direction;
  const QIcon deferred =
      style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option, nullptr);
  const QIcon desktop = style.baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton,
                                                        &option, nullptr);
  QVERIFY(!deferred.isNull());
  QCOMPARE(deferred.availableSizes(), desktop.availableSizes());
  QCOMPARE(deferred.actualSize(QSize(size, size)), desktop.actualSize(QSize(size, size)));
  const auto icon_mode = static_cast<QIcon::Mode>(mode);
  QCOMPARE(deferred.pixmap(size, icon_mode).toImage(), desktop.pixmap(size, icon_mode).toImage());
}

void StartTest::overflowButtonShowsTheIconOnANarrowWindow() {
  Open(PeriodLocale());
  auto* const overflow = form_->MainMenu1->findChild<QToolButton*>();
  QVERIFY(overflow != nullptr);
  form_->resize(90, form_->height());
  QTRY_VERIFY(overflow->isVisible());
  const QSize size = overflow->iconSize();
  const auto* lean = dynamic_cast<const LeanStyle*>(QApplication::style());
  QVERIFY(lean != nullptr);
  const QIcon desktop = lean->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton,
                                                        nullptr, form_->MainMenu1);
  QCOMPARE(overflow->icon().pixmap(size).toImage(), desktop.pixmap(size).toImage());
}

void StartTest::desktopFontIsAskedForByItsFace() {
  Open(PeriodLocale());
  for (const QFont& font : {QApplication::font(), form_->MainMenu1->font()}) {
    QCOMPARE(font.family(), QFontInfo(font).family());
  }
}

void StartTest::installedFamilyDrawsAsTheAlias_data() {
  QTest::addColumn<QFont>("font");
  QTest::addColumn<bool>("renamed");
  QFont italic(QStringLiteral("Sans Serif"), 9);
  italic.setItalic(true);
  QFont typewriter(QStringLiteral("Sans Serif"), 9);
  typewriter.setStyleHint(QFont::TypeWriter);
  QTest::newRow("desktop font of a plain session") << QFont("Sans Serif", 9) << true;
  QTest::newRow("serif alias, larger") << QFont("Serif", 14) << true;
  QTest::newRow("monospace alias") << QFont("Monospace", 10) << true;
  QTest::newRow("italic") << italic << true;
  QTest::newRow("a family nobody has") << QFont("No Such Family", 9) << true;
  QTest::newRow("installed family, kept") << QFont("DejaVu Sans", 9) << false;
  QTest::newRow("style hint, left to Qt") << typewriter << false;
}

void StartTest::installedFamilyDrawsAsTheAlias() {
  QFETCH(QFont, font);
  QFETCH(bool, renamed);
  const QFont installed = WithInstalledFamily(font);
  QCOMPARE(installed.family() != font.family(), renamed);
  const QFontInfo face(font);
  const QFontInfo installed_face(installed);
  QCOMPARE(installed_face.family(), face.family());
  QCOMPARE(installed_face.styleName(), face.styleName());
  QCOMPARE(installed_face.pixelSize(), face.pixelSize());
  QCOMPARE(DrawnText(installed), DrawnText(font));
}

void StartTest::bevelFillsAreTheDesktopStylesLines_data() {
  QTest::addColumn<QRect>("rect");
  QTest::addColumn<QPalette>("palette");
  QTest::addColumn<bool>("sunken");
  QTest::addColumn<qreal>("scale");
  const QPalette silver = PanelPalette(QColor(0xC0, 0xC0, 0xC0));
  const QPalette info = PanelPalette(QApplication::palette().color(QPalette::ToolTipBase));
  const QPalette inverse = HighContrastPalette(HighContrast::kWhiteOnBlack);
  QTest::newRow("option panel, raised") << QRect(0, 0, 297, 41) << silver << false << 1.0;
  QTest::newRow("result panel, raised") << QRect(0, 0, 281, 153) << info << false << 1.0;
  QTest::newRow("sunken") << QRect(0, 0, 297, 41) << silver << true << 1.0;
  QTest::newRow("off the origin") << QRect(3, 5, 40, 20) << silver << false << 1.0;
  QTest::newRow("smallest filled") << QRect(0, 0, 5, 5) << silver << true << 1.0;
  QTest::newRow("too small to fill, lines end to end")
      << QRect(0, 0, 4, 4) << silver << true << 1.0;
  QTest::newRow("too narrow to fill") << QRect(0, 0, 3, 7) << silver << false << 1.0;
  QTest::newRow("high contrast") << QRect(0, 0, 297, 41) << inverse << false << 1.0;
  QTest::newRow("scaled twice, left to the style") << QRect(0, 0, 60, 30) << silver << false << 2.0;
}

void StartTest::bevelFillsAreTheDesktopStylesLines() {
  QFETCH(QRect, rect);
  QFETCH(QPalette, palette);
  QFETCH(bool, sunken);
  QFETCH(qreal, scale);
  const LeanStyle style;
  const QStyleOptionFrame option = BoxFrame(rect, palette, sunken);
  QCOMPARE(DrawnFrame(style, option, scale), DrawnFrame(*style.baseStyle(), option, scale));
}

}  // namespace madvik::window::testing

QTEST_MAIN(madvik::window::testing::StartTest)
#include "window_start_test.moc"
