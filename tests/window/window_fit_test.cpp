// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The window measures the same whatever the desktop prefers: its own narrow font, every caption
// whole, every result line of a realistic measurement whole inside its panel, the lines that
// cannot fit carrying their text as tool tip, and the frame kept on a small screen: never larger
// than its available area, with scroll bars that reach every control and the focus scrolled into
// view wherever it goes.
//
// CTest runs this binary several times: under a desktop whose default sans-serif is DejaVu Sans,
// one whose default is Noto Sans (15 pixels high at the window's size), at a device pixel ratio
// of 1.5, and on small screens: a laptop at 150 %, an 800 x 600 screen at a scale factor of 2
// and at 144 dots per inch, on Qt's offscreen platform and on an X server. Each run names what it
// expects in the environment:
//   MADVIK_TEST_DESKTOP_FAMILY  the family the desktop's general font resolves to
//   MADVIK_TEST_FRAME           "left,top,width,height": where the window's outer frame must open

#include <QApplication>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <vector>

#include "form_layout.h"
#include "window_font.h"
#include "window_test_support.h"

using namespace madvik::window;
using namespace madvik::window::testing;

namespace {

QString Expected(const char* variable) {
  return qEnvironmentVariable(variable);
}

// The first pixel right of a control that an option may not cover: the next control in its
// row, or the first pixel past its panel's inner edge.
int RoomRightOf(const QWidget* control) {
  const QWidget* parent = control->parentWidget();
  int limit = parent->contentsRect().right() + 1;
  for (const QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const bool same_row = sibling->geometry().top() <= control->geometry().bottom() &&
                          sibling->geometry().bottom() >= control->geometry().top();
    if (sibling != control && same_row && sibling->x() > control->x()) {
      limit = std::min(limit, sibling->x());
    }
  }
  return limit;
}

// Whole: the label is as wide as its text and lies between its panel's inner edges, and the
// letters themselves lie inside the inner rectangle (the top row is placed over the bevel by a
// pixel of the empty space above its letters).
bool LiesWholeInsideItsPanel(const QLabel* line) {
  const QRect inner = line->parentWidget()->contentsRect();
  const QFontMetrics metrics(line->font());
  const QRect letters =
      metrics.tightBoundingRect(line->text()).translated(line->x(), line->y() + metrics.ascent());
  return line->width() >= metrics.horizontalAdvance(line->text()) && line->x() >= inner.left() &&
         line->geometry().right() <= inner.right() && inner.contains(letters);
}

QString Describe(const QLabel* line) {
  const QRect place = line->geometry();
  const QRect inner = line->parentWidget()->contentsRect();
  return QString("%1 \"%2\" at %3,%4 %5x%6 in %7x%8")
      .arg(line->objectName(), line->text())
      .arg(place.x())
      .arg(place.y())
      .arg(place.width())
      .arg(place.height())
      .arg(inner.right() + 1)
      .arg(inner.bottom() + 1);
}

bool OpensAtItsDesignedSize(const TForm1& form) {
  return form.frameGeometry().size() == TForm1::DesignedFrame().size();
}

// The part of the screen where a control can be seen: inside the scrolled area's viewport, and
// inside the screen's available area.
QRect SeenArea(const TForm1& form) {
  const QWidget* viewport = form.ScrollBox->viewport();
  const QRect on_screen(viewport->mapToGlobal(QPoint()), viewport->size());
  return on_screen & form.screen()->availableGeometry();
}

QRect OnScreen(const QWidget* control) {
  return QRect(control->mapToGlobal(QPoint()), control->size());
}

QString Describe(const QRect& rect) {
  return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Every control of the window that a person reads or works, by name.
QStringList ScrolledControls(const TForm1& form) {
  QStringList names;
  for (const QWidget* control : form.Canvas->findChildren<QWidget*>()) {
    if (control->width() > 1) names.append(control->objectName());
  }
  return names;
}

}  // namespace

class FitTest : public WindowTest {
  Q_OBJECT

