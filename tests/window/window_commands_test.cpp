// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The window at work: the everyday use in both separators, every failure with its error box
// and the lines it leaves, Clear, Exit, the Go button's keys, the options' texts, the links and
// a change of regional settings while the window is open.

#include <QApplication>
#include <QDesktopServices>
#include <QJsonArray>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QUrl>

#include "madvik_build_settings.h"
#include "regional_settings.h"
#include "window_test_support.h"

using namespace madvik::window;
using namespace madvik::window::testing;

namespace {

// Takes the list by value, so the caller's lines stay as they were. Every comma in a line is
// replaced, not just the one inside a number: with a period, "97,5cm." becomes "97.5cm.". Expected
// texts with a comma in their wording would therefore change too.
QStringList WithSeparator(QStringList lines, const QString& separator) {
  for (QString& line : lines) line.replace(",", separator);
  return lines;
}

// The everyday run that the failures start from, and its twelve lines.
QJsonObject EverydayRun() {
  return CaseTable("failures.json")["before"].toObject();
}

// The result expected by the tests that start with EnterEveryday. No separator is replaced here,
// so the texts hold for a window opened in the comma locale.
QStringList EverydayLines() {
  return StringsOf(EverydayRun()["lines"]);
}

// Expected proportions for a wrist of 15, compared character for character, spacing included. The
// numbers fit 15 × 6.5 = 97.5 with the other girths as shares of that, such as 97.5 × 0.7 = 68.25.
// Halves do not all go one way: 97.5 × 0.53 = 51.675 stands as 51,67, but 97.5 × 0.85 = 82.875 as
// 82,88, so do not round these afresh by hand.
QStringList WristFifteenLines() {
  return {"At a wrist 15 cm.",
          "The grasp of a breast will make about 97,5cm.",
          "The grasp of a biceps will make about 35,1 cm.",
          "The grasp of a waist will make about 68,25 cm.",
          "The grasp of a hip will make about 51,67 cm.",
          "The grasp of hips will make about 82,88 cm.",
          "The grasp of a neck will make about 36,08 cm.",
          "The grasp of a forearm will make about 28,27 cm."};
}

}  // namespace

// QtTest runs the private slots in the order they are declared and calls a test once per row of
// the slot with the same name plus _data. Each test calls Open before it touches form_.
// EnterEveryday and Go are plain private methods, so QtTest does not take them for tests.
class CommandsTest : public WindowTest {
  Q_OBJECT

 private slots:
  void initTestCase();

  void everydayUse_data();
  void everydayUse();
  void failureShowsItsBoxAndKeepsTheLines_data();
  void failureShowsItsBoxAndKeepsTheLines();
  void megabyteInAFieldGivesABoxThatFitsTheScreen_data();
  void megabyteInAFieldGivesABoxThatFitsTheScreen();
  void clearEmptiesMeasurementsAndLinesOnly_data();
  void clearEmptiesMeasurementsAndLinesOnly();
  void exitClosesWithoutAsking_data();
  void exitClosesWithoutAsking();
  void goFromTheMenuIsGo();
  void keysOnTheGoButton_data();
  void keysOnTheGoButton();
  void optionsWriteTheirCoefficients_data();
  void optionsWriteTheirCoefficients();
  void checkingTheCheckedOptionAgainWritesNothing();
  void typedCoefficientIsUsed();
  void linksMakeOneRequestEach_data();
  void linksMakeOneRequestEach();
  void localeChangeIsPickedUpWhileOpen();

 private:
  void EnterEveryday();
  void Go();
};

// QtTest calls this once, ahead of the first test, so the setting holds for all the windows opened
// after it.
void CommandsTest::initTestCase() {
  // Closing the window is under test; the test program itself goes on.
  QApplication::setQuitOnLastWindowClosed(false);
}

// Needs an open window in the comma locale, because the texts are typed just as the table has
// them. It fills the form but calculates nothing; keysOnTheGoButton depends on that for its rows
// that expect no lines.
void CommandsTest::EnterEveryday() {
  const QJsonObject run = EverydayRun();
  TypeInto(form_->FieldWithRole("wrist"), run["wrist"].toString());
  TypeInto(form_->FieldWithRole("weight"), run["weight"].toString());
  // The table lists options by the radio buttons' object names, which is what findChild searches
  // for.
  for (const QString& option : StringsOf(run["options"])) {
    Choose(form_->findChild<QRadioButton*>(option));
  }
}

