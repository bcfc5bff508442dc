// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Every text of the window reads against what lies behind it, on the desktop's colours and on a
// dark palette: each caption, field text, button caption, menu title and result line, measured
// on the pixels the window draws. The ratio is the WCAG 2 contrast ratio of the text's ink to
// the background around it, and low vision needs at least 4.5:1.
//
// CTest runs this binary on Qt's plain palette and again under the GTK platform theme, light and
// dark (Adwaita), on a virtual display. Such a run names what it stands on in the environment:
//   MADVIK_TEST_PLATFORM_THEME  the platform theme plugin that must have been loaded ("gtk3")
//   MADVIK_TEST_DESKTOP         "dark" or "light": what the desktop's window colour must be
//   MADVIK_TEST_HIGH_CONTRAST   "black on white" or "white on black": the GTK high-contrast theme
//                               the window must follow, its fields' and buttons' outlines at
//                               least 3:1 against the window (GTK's HighContrast and
//                               HighContrastInverse; Qt 6.4 leaves both in its light default)

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "high_contrast.h"
#include "window_test_support.h"

using namespace madvik::window::testing;

namespace {

// Relative luminance of an sRGB colour as WCAG 2 defines it.
double Luminance(QRgb colour) {
  const auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
         0.0722 * linear(qBlue(colour));
}

double ContrastRatio(QRgb a, QRgb b) {
  const double lighter = std::max(Luminance(a), Luminance(b));
  const double darker = std::min(Luminance(a), Luminance(b));
  return (lighter + 0.05) / (darker + 0.05);
}

// Far enough from the background to be part of a letter rather than of its smoothed edge.
constexpr double kInkContrast = 1.5;
// Fewer such pixels than this and the area shows no text at all.
constexpr int kFewestInkPixels = 8;

struct Measured {
  QRgb background = 0;  // the colour most pixels of the area have
  QRgb ink = 0;         // the pixel that stands out most from it: the letters' full colour
  int ink_pixels = 0;
  double ratio = 1.0;
};

Measured MeasureText(const QImage& image, const QRect& area) {
  QHash<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y) | 0xFF000000];
  }
  Measured measured;
  int most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > most) {
      most = it.value();
      measured.background = it.key();
    }
  }
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    const double ratio = ContrastRatio(it.key(), measured.background);
    if (ratio >= kInkContrast) measured.ink_pixels += it.value();
    if (ratio > measured.ratio) {
      measured.ratio = ratio;
      measured.ink = it.key();
    }
  }
  return measured;
}

// Where a control draws its text, in the control's own coordinates: an option's caption right
// of its round box, a button's or field's inside its frame, a label's everywhere.
QRect TextArea(const QWidget* control) {
  const QRect all = control->rect();
  if (qobject_cast<const QRadioButton*>(control) != nullptr) {
    const QStyle* style = control->style();
    const int box = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, control) +
                    style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, control);
    return all.adjusted(box, 0, 0, 0);
  }
  if (qobject_cast<const QPushButton*>(control) != nullptr) return all.adjusted(4, 4, -4, -4);
  if (qobject_cast<const QLineEdit*>(control) != nullptr) return all.adjusted(3, 3, -3, -3);
  return all;
}

// A dark desktop that turns every colour the window uses, the tool tips' among them (as KDE's
// Breeze Dark does; GTK's Adwaita dark leaves tool tips pale yellow with black text).
QPalette DarkPalette() {
  QPalette dark(QColor(0x31, 0x36, 0x3B), QColor(0x2A, 0x2E, 0x32));
  const QColor text(0xEF, 0xF0, 0xF1);
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                          QPalette::BrightText, QPalette::HighlightedText}) {
    dark.setColor(role, text);
  }
  dark.setColor(QPalette::Base, QColor(0x1B, 0x1E, 0x20));
  dark.setColor(QPalette::ToolTipBase, QColor(0x31, 0x36, 0x3B));
  dark.setColor(QPalette::ToolTipText, text);
  dark.setColor(QPalette::Highlight, QColor(0x3D, 0xAE, 0xE9));
  return dark;
}

bool LibraryLoaded(const QString& name) {
  QFile maps("/proc/self/maps");
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name.toUtf8());
}