 private slots:
  void init();

  void windowTakesItsOwnFontWhateverTheDesktopPrefers();
  void designedGeometryHoldsWithoutScrollBars();
  void optionStopsAtTheNextControlAndThePanelEdge();
  void captionsShowWhole_data();
  void captionsShowWhole();
  void realisticResultLinesShowWhole_data();
  void realisticResultLinesShowWhole();
  void widestNumbersCarryTheirLineAsToolTip_data();
  void widestNumbersCarryTheirLineAsToolTip();
  void windowOpensAtItsPlaceOnThisScreen();
  void frameLiesInsideTheAvailableArea();
  void scrollBarsShowWhereTheFrameIsCut();
  void scrollBarsReachEveryControl_data();
  void scrollBarsReachEveryControl();
  void focusIsScrolledIntoView_data();
  void focusIsScrolledIntoView();

 private:
  void Calculate(const QString& wrist, const QString& weight, const QStringList& options);
};

void FitTest::init() {
  Open(CommaLocale());
}

void FitTest::Calculate(const QString& wrist, const QString& weight, const QStringList& options) {
  const auto boxes = GoWith(*form_, wrist, weight, options);
  QVERIFY2(boxes.isEmpty(), boxes.isEmpty() ? "" : qPrintable(boxes[0].text));
}

void FitTest::windowTakesItsOwnFontWhateverTheDesktopPrefers() {
  const QString desktop_family = Expected("MADVIK_TEST_DESKTOP_FAMILY");
  const QFontInfo desktop(QApplication::font());
  if (!desktop_family.isEmpty()) QCOMPARE(desktop.family(), desktop_family);

  const QFontInfo window(form_->font());
  QVERIFY2(DesignedFontFamilies().contains(window.family()), qPrintable(window.family()));
  QCOMPARE(window.pixelSize(), 11);
  QCOMPARE(QFontMetrics(form_->font()).height(), 13);
  // The two bold captions use the family's own bold face, not a thickened regular one.
  for (const QLabel* caption : {form_->Label1, form_->Label7}) {
    const QFontInfo bold(caption->font());
    QCOMPARE(bold.family(), window.family());
    QVERIFY2(bold.styleName().contains("Bold"), qPrintable(bold.styleName()));
  }
  // The menu bar reads in the desktop's menu font, as every other program's does.
  QCOMPARE(QFontInfo(form_->MainMenu1->font()).family(),
           QFontInfo(QApplication::font(form_->MainMenu1)).family());
}

void FitTest::designedGeometryHoldsWithoutScrollBars() {
  QCOMPARE(form_->Button1->geometry(), QRect(432, 280, 75, 25));
  QCOMPARE(form_->Panel3->geometry(), QRect(288, 96, 297, 41));
  QCOMPARE(form_->Canvas->size(), QSize(593, 321));
  // A screen too small for the frame cuts it (frameLiesInsideTheAvailableArea).
  if (!form_->screen()->availableGeometry().contains(TForm1::DesignedFrame())) return;
  QCOMPARE(form_->frameGeometry().size(), QSize(615, 373));
  QVERIFY(!form_->ScrollBox->horizontalScrollBar()->isVisible());
  QVERIFY(!form_->ScrollBox->verticalScrollBar()->isVisible());
}

void FitTest::optionStopsAtTheNextControlAndThePanelEdge() {
  QFrame panel;
  panel.setFrameShape(QFrame::Box);
  panel.setFrameShadow(QFrame::Raised);
  panel.setGeometry(0, 0, 297, 41);
  QRadioButton first("A caption much too long for its place", &panel);
  first.setGeometry(8, 8, 40, 17);
  QRadioButton below("Not in its row", &panel);
  below.setGeometry(60, 30, 10, 9);
  QRadioButton next("Next", &panel);
  next.setGeometry(120, 8, 80, 17);
  QRadioButton last("Another caption far too long to fit", &panel);
  last.setGeometry(208, 8, 30, 17);
  FitOptionsToCaptions(&panel);
  QCOMPARE(first.geometry(), QRect(8, 8, 112, 17));
  QCOMPARE(last.geometry(), QRect(208, 8, panel.contentsRect().right() + 1 - 208, 17));
  // One whose caption fits keeps its designed width.
  QVERIFY(next.sizeHint().width() <= 80);
  QCOMPARE(next.geometry(), QRect(120, 8, 80, 17));
}

void FitTest::captionsShowWhole_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<int>("designed_width");  // options only: an option never grows into the next
  const QList<std::pair<const char*, int>> controls = {
      {"Label1", 0},        {"Label7", 0},        {"Label11", 0},       {"Label12", 0},
      {"Label13", 0},       {"RadioButton1", 73}, {"RadioButton2", 81}, {"RadioButton3", 81},
      {"RadioButton4", 65}, {"RadioButton5", 97}, {"RadioButton6", 57}, {"RadioButton7", 105},
      {"RadioButton8", 65}, {"RadioButton9", 65}};
  for (const auto& [name, width] : controls) QTest::newRow(name) << QString(name) << width;
}