// A refused input opens a modal box inside this click, and the click returns only when the box is
// closed. Tests that expect a box therefore call this within CloseBoxesDuring.
void CommandsTest::Go() {
  QTest::mouseClick(form_->Button1, Qt::LeftButton);
}

// Crosses every region with every row, so two regions and five rows would give ten tests. Wrist
// and weight get the region's separator here, while the lines keep their comma until everydayUse
// replaces it.
void CommandsTest::everydayUse_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("separator");
  QTest::addColumn<QString>("wrist");
  QTest::addColumn<QString>("weight");
  QTest::addColumn<QStringList>("options");
  QTest::addColumn<QStringList>("lines");  // written with a comma; the separator replaces it
  const QJsonObject table = CaseTable("everyday.json");
  for (const QJsonValue& value : table["regions"].toArray()) {
    const QJsonObject region = value.toObject();
    const QString separator = region["separator"].toString();
    for (const QJsonValue& row_value : table["rows"].toArray()) {
      const QJsonObject row = row_value.toObject();
      QTest::addRow("%s: %s", qPrintable(region["tag"].toString()),
                    qPrintable(row["tag"].toString()))
          << region["posixLocale"].toString() << separator
          << row["wrist"].toString().replace(",", separator)
          << row["weight"].toString().replace(",", separator) << StringsOf(row["options"])
          << StringsOf(row["lines"]);
    }
  }
}

void CommandsTest::everydayUse() {
  QFETCH(QString, locale);
  QFETCH(QString, separator);
  QFETCH(QString, wrist);
  QFETCH(QString, weight);
  QFETCH(QStringList, options);
  QFETCH(QStringList, lines);
  Open(locale);
  // GoWith hands back the boxes that appeared, so a refused input fails here, before the lines are
  // compared.
  QCOMPARE(GoWith(*form_, wrist, weight, options).size(), 0);
  QCOMPARE(ResultLines(*form_), WithSeparator(lines, separator));
}

// The table has three parts: "before" is the good run, each entry of "rows" one way to fail, and
// "again" the input that puts the window right afterwards.
void CommandsTest::failureShowsItsBoxAndKeepsTheLines_data() {
  QTest::addColumn<QJsonObject>("fields");  // role -> text
  QTest::addColumn<QString>("message");
  QTest::addColumn<QStringList>("lines");  // null: keeps the line of the everyday run
  for (const QJsonValue& value : CaseTable("failures.json")["rows"].toArray()) {
    const QJsonObject row = value.toObject();
    QTest::newRow(qPrintable(row["tag"].toString()))
        << row["fields"].toObject() << row["boxText"].toString() << StringsOf(row["lines"]);
  }
}

void CommandsTest::failureShowsItsBoxAndKeepsTheLines() {
  QFETCH(QJsonObject, fields);
  QFETCH(QString, message);
  QFETCH(QStringList, lines);
  Open(CommaLocale());
  EnterEveryday();
  Go();
  // Makes sure there are good lines on show first; otherwise lines kept after the failure could
  // not be told from lines never written.
  QCOMPARE(ResultLines(*form_), EverydayLines());

  // Only the fields the row names are retyped. The others keep their everyday values, so the
  // failure comes from the named ones.
  for (auto field = fields.begin(); field != fields.end(); ++field) {
    TypeInto(form_->FieldWithRole(field.key().toStdString()), field.value().toString());
  }
  const auto boxes = CloseBoxesDuring([this] { Go(); });
  QCOMPARE(boxes.size(), 1);
  QCOMPARE(boxes[0].caption, QString("window_commands_test"));
  QCOMPARE(boxes[0].text, message);
  QCOMPARE(boxes[0].icon, QMessageBox::Critical);
  QCOMPARE(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  // Starts from the everyday lines and overwrites those the row gives. The list may be shorter
  // than twelve, which leaves the rest as kept, but it must not be longer, as i also indexes
  // expected.
  QStringList expected = EverydayLines();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // Null and empty differ here: a null entry keeps the everyday line, while an empty string
    // expects the line to be blank.
    if (!lines[i].isNull()) expected[i] = lines[i];
  }
  QCOMPARE(ResultLines(*form_), expected);
  // The window is active again once the box is closed, its focus where it was: on Go.
  QTRY_COMPARE(QApplication::activeWindow(), form_.get());
  QCOMPARE(QApplication::focusWidget(), form_->Button1);

  // The window goes on working.
  const QJsonObject again = CaseTable("failures.json")["again"].toObject();
  // These fields have to undo whatever any row changed, since the full everyday lines are expected
  // again below.
  for (auto field = again.begin(); field != again.end(); ++field) {
    TypeInto(form_->FieldWithRole(field.key().toStdString()), field.value().toString());
  }
  QCOMPARE(CloseBoxesDuring([this] { Go(); }).size(), 0);
  QCOMPARE(ResultLines(*form_), EverydayLines());
}

