// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The window's rules that can be checked without opening it: how controls scale with the text
// height, which controls hand arrow keys on, where the frame opens on a small screen, the
// application title and the error box's text.

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "application.h"
#include "box_text.h"
#include "clickable_image.h"
#include "errors.h"
#include "form_layout.h"
#include "go.h"
#include "keyboard.h"
#include "startup_show.h"
#include "window_test_support.h"

using namespace madvik::window;
using namespace madvik::window::testing;

namespace {

// One control of the named kind below parent; an option is put inside a panel of its own.
QWidget* AddControl(const QString& kind, QWidget* parent) {
  if (kind == "push button") return new QPushButton(parent);
  // The panel goes below parent and the option below the panel, so the caller gets a grandchild of
  // parent whose parentWidget() is the panel. Deleting parent deletes both.
  if (kind == "option in a panel") return new QRadioButton(new QFrame(parent));
  if (kind == "panel") return new QFrame(parent);
  if (kind == "edit field") return new QLineEdit(parent);
  if (kind == "label") return new QLabel(parent);
  if (kind == "banner picture") return new ClickableImage(parent);
  if (kind == "scrolled area") return new QScrollArea(parent);
  // A kind with no branch here gives null, which the caller checks before use. A new data row
  // therefore needs its kind spelled exactly as in a branch above.
  return nullptr;
}

}  // namespace

// Qt Test pairs a slot with the one of the same name ending in _data: the partner adds the rows
// and the slot runs once per row, with QFETCH reading the columns by name. The two names, the
// column names and the column types must stay in step. longMessagesAreElidedInTheMiddle has no
// partner and runs once.
class RulesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();

  void controlsScaleByTextHeight_data();
  void controlsScaleByTextHeight();
  void arrowKeysAreHandedOnByButtonsOptionsAndPanels_data();
  void arrowKeysAreHandedOnByButtonsOptionsAndPanels();
  void frameIsMovedOntoASmallScreen_data();
  void frameIsMovedOntoASmallScreen();
  void applicationTitleFromExecutablePath_data();
  void applicationTitleFromExecutablePath();
  void closingPeriodRule_data();
  void closingPeriodRule();
  void longMessagesAreElidedInTheMiddle();
  void shortenedMessagesKeepOneEllipsis_data();
  void shortenedMessagesKeepOneEllipsis();

 private:
  // Created once and never shown, for the rules of its own handlers.
  std::unique_ptr<TForm1> form_;
};

void RulesTest::initTestCase() {
  form_ = std::make_unique<TForm1>();
}

void RulesTest::cleanupTestCase() {
  form_.reset();
}

// The rectangles are left, top, width, height. The first row, unchanged at 13, puts the scale at
// text height / 13.
void RulesTest::controlsScaleByTextHeight_data() {
  QTest::addColumn<int>("text_height");
  QTest::addColumn<QRect>("designed");
  QTest::addColumn<QRect>("scaled");
  QTest::newRow("same height") << 13 << QRect(296, 80, 72, 13) << QRect(296, 80, 72, 13);
  // The edges are scaled and rounded, and the size is what lies between them: left 296 * 14 / 13 =
  // 318.8 gives 319, right 368 * 14 / 13 = 396.3 gives 396, so the width is 77. Scaling the width
  // by itself, 72 * 14 / 13 = 77.5, would give 78.
  QTest::newRow("taller text") << 14 << QRect(296, 80, 72, 13) << QRect(319, 86, 77, 14);
  // Both side edges sit at 273 and land on 336, so an empty width stays empty.
  QTest::newRow("zero width kept") << 16 << QRect(273, 104, 0, 21) << QRect(336, 128, 0, 26);
  QTest::newRow("edges rounded, not sizes")
      << 16 << QRect(272, 216, 1, 21) << QRect(335, 266, 1, 26);
  // Shrinking goes by edges too: top 280 becomes 258 and bottom 305 becomes 282, a height of 24,
  // where 25 * 12 / 13 by itself would round to 23.
  QTest::newRow("smaller text") << 12 << QRect(432, 280, 75, 25) << QRect(399, 258, 69, 24);
}

void RulesTest::controlsScaleByTextHeight() {
  QFETCH(int, text_height);
  QFETCH(QRect, designed);
  QFETCH(QRect, scaled);
  QWidget window;
  QWidget panel(&window);
  panel.setGeometry(designed);
  QWidget inner(&panel);
  // A widget's geometry is relative to its parent, so the control in the panel starts with the
  // same numbers and must end with the same ones. Scaling that stopped at the window's direct
  // children would leave it as designed.
  inner.setGeometry(designed);
  ScaleControls(&window, text_height, madvik::kDesignedTextHeight);
  QCOMPARE(panel.geometry(), scaled);
  // Controls inside a panel are scaled within it in the same way.
  QCOMPARE(inner.geometry(), scaled);
}