void FitTest::captionsShowWhole() {
  QFETCH(QString, control);
  QFETCH(int, designed_width);
  auto* const widget = form_->findChild<QWidget*>(control);
  QVERIFY(widget != nullptr);
  const QRect inner = widget->parentWidget()->contentsRect();
  if (auto* const option = qobject_cast<QRadioButton*>(widget); option != nullptr) {
    QVERIFY2(option->width() >= option->sizeHint().width(),
             qPrintable(QString("%1 < %2").arg(option->width()).arg(option->sizeHint().width())));
    // Grown only as far as the next control of its group; the design itself lets "Normally"
    // reach one pixel under "Difficultly".
    if (option->width() > designed_width) {
      QVERIFY(option->x() + option->width() <= RoomRightOf(option));
    }
  } else {
    const auto* const label = static_cast<QLabel*>(widget);
    const QFontMetrics metrics(label->font());
    QVERIFY(label->width() >= metrics.horizontalAdvance(label->text()));
    QVERIFY(label->height() >= metrics.height());
  }
  QVERIFY2(inner.contains(widget->geometry()), qPrintable(control));
}

void FitTest::realisticResultLinesShowWhole_data() {
  QTest::addColumn<QString>("wrist");
  QTest::addColumn<QString>("weight");
  QTest::addColumn<QStringList>("options");
  QTest::newRow("thinnest wrist, light, sedentary, easily, fast")
      << "9,99"
      << "40" << QStringList({"RadioButton1", "RadioButton4", "RadioButton7"});
  QTest::newRow("everyday, active, normally, dump")
      << "17"
      << "80" << QStringList({"RadioButton2", "RadioButton5", "RadioButton8"});
  QTest::newRow("thickest wrist, heaviest, sportsman, difficultly, gain")
      << "99,99"
      << "999,9" << QStringList({"RadioButton3", "RadioButton6", "RadioButton9"});
  QTest::newRow("four decimals everywhere")
      << "17,77"
      << "88,88" << QStringList({"RadioButton2", "RadioButton6", "RadioButton7"});
  QTest::newRow("small values print their leading zeros")
      << "0,001234"
      << "0,0001234" << QStringList({"RadioButton3", "RadioButton4", "RadioButton9"});
  QTest::newRow("thickest wrist, small weight, fast")
      << "99,99"
      << "0,0009999" << QStringList({"RadioButton1", "RadioButton6", "RadioButton7"});
}

void FitTest::realisticResultLinesShowWhole() {
  QFETCH(QString, wrist);
  QFETCH(QString, weight);
  QFETCH(QStringList, options);
  Calculate(wrist, weight, options);
  if (QTest::currentTestFailed()) return;
  for (const QLabel* line : form_->ResultLabels()) {
    QVERIFY2(!line->text().isEmpty(), qPrintable(line->objectName()));
    QVERIFY2(LiesWholeInsideItsPanel(line), qPrintable(Describe(line)));
    QVERIFY2(line->width() >= QFontMetrics(line->font()).horizontalAdvance(line->text()),
             qPrintable(Describe(line)));
    QVERIFY2(line->toolTip().isEmpty(), qPrintable(Describe(line)));
  }
}