// The key goes in as an int because QtTest insists that a value has exactly the type of its
// column.
void CommandsTest::megabyteInAFieldGivesABoxThatFitsTheScreen_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<int>("close_key");
  QTest::newRow("wrist, closed with Enter") << "Edit2" << int(Qt::Key_Return);
  QTest::newRow("weight, closed with Escape") << "Edit1" << int(Qt::Key_Escape);
}

void CommandsTest::megabyteInAFieldGivesABoxThatFitsTheScreen() {
  QFETCH(QString, field);
  QFETCH(int, close_key);
  Open(CommaLocale());
  // A good wrist lets the weight row get as far as the weight; with an empty wrist the box would
  // complain about that instead. In the wrist row the paste takes the place of this text.
  TypeInto(form_->Edit2, "17");
  auto* edit = form_->findChild<QLineEdit*>(field);
  // 1 << 20 is 1,048,576, so with its two ends the text has 1,048,578 characters. The differing
  // ends, 1 and 9, let the checks below see that the message quotes both the start and the end.
  const QString pasted = "1" + QString(1 << 20, u'x') + "9";
  PasteInto(edit, pasted);
  // A QLineEdit stops at 32,767 characters unless told otherwise, so this proves that the whole
  // text went in and the box really had a megabyte to deal with.
  QCOMPARE(edit->text(), pasted);

  const auto boxes = CloseBoxesDuring([this] { Go(); }, Qt::Key(close_key));
  // Exactly one box, although the other fields are still empty: the first refused field has to end
  // the run.
  QCOMPARE(boxes.size(), 1);
  // U+2068 is Unicode's first strong isolate. It keeps the writing direction of the quoted text
  // from affecting the message around it.
  QVERIFY(boxes[0].text.startsWith(QStringLiteral("'\u20681xxx")));
  QVERIFY(boxes[0].text.endsWith("x9" + NotANumberBoxTextEnding()));
  QVERIFY(boxes[0].text.size() < 200);
  // The available geometry leaves out panels and docks, so the box must fit in the space that is
  // really free.
  const QRect screen = form_->screen()->availableGeometry();
  QVERIFY2(screen.contains(boxes[0].frame), qPrintable(QString("box %1,%2 %3x%4")
                                                           .arg(boxes[0].frame.x())
                                                           .arg(boxes[0].frame.y())
                                                           .arg(boxes[0].frame.width())
                                                           .arg(boxes[0].frame.height())));
  // The row's key must have closed the box; one left open would block the window.
  QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void CommandsTest::clearEmptiesMeasurementsAndLinesOnly_data() {
  QTest::addColumn<bool>("from_menu");
  QTest::newRow("button") << false;
  QTest::newRow("menu") << true;
}

void CommandsTest::clearEmptiesMeasurementsAndLinesOnly() {
  QFETCH(bool, from_menu);
  Open(CommaLocale());
  EnterEveryday();
  Go();
  QCOMPARE(ResultLines(*form_), EverydayLines());
  if (from_menu) {
    ChooseMenuItem(*form_, form_->N1, form_->N2);
  } else {
    QTest::mouseClick(form_->Button2, Qt::LeftButton);
  }
  QVERIFY(form_->Edit1->text().isEmpty());
  QVERIFY(form_->Edit2->text().isEmpty());
  QCOMPARE(ResultLines(*form_), EmptyResultLines());
  // Clear leaves the coefficients and their options alone, so the next run needs nothing but a
  // wrist and a weight.
  QCOMPARE(form_->Edit3->text(), QString("1,2"));
  QCOMPARE(form_->Edit4->text(), QString("17"));
  QCOMPARE(form_->Edit5->text(), QString("-497"));
  QVERIFY(form_->RadioButton2->isChecked());
  QVERIFY(form_->RadioButton5->isChecked());
  QVERIFY(form_->RadioButton8->isChecked());

  // New measurements and Go: the options still in force.
  TypeInto(form_->Edit2, "15");
  TypeInto(form_->Edit1, "80");
  Go();
  // The weight is 80 again and the coefficients are unchanged, so only the proportions differ from
  // the everyday run. The eight lines for wrist 15 are followed by the everyday lines from index
  // kProportionLines on, which makes twelve.
  QCOMPARE(ResultLines(*form_), WristFifteenLines() + EverydayLines().mid(kProportionLines));
}

void CommandsTest::exitClosesWithoutAsking_data() {
  QTest::addColumn<QString>("way");
  QTest::newRow("button") << "button";
  QTest::newRow("menu") << "menu";
  QTest::newRow("enter on the button") << "enter";
}

void CommandsTest::exitClosesWithoutAsking() {
  QFETCH(QString, way);
  Open(CommaLocale());
  // Filled fields give the window something to lose, which is when a question before closing would
  // be likely.
  EnterEveryday();
  // The closing runs under CloseBoxesDuring so that a question would be closed and counted instead
  // of holding up the test.
  const auto boxes = CloseBoxesDuring([this, &way] {
    if (way == "menu") {
      ChooseMenuItem(*form_, form_->N1, form_->N4);
    } else if (way == "enter") {
      form_->Button3->setFocus(Qt::TabFocusReason);
      QTest::keyClick(form_->Button3, Qt::Key_Return);
    } else {
      QTest::mouseClick(form_->Button3, Qt::LeftButton);
    }
  });
  QCOMPARE(boxes.size(), 0);
  // Closing hides the window but must not delete it, or form_ could not be asked here.
  QVERIFY(!form_->isVisible());
}

void CommandsTest::goFromTheMenuIsGo() {
  Open(CommaLocale());
  EnterEveryday();
  ChooseMenuItem(*form_, form_->N1, form_->N3);
  QCOMPARE(ResultLines(*form_), EverydayLines());

  // Failing the same way as the button does, the proportions kept and the energy untouched.
  TypeInto(form_->Edit2, "");
  // With 60 in place of 80, an energy calculation that ran despite the refused wrist would show in
  // the lines after the proportions.
  TypeInto(form_->Edit1, "60");
  const auto boxes = CloseBoxesDuring([this] { ChooseMenuItem(*form_, form_->N1, form_->N3); });
  QCOMPARE(boxes.size(), 1);
  QCOMPARE(boxes[0].text, NotANumberBoxText(""));
  QCOMPARE(ResultLines(*form_), EverydayLines());
}

void CommandsTest::keysOnTheGoButton_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  // The column is qsizetype, so the zeros below are written qsizetype{0}; a plain 0 is an int,
  // which QtTest rejects as the wrong type.
  QTest::addColumn<qsizetype>("lines_written");
  QTest::newRow("enter runs both calculations")
      << int(Qt::Key_Return) << Qt::KeyboardModifiers() << kResultLines;
  QTest::newRow("keypad enter as well")
      << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << kResultLines;
  QTest::newRow("shift and enter run the proportions only")
      << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << kProportionLines;
  QTest::newRow("ctrl and enter type a line feed, which is dropped")
      << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << qsizetype{0};
  QTest::newRow("space presses") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << kResultLines;
  QTest::newRow("a digit does nothing")
      << int(Qt::Key_5) << Qt::KeyboardModifiers() << qsizetype{0};
}