// QLabel and QScrollArea both derive from QFrame, so a rule that took every QFrame for a panel
// would fail the label and scrolled area rows.
void RulesTest::arrowKeysAreHandedOnByButtonsOptionsAndPanels_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<bool>("walks");
  QTest::newRow("push button") << "push button" << true;
  QTest::newRow("option, also inside a panel") << "option in a panel" << true;
  QTest::newRow("panel") << "panel" << true;
  QTest::newRow("edit field keeps them for its caret") << "edit field" << false;
  QTest::newRow("label, a frame that takes no focus") << "label" << false;
  QTest::newRow("banner picture") << "banner picture" << false;
  QTest::newRow("scrolled area, a frame of another kind") << "scrolled area" << false;
}

void RulesTest::arrowKeysAreHandedOnByButtonsOptionsAndPanels() {
  QFETCH(QString, kind);
  QFETCH(bool, walks);
  QWidget window;
  QWidget* const control = AddControl(kind, &window);
  QVERIFY(control != nullptr);
  const QList<QWidget*> walked = ControlsWalkedByArrows(&window);
  QCOMPARE(walked.contains(control), walks);
  // Nothing else is picked up, apart from the panel an option sits in.
  for (QWidget* other : walked) {
    // This also catches inner parts of a control, such as the viewport and scroll bars a
    // QScrollArea creates for itself. The class name in the failure message tells which widget was
    // picked up.
    QVERIFY2(other == control || other == control->parentWidget(),
             other->metaObject()->className());
  }
}

void RulesTest::frameIsMovedOntoASmallScreen_data() {
  QTest::addColumn<QRect>("available");
  QTest::addColumn<QRect>("frame");
  QTest::newRow("full hd: as designed") << QRect(0, 0, 1920, 1040) << QRect(373, 29, 615, 373);
  // The designed right edge, 373 + 615 = 988, is beyond 800, so the frame moves left to 800 - 615
  // = 185 and keeps its size.
  QTest::newRow("800 x 600: moved left") << QRect(0, 0, 800, 600) << QRect(185, 29, 615, 373);
  // The height of 373 is more than the 300 available, so the top goes to 0 and the height is cut.
  // The width still fits and is only moved: 640 - 615 = 25.
  QTest::newRow("too low by far: cut to the height")
      << QRect(0, 0, 640, 300) << QRect(25, 0, 615, 300);
  QTest::newRow("800 x 600 at scale 2: the whole area")
      << QRect(0, 0, 400, 300) << QRect(0, 0, 400, 300);
  // The available area need not start at 0: the designed left edge, 373, lies before this screen
  // and is brought to its left edge at 1920, while the top of 29 already fits.
  QTest::newRow("second screen to the right")
      << QRect(1920, 0, 800, 600) << QRect(1920, 29, 615, 373);
}

void RulesTest::frameIsMovedOntoASmallScreen() {
  QFETCH(QRect, available);
  QFETCH(QRect, frame);
  QCOMPARE(ToQRect(madvik::FramePlaceOnScreen(ToFormRect(TForm1::DesignedFrame()),
                                              ToFormRect(available))),
           frame);
}

void RulesTest::applicationTitleFromExecutablePath_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("title");
  QTest::newRow("upper case") << "/usr/bin/CALC.EXE"
                              << "Calc";
  QTest::newRow("first period cuts") << "/opt/tools/my.calc.exe"
                                     << "my";
  QTest::newRow("no extension, first letter kept") << "/usr/bin/madvik"
                                                   << "madvik";
  // The first letter keeps its case and the others are lowered: a small m stays small here, as the
  // capital C of CALC.EXE stays a capital above.
  QTest::newRow("rest in lower case") << "/usr/bin/mADVIK.bin"
                                      << "madvik";
  QTest::newRow("folder periods ignored") << "/home/a.b/Madvik"
                                          << "Madvik";
  // The slash, 248 letters and second slash take 250 characters, which leaves 5 of the file name:
  // "Madvi". The cut comes before the extension is reached.
  QTest::newRow("path cut at 255 characters") << "/" + QString(248, u'd') + "/Madvik.exe"
                                              << "Madvi";
  // The first period cuts at the very start of the name, so nothing is left and the title is
  // empty.
  QTest::newRow("name starting with a period") << "/usr/bin/.hidden"
                                               << "";
  // Text beyond ASCII crosses to the core and back as UTF-8, not in the locale's encoding.
  QTest::newRow("cyrillic, in a folder beyond ASCII")
      << QStringLiteral(u"/home/élève/МАДВИК.exe") << QStringLiteral(u"Мадвик");
}

void RulesTest::applicationTitleFromExecutablePath() {
  QFETCH(QString, path);
  QFETCH(QString, title);
  QCOMPARE(ApplicationTitleFromPath(path), title);
}

