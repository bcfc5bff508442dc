// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Where the keyboard is, seen on the pixels the window draws: from a fresh window each Tab press
// marks the control it reaches with a ring that stands out at least 3:1 from what it covers, a
// coefficient field reached by Tab grows to show its name and what is typed there, and goes
// back to its designed place when the focus leaves.
//
// CTest runs this binary on Qt's plain palette, at twice the size, and under the GTK platform
// theme, light and dark (Adwaita), on a virtual display. Each run checks the desktop's palette and
// a dark one of its own; a run under a theme names what its desktop must be in the environment:
//   MADVIK_TEST_DESKTOP  "dark" or "light": what the desktop's window colour must be

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <algorithm>

#include "focus_mark.h"
#include "window_test_support.h"

using namespace madvik::window::testing;

namespace {

// The least contrast a focus mark must reach against what it replaces (WCAG 2.2, focus
// appearance and non-text contrast).
constexpr double kMarkContrast = 3.0;

// GNOME's Adwaita dark as Qt's GTK theme reads it: its highlight, a deep blue, reads poorly on
// its grey buttons, which is what the mark must stand out from.
QPalette DarkAdwaitaPalette() {
  QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x35, 0x35, 0x35));
  const QColor text(0xEE, 0xEE, 0xEC);
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                          QPalette::ToolTipText, QPalette::HighlightedText}) {
    dark.setColor(role, text);
  }
  dark.setColor(QPalette::Base, QColor(0x2D, 0x2D, 0x2D));
  dark.setColor(QPalette::ToolTipBase, QColor(0x26, 0x26, 0x26));
  dark.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9E));
  return dark;
}

madvik::Rgb ToRgb(QRgb colour) {
  return {qRed(colour), qGreen(colour), qBlue(colour)};
}

double Contrast(QRgb a, QRgb b) {
  return madvik::ContrastRatio(ToRgb(a), ToRgb(b));
}

// A widget's rectangle in the device pixels of a grab of the whole window.
QRect InGrab(const QWidget* widget, const QWidget* window, qreal scale) {
  const QRect place(widget->mapTo(window, QPoint()), widget->size());
  return QRect((place.topLeft().toPointF() * scale).toPoint(),
               (place.size().toSizeF() * scale).toSize());
}

// The pixels of the area that changed from one grab to the other by at least kMarkContrast.
int MarkedPixels(const QImage& before, const QImage& after, const QRect& area) {
  int marked = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      marked += Contrast(before.pixel(x, y), after.pixel(x, y)) >= kMarkContrast;
    }
  }
  return marked;
}

// How many columns the text takes in the area: from the first to the last that holds a pixel
// reading on the background; none where no pixel does.
int InkWidth(const QImage& image, const QRect& area, QRgb background) {
  int first = -1;
  int last = -1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (Contrast(image.pixel(x, y), background) < kMarkContrast) continue;
      first = first < 0 ? x : std::min(first, x);
      last = std::max(last, x);
    }
  }
  return first < 0 ? 0 : last - first + 1;
}

QImage Grab(TForm1& form) {
  return form.grab().toImage();
}

QPoint ScrollPosition(const TForm1& form) {
  return {form.ScrollBox->horizontalScrollBar()->value(),
          form.ScrollBox->verticalScrollBar()->value()};
}

void PressTab(int times) {
  for (int i = 0; i < times; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

QString NameOf(const QJsonObject& names, const QString& control) {
  for (const QJsonValue& row : names.value("rows").toArray()) {
    if (row["control"].toString() == control) return row["name"].toString();
  }
  return QString();
}

// The caption shown for a field, where one shows.
const QLabel* CaptionOf(const QLineEdit* field) {
  for (const QLabel* label : field->parentWidget()->findChildren<QLabel*>()) {
    if (label->buddy() == field && label->isVisible()) return label;
  }
  return nullptr;
}

}  // namespace

class FocusTest : public WindowTest {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void everyTabStopShowsAMark_data();
  void everyTabStopShowsAMark();
  void focusedCoefficientFieldShowsItsName_data();
  void focusedCoefficientFieldShowsItsName();
  void typedCoefficientShowsInItsField_data();
  void typedCoefficientShowsInItsField();

 private:
  void OpenOn(bool dark);
  QPalette desktop_;
};

void FocusTest::initTestCase() {
  desktop_ = QApplication::palette();
  const QString desktop = qEnvironmentVariable("MADVIK_TEST_DESKTOP");
  if (!desktop.isEmpty()) {
    const bool dark = desktop_.color(QPalette::Window).lightness() < 128;
    QCOMPARE(dark ? QString("dark") : QString("light"), desktop);
  }
}

// A row that failed with the dark palette in place leaves none to the next.
void FocusTest::init() {
  QApplication::setPalette(desktop_);
}

void FocusTest::OpenOn(bool dark) {
  if (dark) QApplication::setPalette(DarkAdwaitaPalette());
  Open(CommaLocale());
}

void FocusTest::everyTabStopShowsAMark_data() {
  QTest::addColumn<bool>("dark");
  QTest::addColumn<int>("presses");
  QTest::addColumn<QString>("control");
  const QStringList stops = TabStopsFromGo();
  for (const bool dark : {false, true}) {
    for (qsizetype i = 0; i < stops.size(); ++i) {
      QTest::addRow("%s: %s", dark ? "dark palette" : "desktop", qPrintable(stops[i]))
          << dark << int(i + 1) << stops[i];
    }
  }
}

// A mark that reads covers at least a line one pixel wide all round the control.
void FocusTest::everyTabStopShowsAMark() {
  QFETCH(bool, dark);
  QFETCH(int, presses);
  QFETCH(QString, control);
  OpenOn(dark);
  PressTab(presses - 1);
  const QImage before = Grab(*form_);
  const QPoint scrolled = ScrollPosition(*form_);
  PressTab(1);
  const QImage after = Grab(*form_);
  // The same controls in both grabs: on a screen large enough, nothing scrolls.
  QCOMPARE(ScrollPosition(*form_), scrolled);
  QApplication::setPalette(desktop_);
  const QWidget* focused = QApplication::focusWidget();
  QVERIFY(focused != nullptr);
  QCOMPARE(focused->objectName(), control);

  const qreal scale = after.devicePixelRatio();
  const QRect area = InGrab(focused, form_.get(), scale);
  const int marked = MarkedPixels(before, after, area);
  const int perimeter = 2 * (area.width() + area.height());
  QVERIFY2(marked >= perimeter, qPrintable(QString("%1 of %2 pixels changed by %3:1, fewer than %4")
                                               .arg(marked)
                                               .arg(area.width() * area.height())
                                               .arg(kMarkContrast)
                                               .arg(perimeter)));
}

void FocusTest::focusedCoefficientFieldShowsItsName_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<int>("presses");
  const QStringList stops = TabStopsFromGo();
  for (const char* name : {"Edit3", "Edit4", "Edit5"}) {
    QTest::newRow(name) << QString(name) << int(stops.indexOf(name) + 1);
  }
}