// The fields are filled but Go has not run, so any line that appears was written by the key. The
// row's count says how many of the everyday lines to expect, counted from the top.
void CommandsTest::keysOnTheGoButton() {
  QFETCH(int, key);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  QFETCH(qsizetype, lines_written);
  Open(CommaLocale());
  EnterEveryday();
  form_->Button1->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form_->Button1, Qt::Key(key), modifiers);
  QCOMPARE(ResultLines(*form_), FirstLinesOnly(EverydayLines(), lines_written));
  // The weight is still 80, so the key did not end up as text in that field; the digit row would
  // show it.
  QCOMPARE(form_->Edit1->text(), QString("80"));
}

// RadioButton1 to 3 write Edit3, 4 to 6 write Edit4 and 7 to 9 write Edit5. Only the first three
// have a decimal separator, so they are tried in several locales; the whole numbers simply
// alternate between comma and period.
void CommandsTest::optionsWriteTheirCoefficients_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("option");
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("text");
  const QString comma = CommaLocale();
  const QString period = PeriodLocale();
  QTest::newRow("sedentary, comma") << comma << "RadioButton1"
                                    << "Edit3"
                                    << "0,8";
  QTest::newRow("active, comma") << comma << "RadioButton2"
                                 << "Edit3"
                                 << "1,2";
  QTest::newRow("sportsman, comma") << comma << "RadioButton3"
                                    << "Edit3"
                                    << "1,7";
  QTest::newRow("sedentary, period") << period << "RadioButton1"
                                     << "Edit3"
                                     << "0.8";
  QTest::newRow("active, period") << period << "RadioButton2"
                                  << "Edit3"
                                  << "1.2";
  QTest::newRow("sportsman, period") << period << "RadioButton3"
                                     << "Edit3"
                                     << "1.7";
  QTest::newRow("active, arabic") << ArabicLocale() << "RadioButton2"
                                  << "Edit3"
                                  << "1.2";
  // U+066B is the Arabic decimal separator. The digits around it stay 1 and 2, so only the
  // separator follows the locale.
  QTest::newRow("active, arabic separator") << ArabicSeparatorLocale() << "RadioButton2"
                                            << "Edit3" << QString::fromUtf8("1\u066B2");
  QTest::newRow("easily") << comma << "RadioButton4"
                          << "Edit4"
                          << "16";
  QTest::newRow("normally") << period << "RadioButton5"
                            << "Edit4"
                            << "17";
  QTest::newRow("difficultly") << comma << "RadioButton6"
                               << "Edit4"
                               << "18";
  QTest::newRow("fast to dump") << period << "RadioButton7"
                                << "Edit5"
                                << "-985";
  QTest::newRow("dump") << comma << "RadioButton8"
                        << "Edit5"
                        << "-497";
  QTest::newRow("type") << period << "RadioButton9"
                        << "Edit5"
                        << "314";
}