void RulesTest::closingPeriodRule_data() {
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("shown");
  QTest::newRow("letter") << "Floating point overflow"
                          << "Floating point overflow.";
  QTest::newRow("apostrophe is above the period") << "'x' is not a valid floating point value"
                                                  << "'x' is not a valid floating point value.";
  // The rule compares the last character's code with the period's, 0x2E: a higher one gets a
  // period added. The slash, 0x2F, is the nearest above.
  QTest::newRow("slash is above the period") << "a/"
                                             << "a/.";
  QTest::newRow("period") << "Done."
                          << "Done.";
  // The hyphen, 0x2D, is the nearest code below the period, so nothing is added. The exclamation
  // mark, parenthesis and space rows lie lower still.
  QTest::newRow("hyphen is below the period") << "a-"
                                              << "a-";
  QTest::newRow("exclamation mark") << "Stop!"
                                    << "Stop!";
  QTest::newRow("parenthesis") << "(x)"
                               << "(x)";
  QTest::newRow("space") << "a "
                         << "a ";
  // There is no last character to compare, so the text stays empty, yet the test still expects one
  // box.
  QTest::newRow("empty") << ""
                         << "";
}

// What the top-level handler shows for an error a handler raised; the program's own errors and the
// C++ library's go by the same rule.
void RulesTest::closingPeriodRule() {
  QFETCH(QString, message);
  QFETCH(QString, shown);
  for (const bool own_error : {true, false}) {
    // The throw has to happen inside RunEventHandler, which turns it into a box; CloseBoxesDuring
    // closes that box and hands back its text.
    const auto boxes = CloseBoxesDuring([&] {
      RunEventHandler([&] {
        if (own_error) throw madvik::Exception(message.toStdString());
        throw std::runtime_error(message.toStdString());
      });
    });
    // QCOMPARE leaves the test when it fails, so boxes[0] below is not read from an empty list.
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, shown);
  }
}

void RulesTest::longMessagesAreElidedInTheMiddle() {
  const QFont font = QApplication::font();
  const QFontMetrics metrics(font);
  // The quoted text lies between the two direction isolates, which the ellipsis must not take.
  const QString opening = QStringLiteral("'\u2068");
  const QString suffix = QStringLiteral("\u2069' is not a valid floating point value.");
  const QString short_message = opening + "17.5" + suffix;
  // A message that already fits must come back unchanged, without an ellipsis.
  QCOMPARE(FitMessageToWidth(short_message, font, 640), short_message);

  // The single y after 1,048,576 x's marks the end of the quoted text, so the checks below can
  // tell a kept tail from a kept head.
  const QString long_message = opening + QString(1 << 20, u'x') + "y" + suffix;
  const QString fitted = FitMessageToWidth(long_message, font, 640);
  QVERIFY(metrics.horizontalAdvance(fitted) <= 640);
  QVERIFY(fitted.startsWith(opening + "xxx"));
  QVERIFY(fitted.contains(QChar(0x2026)));
  QVERIFY2(fitted.endsWith("y" + suffix), qPrintable(fitted));
}

// The core shortens a long quoted text first; one still a little too wide for the box is elided
// by the pixel on one side or the other of the core's ellipsis, and the two must not both show.
void RulesTest::shortenedMessagesKeepOneEllipsis_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("too_wide_by");  // pixels
  const QString digits(5000, u'7');
  // Different letters at the two ends show which end a kept character came from, which the row of
  // equal digits cannot.
  const QString letters = QString(3000, u'x') + QString(3000, u'y');
  for (const int too_wide_by : {4, 40, 120, 300}) {
    QTest::addRow("digits %d px too wide", too_wide_by) << digits << too_wide_by;
    QTest::addRow("letters %d px too wide", too_wide_by) << letters << too_wide_by;
  }
}

void RulesTest::shortenedMessagesKeepOneEllipsis() {
  QFETCH(QString, typed);
  QFETCH(int, too_wide_by);
  const QFont font = QApplication::font();
  const QFontMetrics metrics(font);
  const QString message =
      QString::fromStdString(madvik::ErrorBoxText(madvik::EConvertError(typed.toStdString())));
  const QString shortened = QString::fromStdString(madvik::ShortenedBoxText(message.toStdString()));
  QCOMPARE(shortened.count(QChar(0x2026)), 1);
  // The width is taken from the shortened text itself, so it is too wide by the same number of
  // pixels whatever font the machine has, and the fitting has work to do in each row.
  const int width = metrics.horizontalAdvance(shortened) - too_wide_by;

  const QString fitted = FitMessageToWidth(shortened, font, width);
  QCOMPARE(fitted.count(QChar(0x2026)), 1);
  QVERIFY(metrics.horizontalAdvance(fitted) <= width);
  const qsizetype ellipsis = fitted.indexOf(QChar(0x2026));
  // What stands before and after the ellipsis must be a true start and end of the full message, so
  // neither step may leave a stray character beside it.
  QVERIFY2(message.startsWith(fitted.left(ellipsis)), qPrintable(fitted));
  QVERIFY2(message.endsWith(fitted.mid(ellipsis + 1)), qPrintable(fitted));
  // The opening quote, the isolate and at least one typed character survive at the front; the next
  // check asks the same of the last typed character and the sentence after it.
  QVERIFY2(fitted.startsWith(QStringLiteral("'\u2068") + typed.left(1)), qPrintable(fitted));
  QVERIFY2(fitted.endsWith(typed.right(1) + NotANumberBoxTextEnding()), qPrintable(fitted));
}

QTEST_MAIN(RulesTest)
#include "window_rules_test.moc"