// The window definition's controls of the given classes, those of fields no wider than a pixel
// left out: the narrow coefficient fields never show a text or an edge.
QStringList DefinedControlsOf(const QStringList& classes) {
  QStringList names;
  for (const QJsonValue& entry : DefinedControls()) {
    const QJsonObject control = entry.toObject();
    const QString kind = control.value("class").toString();
    if (!classes.contains(kind)) continue;
    if (kind == "QLineEdit" && control.value("width").toInt() <= 1) continue;
    names.append(control.value("name").toString());
  }
  return names;
}

// Every control that draws text: labels, fields, buttons and options.
const QStringList kTextControls =
    DefinedControlsOf({"QLabel", "QLineEdit", "QPushButton", "QRadioButton"});

// The entries of the menu bar, its menus and the command that stands on it.
QStringList MenuTitles() {
  QStringList names;
  for (const QJsonValue& entry : DefinedMenu())
    names.append(entry.toObject().value("name").toString());
  return names;
}
const QStringList kMenuTitles = MenuTitles();

// The fields and buttons wide enough to show an edge, and the options, whose round box has one.
const QStringList kOutlinedControls =
    DefinedControlsOf({"QLineEdit", "QPushButton", "QRadioButton"});

// The edged part of a control in its own coordinates: an option's round box, else all of it.
QRect EdgedArea(const QWidget* control) {
  if (const auto* option = qobject_cast<const QRadioButton*>(control); option != nullptr) {
    QStyleOptionButton box;
    box.initFrom(option);
    return option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &box, option);
  }
  return control->rect();
}

// Where a control's edge is measured: the middle of each side, from the pixel just outside it
// (the window around the control) to two pixels inside.
struct EdgeSample {
  QPoint outside;
  QList<QPoint> edge;
};

QList<EdgeSample> EdgeSamples(const QRect& r) {
  const QPoint c = r.center();
  return {{QPoint(r.left() - 2, c.y()), {{r.left(), c.y()}, {r.left() + 1, c.y()}}},
          {QPoint(r.right() + 2, c.y()), {{r.right(), c.y()}, {r.right() - 1, c.y()}}},
          {QPoint(c.x(), r.top() - 2), {{c.x(), r.top()}, {c.x(), r.top() + 1}}},
          {QPoint(c.x(), r.bottom() + 2), {{c.x(), r.bottom()}, {c.x(), r.bottom() - 1}}}};
}

}  // namespace

class ContrastTest : public WindowTest {
  Q_OBJECT

 private slots:
  void initTestCase();
  void everyControlWithTextIsMeasured();
  void everyTextReads_data();
  void everyTextReads();
  void gtkThemeNamesAskingForHighContrast_data();
  void gtkThemeNamesAskingForHighContrast();
  void highContrastThemeColoursTheWindow();
  void outlinesStandOutInHighContrast_data();
  void outlinesStandOutInHighContrast();
  void errorBoxFollowsHighContrast();

 private:
  // The window after a run has filled every field and line, drawn with the given palette and
  // nothing focused, as the pixels of its client area.
  QImage DrawnWindow(bool dark);
};

void ContrastTest::initTestCase() {
  const QString theme = qEnvironmentVariable("MADVIK_TEST_PLATFORM_THEME");
  if (!theme.isEmpty()) {
    QVERIFY2(LibraryLoaded("libq" + theme + ".so"),
             qPrintable("the " + theme +
                        " platform theme did not load (scripts/setup installs "
                        "qt6-gtk-platformtheme; it needs a display)"));
  }
  const QString desktop = qEnvironmentVariable("MADVIK_TEST_DESKTOP");
  if (!desktop.isEmpty()) {
    const bool dark = QApplication::palette().color(QPalette::Window).lightness() < 128;
    QCOMPARE(dark ? QString("dark") : QString("light"), desktop);
  }
}

void ContrastTest::everyControlWithTextIsMeasured() {
  Open(CommaLocale());
  QStringList drawing_text;
  for (const QWidget* control : form_->Canvas->findChildren<QWidget*>()) {
    const auto* label = qobject_cast<const QLabel*>(control);
    const bool has_text = label != nullptr
                              ? label->pixmap().isNull()
                              : qobject_cast<const QAbstractButton*>(control) != nullptr ||
                                    qobject_cast<const QLineEdit*>(control) != nullptr;
    if (has_text && control->width() > 1) drawing_text.append(control->objectName());
  }
  drawing_text.sort();
  QStringList measured = kTextControls;
  measured.sort();
  QCOMPARE(drawing_text, measured);
  QCOMPARE(form_->MainMenu1->actions().size(), kMenuTitles.size());
}