void CommandsTest::optionsWriteTheirCoefficients() {
  QFETCH(QString, locale);
  QFETCH(QString, option);
  QFETCH(QString, field);
  QFETCH(QString, text);
  Open(locale);
  auto* radio = form_->findChild<QRadioButton*>(option);
  Choose(radio);
  QVERIFY(radio->isChecked());
  QCOMPARE(form_->findChild<QLineEdit*>(field)->text(), text);
  // Only the option's own field changes, and nothing is calculated.
  for (const QLineEdit* other :
       {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4, form_->Edit5}) {
    // The fields start out empty, so any text in another field must have come from choosing the
    // option.
    if (other->objectName() != field) QVERIFY(other->text().isEmpty());
  }
  QCOMPARE(ResultLines(*form_), EmptyResultLines());
  // Choosing a sibling unchecks it; the other groups are untouched.
  const QList<QAbstractButton*> siblings = radio->group()->buttons();
  // Takes the next button of the group and wraps at its end: index 2 gives (2 + 1) % 3 = 0. The 3
  // is the size of a group and has to change with it.
  QAbstractButton* sibling = siblings.at((siblings.indexOf(radio) + 1) % 3);
  // The group hands out QAbstractButton pointers; the cast holds as long as its members are radio
  // buttons.
  Choose(static_cast<QRadioButton*>(sibling));
  QVERIFY(!radio->isChecked());
  const auto options = form_->findChildren<QRadioButton*>();
  // Counts across the whole window, not just this group. One checked button means that the sibling
  // took over and the two other groups still have none.
  QCOMPARE(std::count_if(options.begin(), options.end(),
                         [](const QRadioButton* button) { return button->isChecked(); }),
           1);
}

void CommandsTest::checkingTheCheckedOptionAgainWritesNothing() {
  Open(CommaLocale());
  Choose(form_->RadioButton2);
  Choose(form_->RadioButton3);
  QCOMPARE(form_->Edit3->text(), QString("1,7"));
  // A text that no option writes, so the check below can tell whether it was replaced by 1,7.
  TypeInto(form_->Edit3, "2");
  // The option is already checked, so its state does not change, and a coefficient typed by hand
  // has to survive the second choice.
  Choose(form_->RadioButton3);
  QCOMPARE(form_->Edit3->text(), QString("2"));
  QVERIFY(form_->RadioButton3->isChecked());
}

void CommandsTest::typedCoefficientIsUsed() {
  Open(CommaLocale());
  EnterEveryday();
  // Tab into the body-type field from the weight field: its whole text is selected.
  form_->Edit1->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(form_->Edit1, Qt::Key_Tab);
  // Sent to whichever widget has the focus after the first Tab, so the test fixes only where two
  // Tabs lead, not what lies between.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), form_->Edit4);
  // Typing replaces the selected 17. Without the selection the digits would be added to it and the
  // next check would fail.
  QTest::keyClicks(form_->Edit4, "20");
  QCOMPARE(form_->Edit4->text(), QString("20"));
  Go();
  QCOMPARE(form_->Label6->text(), QString("Your norm of calories per day 3556 calories"));
  // Typing a coefficient does not uncheck the option, even though the field no longer holds that
  // option's 17.
  QVERIFY(form_->RadioButton5->isChecked());
}