void FitTest::widestNumbersCarryTheirLineAsToolTip_data() {
  QTest::addColumn<QString>("wrist");
  QTest::addColumn<QString>("weight");
  QTest::addColumn<QString>("widest");  // a line that cannot fit its panel
  QTest::newRow("negative exponent form") << "-8,888E-308"
                                          << "80"
                                          << "Label19";
  QTest::newRow("seven decimals in the forearm line") << "0,0001234"
                                                      << "80"
                                                      << "Label19";
  QTest::newRow("negative seven decimals") << "-0,0001234"
                                           << "-0,0001234"
                                           << "Label19";
}

void FitTest::widestNumbersCarryTheirLineAsToolTip() {
  QFETCH(QString, wrist);
  QFETCH(QString, weight);
  QFETCH(QString, widest);
  std::vector<QPoint> places;
  for (const QLabel* line : form_->ResultLabels()) places.push_back(line->pos());
  Calculate(wrist, weight, {"RadioButton3", "RadioButton6", "RadioButton7"});
  if (QTest::currentTestFailed()) return;
  const auto* const widest_line = form_->findChild<QLabel*>(widest);
  QVERIFY2(!LiesWholeInsideItsPanel(widest_line), qPrintable(Describe(widest_line)));
  const auto lines = form_->ResultLabels();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const QLabel* line = lines[i];
    QCOMPARE(line->pos(), places[i]);
    if (LiesWholeInsideItsPanel(line)) {
      QVERIFY2(line->toolTip().isEmpty(), qPrintable(Describe(line)));
      continue;
    }
    // Clipped where it was placed, the whole text a hover away.
    QCOMPARE(line->toolTip(), line->text());
    QCOMPARE(line->width(), QFontMetrics(line->font()).horizontalAdvance(line->text()));
  }
  // Clear empties the lines, and an empty line fits.
  QTest::mouseClick(form_->Button2, Qt::LeftButton);
  for (const QLabel* line : form_->ResultLabels()) QVERIFY(line->toolTip().isEmpty());
}

void FitTest::windowOpensAtItsPlaceOnThisScreen() {
  const QStringList frame = Expected("MADVIK_TEST_FRAME").split(',');
  if (frame.size() != 4) QSKIP("MADVIK_TEST_FRAME names no frame for this screen");
  QCOMPARE(form_->frameGeometry(),
           QRect(frame[0].toInt(), frame[1].toInt(), frame[2].toInt(), frame[3].toInt()));
}

void FitTest::frameLiesInsideTheAvailableArea() {
  const QRect available = form_->screen()->availableGeometry();
  QVERIFY2(available.contains(form_->frameGeometry()),
           qPrintable(Describe(form_->frameGeometry()) + " on " + Describe(available)));
}

void FitTest::scrollBarsShowWhereTheFrameIsCut() {
  if (OpensAtItsDesignedSize(*form_)) QSKIP("the designed frame fits this screen");
  const QSize viewport = form_->ScrollBox->viewport()->size();
  const QSize controls = form_->Canvas->size();
  QVERIFY(viewport.width() < controls.width() || viewport.height() < controls.height());
  QCOMPARE(form_->ScrollBox->horizontalScrollBar()->isVisible(),
           viewport.width() < controls.width());
  QCOMPARE(form_->ScrollBox->verticalScrollBar()->isVisible(),
           viewport.height() < controls.height());
}

void FitTest::scrollBarsReachEveryControl_data() {
  QTest::addColumn<QString>("control");
  const TForm1 form;
  for (const QString& name : ScrolledControls(form)) QTest::newRow(qPrintable(name)) << name;
}