// Its name beside it as a caption, the field as wide as the measurement fields, both whole and
// above their neighbours; once the focus leaves, the field is back at its designed place.
void FocusTest::focusedCoefficientFieldShowsItsName() {
  QFETCH(QString, field);
  QFETCH(int, presses);
  Open(CommaLocale());
  auto* const edit = form_->Canvas->findChild<QLineEdit*>(field);
  QVERIFY(edit != nullptr);
  const QRect designed = edit->geometry();
  PressTab(presses);
  QCOMPARE(QApplication::focusWidget(), edit);

  QCOMPARE(edit->width(), form_->Edit1->width());
  QCOMPARE(edit->geometry().right(), designed.right());
  QCOMPARE(edit->y(), designed.y());
  const QLabel* caption = CaptionOf(edit);
  QVERIFY(caption != nullptr);
  QCOMPARE(caption->text(), NameOf(CaseTable("accessible_names.json"), field));
  QVERIFY(caption->width() >= QFontMetrics(caption->font()).horizontalAdvance(caption->text()));
  QVERIFY(caption->geometry().right() < edit->x());
  QCOMPARE(caption->y(), edit->y());
  const QRect canvas = form_->Canvas->rect();
  QVERIFY(canvas.contains(caption->geometry()) && canvas.contains(edit->geometry()));
  for (const QWidget* shown :
       {static_cast<const QWidget*>(caption), static_cast<const QWidget*>(edit)}) {
    const QRect place = shown->geometry();
    for (const QPoint corner : {place.topLeft(), place.bottomRight(), place.center()}) {
      QCOMPARE(form_->Canvas->childAt(corner), shown);
    }
  }

  PressTab(1);
  QCOMPARE(edit->geometry(), designed);
  QVERIFY(CaptionOf(edit) == nullptr);
}

void FocusTest::typedCoefficientShowsInItsField_data() {
  QTest::addColumn<bool>("dark");
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("typed");
  QTest::newRow("a protein coefficient over the chosen one") << false << "Edit3"
                                                             << "2";
  QTest::newRow("a body-type factor") << false << "Edit4"
                                      << "13";
  QTest::newRow("a goal offset below zero, dark") << true << "Edit5"
                                                  << "-300";
}

// Typed over the coefficient an option wrote, the new text shows whole in the field.
void FocusTest::typedCoefficientShowsInItsField() {
  QFETCH(bool, dark);
  QFETCH(QString, field);
  QFETCH(QString, typed);
  OpenOn(dark);
  for (QRadioButton* option : {form_->RadioButton2, form_->RadioButton5, form_->RadioButton8}) {
    Choose(option);
  }
  auto* const edit = form_->Canvas->findChild<QLineEdit*>(field);
  QVERIFY(edit != nullptr);
  QVERIFY(!edit->text().isEmpty());
  form_->Button1->setFocus(Qt::OtherFocusReason);
  PressTab(int(TabStopsFromGo().indexOf(field) + 1));
  QCOMPARE(QApplication::focusWidget(), edit);
  QTest::keyClicks(edit, typed);
  QCOMPARE(edit->text(), typed);
  const QImage shown = Grab(*form_);
  const QRgb base = edit->palette().color(QPalette::Base).rgb();
  QApplication::setPalette(desktop_);

  // The letters lie between the field's ring and its edges; inside them only the text reads.
  const qreal scale = shown.devicePixelRatio();
  const QRect inner = InGrab(edit, form_.get(), scale).adjusted(4, 4, -4, -4);
  const int ink = InkWidth(shown, inner, base);
  const int advance = QFontMetrics(edit->font()).horizontalAdvance(typed);
  QVERIFY2(ink >= (advance - 2) * scale,
           qPrintable(QString("ink over %1 columns for a text %2 wide").arg(ink).arg(advance)));
}

QTEST_MAIN(FocusTest)
#include "window_focus_test.moc"