void CommandsTest::linksMakeOneRequestEach_data() {
  QTest::addColumn<QString>("trigger");
  QTest::addColumn<QUrl>("address");
  // The addresses are joined from neighbouring literals at compile time, so both build settings
  // must be string literals.
  QTest::newRow("Help ! item") << "N6" << QUrl("mailto:" MADVIK_MAIL_ADDRESS);
  QTest::newRow("banner") << "Image1" << QUrl("http://" MADVIK_SITE_HOST "/");
  QTest::newRow("Update item") << "N7" << QUrl("http://" MADVIK_SITE_HOST "/madvik.htm");
}

void CommandsTest::linksMakeOneRequestEach() {
  QFETCH(QString, trigger);
  QFETCH(QUrl, address);
  Open(CommaLocale());
  EnterEveryday();
  Go();
  const QStringList lines = ResultLines(*form_);
  ShellRecorder shell;
  // While these handlers are set, QDesktopServices passes the address to the recorder's slot
  // "open", found by name, and starts no browser or mail program. Both schemes are covered,
  // whichever link the row uses.
  QDesktopServices::setUrlHandler("http", &shell, "open");
  QDesktopServices::setUrlHandler("mailto", &shell, "open");
  auto use = [this, &trigger] {
    if (trigger == "Image1") {
      // A fixed point near the top left corner instead of the middle; it has to lie on the image.
      QTest::mouseClick(form_->Image1, Qt::LeftButton, {}, QPoint(20, 20));
    } else if (trigger == "N7") {
      // This command stands on the menu bar itself, so there is no menu to open first.
      ChooseMenuItem(*form_, nullptr, form_->N7);
    } else {
      ChooseMenuItem(*form_, form_->N5, form_->N6);
    }
  };
  use();
  QCOMPARE(shell.opened, QList<QUrl>({address}));
  // The second use shows that a link still works after the first and adds exactly one more
  // request.
  use();
  QCOMPARE(shell.opened, QList<QUrl>({address, address}));
  // The handlers belong to the whole process, not to this window, so they are removed before shell
  // goes out of scope.
  QDesktopServices::unsetUrlHandler("http");
  QDesktopServices::unsetUrlHandler("mailto");

  // Holds in every row, whether N7 was chosen twice or not at all, so choosing it must not switch
  // its check mark off.
  QVERIFY(form_->N7->isChecked());
  QCOMPARE(ResultLines(*form_), lines);
  QCOMPARE(form_->Edit2->text(), QString("17"));
  QCOMPARE(form_->Edit3->text(), QString("1,2"));
  QVERIFY(form_->RadioButton8->isChecked());
}

void CommandsTest::localeChangeIsPickedUpWhileOpen() {
  Open(CommaLocale());
  TypeInto(form_->Edit2, "17,5");
  TypeInto(form_->Edit1, "80");
  Choose(form_->RadioButton5);
  Choose(form_->RadioButton8);

  // The new locale must be in place before the event goes out, because sendEvent has it handled
  // before returning.
  OverrideSystemLocale(PeriodLocale().toStdString());
  QEvent change(QEvent::LocaleChange);
  QCoreApplication::sendEvent(qApp, &change);

  // Chosen only after the change, so the text shows which separator the open window now writes.
  Choose(form_->RadioButton2);
  QCOMPARE(form_->Edit3->text(), QString("1.2"));
  const auto boxes = CloseBoxesDuring([this] { Go(); });
  QCOMPARE(boxes.size(), 1);
  // The wrist typed earlier is not converted: 17,5 stays in the field and is refused now that the
  // separator is a period.
  QCOMPARE(boxes[0].text, NotANumberBoxText("17,5"));
  TypeInto(form_->Edit2, "17.5");
  QCOMPARE(CloseBoxesDuring([this] { Go(); }).size(), 0);
  QCOMPARE(form_->label3->text(), QString("At a wrist 17.5 cm."));
  // 80 × 1.2 = 96, so the coefficient written after the change was also read back with the period.
  QCOMPARE(form_->Label8->text(), QString("Protein per day  96 gramme"));
}

// Supplies main, which creates the QApplication and runs the slots. The moc output is included
// after it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(CommandsTest)
#include "window_commands_test.moc"