void ContrastTest::everyTextReads_data() {
  QTest::addColumn<bool>("dark");
  QTest::addColumn<QString>("control");
  for (const bool dark : {false, true}) {
    const char* palette = dark ? "dark palette" : "desktop";
    for (const QString& name : kTextControls + kMenuTitles) {
      QTest::addRow("%s: %s", palette, qPrintable(name)) << dark << name;
    }
  }
}

QImage ContrastTest::DrawnWindow(bool dark) {
  if (dark) {
    QApplication::setPalette(DarkPalette());
    QCoreApplication::processEvents();
  }
  Open(CommaLocale());
  GoWith(*form_, "17", "80", {"RadioButton2", "RadioButton5", "RadioButton8"});
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  return form_->grab().toImage();
}

void ContrastTest::everyTextReads() {
  QFETCH(bool, dark);
  QFETCH(QString, control);
  const QPalette desktop = QApplication::palette();
  const QImage image = DrawnWindow(dark);
  QApplication::setPalette(desktop);
  const qreal scale = image.devicePixelRatio();

  QRect area;
  if (kMenuTitles.contains(control)) {
    // A drop-down menu stands on the bar as its menu action, a command as itself.
    const auto* menu = form_->findChild<QMenu*>(control);
    QAction* const title =
        menu != nullptr ? menu->menuAction() : form_->findChild<QAction*>(control);
    QVERIFY(title != nullptr);
    area = form_->MainMenu1->actionGeometry(title).translated(
        form_->MainMenu1->mapTo(form_.get(), QPoint(0, 0)));
  } else {
    const QWidget* widget = form_->findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);
    area = TextArea(widget).translated(widget->mapTo(form_.get(), QPoint(0, 0)));
  }
  area = QRect((area.topLeft().toPointF() * scale).toPoint(),
               (area.size().toSizeF() * scale).toSize());
  QVERIFY(image.rect().contains(area));

  const Measured measured = MeasureText(image, area);
  const QString found = QString("ink %1 on %2: %3:1, %4 ink pixels")
                            .arg(QColor(measured.ink).name(), QColor(measured.background).name())
                            .arg(measured.ratio, 0, 'f', 2)
                            .arg(measured.ink_pixels);
  QVERIFY2(measured.ink_pixels >= kFewestInkPixels, qPrintable("no text drawn: " + found));
  QVERIFY2(measured.ratio >= 4.5, qPrintable(found));
}

void ContrastTest::gtkThemeNamesAskingForHighContrast_data() {
  QTest::addColumn<QString>("theme");
  QTest::addColumn<int>("contrast");  // -1 for none, else a madvik::window::HighContrast
  using madvik::window::HighContrast;
  QTest::newRow("HighContrast") << "HighContrast" << int(HighContrast::kBlackOnWhite);
  QTest::newRow("HighContrastInverse") << "HighContrastInverse" << int(HighContrast::kWhiteOnBlack);
  QTest::newRow("HighContrast:dark") << "HighContrast:dark" << int(HighContrast::kWhiteOnBlack);
  QTest::newRow("HighContrastInverse:dark")
      << "HighContrastInverse:dark" << int(HighContrast::kWhiteOnBlack);
  QTest::newRow("Adwaita") << "Adwaita" << -1;
  QTest::newRow("Adwaita:dark") << "Adwaita:dark" << -1;
  QTest::newRow("lower case") << "highcontrast" << -1;
  QTest::newRow("longer name") << "HighContrastLarge" << -1;
  QTest::newRow("empty") << "" << -1;
}

void ContrastTest::gtkThemeNamesAskingForHighContrast() {
  QFETCH(QString, theme);
  QFETCH(int, contrast);
  const auto found = madvik::window::HighContrastOfGtkTheme(theme);
  QCOMPARE(found.has_value() ? int(*found) : -1, contrast);
}

void ContrastTest::highContrastThemeColoursTheWindow() {
  const QString asked = qEnvironmentVariable("MADVIK_TEST_HIGH_CONTRAST");
  if (asked.isEmpty()) QSKIP("the desktop asks for no high contrast in this run");
  const QRgb face = asked == "white on black" ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
  const QImage image = DrawnWindow(false);
  // Beside the controls, and behind the result lines and the options alike.
  const QPoint places[] = {form_->Canvas->mapTo(form_.get(), QPoint(2, 2)),
                           form_->Panel1->mapTo(form_.get(), QPoint(2, 2)),
                           form_->Panel3->mapTo(form_.get(), QPoint(2, 2))};
  for (const QPoint place : places) {
    const QPoint pixel = (place.toPointF() * image.devicePixelRatio()).toPoint();
    QCOMPARE(QColor(image.pixel(pixel)).name(), QColor(face).name());
  }
}