// Each scroll bar moved just far enough to bring the control's far edge into view, as a person
// drags it, shows the control whole.
void FitTest::scrollBarsReachEveryControl() {
  QFETCH(QString, control);
  const auto* const widget = form_->Canvas->findChild<QWidget*>(control);
  QVERIFY(widget != nullptr);
  const QRect place(widget->mapTo(form_->Canvas, QPoint()), widget->size());
  const QSize viewport = form_->ScrollBox->viewport()->size();
  QScrollBar* const across = form_->ScrollBox->horizontalScrollBar();
  QScrollBar* const down = form_->ScrollBox->verticalScrollBar();
  across->setValue(std::max(0, place.x() + place.width() - viewport.width()));
  down->setValue(std::max(0, place.y() + place.height() - viewport.height()));
  QVERIFY2(SeenArea(*form_).contains(OnScreen(widget)),
           qPrintable(Describe(OnScreen(widget)) + " outside " + Describe(SeenArea(*form_))));
}

void FitTest::focusIsScrolledIntoView_data() {
  QTest::addColumn<QString>("start");  // the control focused first; none: Go, as at the start
  QTest::addColumn<QString>("way");
  QTest::addColumn<int>("presses");
  QTest::addColumn<QString>("control");
  const QStringList stops = TabStopsFromGo();
  for (qsizetype i = 0; i < stops.size(); ++i) {
    QTest::addRow("Tab to %s", qPrintable(stops[i]))
        << QString() << "Tab" << int(i + 1) << stops[i];
  }
  // Backwards from Go the stops come in reverse, the last option group's first.
  for (qsizetype i = stops.size() - 2; i >= 0; --i) {
    QTest::addRow("Shift+Tab to %s", qPrintable(stops[i]))
        << QString() << "Shift+Tab" << int(stops.size() - 1 - i) << stops[i];
  }
  for (const char* name : {"Edit2", "RadioButton3", "RadioButton9", "Button2"}) {
    QTest::addRow("click on %s", name) << QString() << "click" << 1 << QString(name);
  }
  QTest::newRow("down from Go to the wrist field") << "Button1"
                                                   << "Down" << 1 << "Edit2";
  const QStringList last_group = DefinedOptionGroups().last().options;
  QTest::newRow("up within the last option group")
      << last_group.first() << "Up" << 1 << last_group.last();
}

void FitTest::focusIsScrolledIntoView() {
  QFETCH(QString, start);
  QFETCH(QString, way);
  QFETCH(int, presses);
  QFETCH(QString, control);
  auto* const widget = form_->Canvas->findChild<QWidget*>(control);
  QVERIFY(widget != nullptr);
  if (!start.isEmpty()) form_->Canvas->findChild<QWidget*>(start)->setFocus(Qt::TabFocusReason);
  if (way == "click") {
    // The control half scrolled off the view, as a person finds it, and clicked where it shows.
    form_->ScrollBox->ensureWidgetVisible(widget, 0, 0);
    QScrollBar* const across = form_->ScrollBox->horizontalScrollBar();
    across->setValue(across->value() + widget->width() / 2);
    const QRect seen = SeenArea(*form_) & OnScreen(widget);
    QVERIFY2(!seen.isEmpty(), "nothing of the control shows to be clicked");
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->mapFromGlobal(seen.center()));
  } else {
    const auto key = way == "Down" ? Qt::Key_Down : way == "Up" ? Qt::Key_Up : Qt::Key_Tab;
    const auto modifiers = way == "Shift+Tab" ? Qt::ShiftModifier : Qt::NoModifier;
    for (int i = 0; i < presses; ++i) QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
  QCOMPARE(QApplication::focusWidget(), widget);
  QVERIFY2(SeenArea(*form_).contains(OnScreen(widget)),
           qPrintable(Describe(OnScreen(widget)) + " outside " + Describe(SeenArea(*form_))));
}

QTEST_MAIN(FitTest)
#include "window_fit_test.moc"