void ContrastTest::outlinesStandOutInHighContrast_data() {
  QTest::addColumn<QString>("control");
  for (const QString& name : kOutlinedControls) QTest::newRow(qPrintable(name)) << name;
}

void ContrastTest::outlinesStandOutInHighContrast() {
  QFETCH(QString, control);
  if (qEnvironmentVariableIsEmpty("MADVIK_TEST_HIGH_CONTRAST")) {
    QSKIP("the desktop asks for no high contrast in this run");
  }
  const QImage image = DrawnWindow(false);
  const QWidget* widget = form_->findChild<QWidget*>(control);
  QVERIFY(widget != nullptr);
  const qreal scale = image.devicePixelRatio();
  const QRect frame = EdgedArea(widget).translated(widget->mapTo(form_.get(), QPoint(0, 0)));
  const QRect drawn((frame.topLeft().toPointF() * scale).toPoint(),
                    (frame.size().toSizeF() * scale).toSize());
  for (const EdgeSample& sample : EdgeSamples(drawn)) {
    QVERIFY(image.rect().contains(sample.outside));
    const QRgb around = image.pixel(sample.outside);
    double best = 1.0;
    for (const QPoint edge : sample.edge)
      best = std::max(best, ContrastRatio(image.pixel(edge), around));
    const QString found = QString("edge at %1,%2 against %3: %4:1")
                              .arg(sample.edge.first().x())
                              .arg(sample.edge.first().y())
                              .arg(QColor(around).name())
                              .arg(best, 0, 'f', 2);
    QVERIFY2(best >= 3.0, qPrintable(found));
  }
}

// The box a refused wrist opens, drawn in the theme's colours: its face, its message against it
// and its OK button's edge.
void ContrastTest::errorBoxFollowsHighContrast() {
  const QString asked = qEnvironmentVariable("MADVIK_TEST_HIGH_CONTRAST");
  if (asked.isEmpty()) QSKIP("the desktop asks for no high contrast in this run");
  const QRgb face = asked == "white on black" ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
  Open(CommaLocale());
  QImage drawn;
  QRect message;
  QRect button;
  QTimer watcher;
  watcher.setInterval(5);
  connect(&watcher, &QTimer::timeout, &watcher, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    QAbstractButton* const ok = box->button(QMessageBox::Ok);
    if (ok == nullptr) return;
    if (ok->hasFocus()) ok->clearFocus();
    drawn = box->grab().toImage();
    for (const QLabel* label : box->findChildren<QLabel*>()) {
      if (label->text() == box->text()) {
        message = QRect(label->mapTo(box, QPoint(0, 0)), label->size());
      }
    }
    button = QRect(ok->mapTo(box, QPoint(0, 0)), ok->size());
    QTest::keyClick(box, Qt::Key_Return);
  });
  watcher.start();
  QTest::mouseClick(form_->Button1, Qt::LeftButton);
  watcher.stop();
  QVERIFY2(!drawn.isNull(), "no box was shown");
  QVERIFY(!message.isEmpty());

  const qreal scale = drawn.devicePixelRatio();
  const auto pixels = [scale](const QRect& r) {
    return QRect((r.topLeft().toPointF() * scale).toPoint(), (r.size().toSizeF() * scale).toSize());
  };
  const Measured text = MeasureText(drawn, pixels(message));
  QCOMPARE(QColor(text.background).name(), QColor(face).name());
  QVERIFY2(text.ink_pixels >= kFewestInkPixels && text.ratio >= 4.5,
           qPrintable(QString("message %1:1").arg(text.ratio, 0, 'f', 2)));
  for (const EdgeSample& sample : EdgeSamples(pixels(button))) {
    const QRgb around = drawn.pixel(sample.outside);
    double best = 1.0;
    for (const QPoint edge : sample.edge) {
      best = std::max(best, ContrastRatio(drawn.pixel(edge), around));
    }
    QVERIFY2(best >= 3.0, qPrintable(QString("OK button edge %1:1").arg(best, 0, 'f', 2)));
  }
}

QTEST_MAIN(ContrastTest)
#include "window_contrast_test.moc"
