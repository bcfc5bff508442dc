// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The window used with the keyboard alone: from a fresh start, Tab, typing, Space and the
// arrows reach every field and option and Enter on Go writes the twelve lines; F10 takes the
// keyboard to the menu bar and Escape gives it back.

#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>

#include "window_test_support.h"

using namespace madvik::window::testing;

namespace {

QString FocusedName() {
  const QWidget* focused = QApplication::focusWidget();
  return focused != nullptr ? focused->objectName() : QString("nothing");
}

// One key press on whatever has the focus, as a person at the keyboard makes it.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

void TypeAtFocus(const QString& digits) {
  for (const QChar digit : digits) QTest::keyClick(QApplication::focusWidget(), digit.toLatin1());
}

// How many pixels of the menu bar's title for the action are drawn in the highlight colour:
// the mark that shows a person where the keyboard is.
int HighlightedPixelsOfTitle(QMenuBar* bar, QAction* title) {
  const QImage image = bar->grab().toImage();
  const QRect area = bar->actionGeometry(title);
  const QRgb highlight = bar->palette().color(QPalette::Highlight).rgb();
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += image.pixel(x, y) == highlight;
  }
  return count;
}

// The three option groups in tab order, each by its first option.
const QStringList kFirstOptions = {"RadioButton1", "RadioButton4", "RadioButton7"};

}  // namespace

class KeyboardTest : public WindowTest {
  Q_OBJECT

 private slots:
  void keyboardAloneGetsTheTwelveLines_data();
  void keyboardAloneGetsTheTwelveLines();
  void tabReachesAGroupWithNothingCheckedAtItsFirstOption();
  void f10TakesTheKeyboardToTheMenuBarAndEscapeGivesItBack_data();
  void f10TakesTheKeyboardToTheMenuBarAndEscapeGivesItBack();
  void f10ThenEnterRunsTheHighlightedCommand();
};

void KeyboardTest::keyboardAloneGetsTheTwelveLines_data() {
  QTest::addColumn<QList<int>>("keys");  // the key pressed in each group once Tab reached it
  QTest::addColumn<QStringList>("chosen");
  const int space = Qt::Key_Space;
  const int right = Qt::Key_Right;
  const int left = Qt::Key_Left;
  // What each key reaches is a place within the group (first 0, last -1), whatever its size.
  QTest::newRow("space checks each first option")
      << QList<int>{space, space, space} << OptionAtPlaceOfEachGroup({0, 0, 0});
  QTest::newRow("right checks each second option")
      << QList<int>{right, right, right} << OptionAtPlaceOfEachGroup({1, 1, 1});
  QTest::newRow("left wraps round to each last option")
      << QList<int>{left, left, left} << OptionAtPlaceOfEachGroup({-1, -1, -1});
  QTest::newRow("one of each") << QList<int>{space, right, left}
                               << OptionAtPlaceOfEachGroup({0, 1, -1});
}

void KeyboardTest::keyboardAloneGetsTheTwelveLines() {
  QFETCH(QList<int>, keys);
  QFETCH(QStringList, chosen);
  // What a mouse run with the same choices writes: the keyboard must come to the same lines.
  Open(CommaLocale());
  QVERIFY(GoWith(*form_, "17", "80", chosen).isEmpty());
  const QStringList by_mouse = ResultLines(*form_);
  form_.reset();

  Open(CommaLocale());
  QCOMPARE(FocusedName(), QString("Button1"));
  Press(Qt::Key_Tab);
  QCOMPARE(FocusedName(), QString("Edit2"));
  TypeAtFocus("17");
  for (const char* stop : {"Button2", "Button3", "Edit1"}) {
    Press(Qt::Key_Tab);
    QCOMPARE(FocusedName(), QString(stop));
  }
  TypeAtFocus("80");
  for (const char* stop : {"Edit3", "Edit4", "Edit5"}) {
    Press(Qt::Key_Tab);
    QCOMPARE(FocusedName(), QString(stop));
  }
  for (qsizetype group = 0; group < kFirstOptions.size(); ++group) {
    Press(Qt::Key_Tab);
    QCOMPARE(FocusedName(), kFirstOptions[group]);
    Press(Qt::Key(keys[group]));
    QCOMPARE(FocusedName(), chosen[group]);
    QVERIFY(form_->findChild<QRadioButton*>(chosen[group])->isChecked());
  }
  Press(Qt::Key_Tab);
  QCOMPARE(FocusedName(), QString("Button1"));
  const auto boxes = CloseBoxesDuring([] { Press(Qt::Key_Return); });
  QVERIFY2(boxes.isEmpty(), qPrintable(boxes.value(0).text));

  const QStringList lines = ResultLines(*form_);
  QCOMPARE(lines.size(), kResultLines);
  for (const QString& line : lines) QVERIFY2(!line.isEmpty(), qPrintable(lines.join('\n')));
  QCOMPARE(lines, by_mouse);
}

// Once chosen, a group is reached at its checked option; a group still empty at its first.
void KeyboardTest::tabReachesAGroupWithNothingCheckedAtItsFirstOption() {
  Open(CommaLocale());
  Choose(form_->RadioButton6);
  form_->Edit5->setFocus(Qt::TabFocusReason);
  QStringList stops;
  for (int i = 0; i < 4; ++i) {
    Press(Qt::Key_Tab);
    stops << FocusedName();
  }
  QCOMPARE(stops, QStringList({"RadioButton1", "RadioButton6", "RadioButton7", "Button1"}));
  QStringList back;
  for (int i = 0; i < 4; ++i) {
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    back << FocusedName();
  }
  QCOMPARE(back, QStringList({"RadioButton7", "RadioButton6", "RadioButton1", "Edit5"}));
  // Tab only visits: nothing was checked on the way.
  QVERIFY(!form_->RadioButton1->isChecked());
  QVERIFY(!form_->RadioButton7->isChecked());
}

void KeyboardTest::f10TakesTheKeyboardToTheMenuBarAndEscapeGivesItBack_data() {
  QTest::addColumn<QString>("start");
  QTest::newRow("from Go") << "Button1";
  QTest::newRow("from a field") << "Edit2";
  QTest::newRow("from an option") << "RadioButton1";
}

void KeyboardTest::f10TakesTheKeyboardToTheMenuBarAndEscapeGivesItBack() {
  QFETCH(QString, start);
  Open(CommaLocale());
  form_->findChild<QWidget*>(start)->setFocus(Qt::TabFocusReason);
  QCOMPARE(FocusedName(), start);

  Press(Qt::Key_F10);
  QCOMPARE(FocusedName(), QString("MainMenu1"));
  QCOMPARE(form_->MainMenu1->activeAction(), form_->N1->menuAction());
  QVERIFY(!form_->N1->isVisible());  // highlighted, not yet opened
  QVERIFY(HighlightedPixelsOfTitle(form_->MainMenu1, form_->N1->menuAction()) > 0);
  Press(Qt::Key_Right);
  QCOMPARE(form_->MainMenu1->activeAction(), form_->N5->menuAction());
  QCOMPARE(HighlightedPixelsOfTitle(form_->MainMenu1, form_->N1->menuAction()), 0);
  QVERIFY(HighlightedPixelsOfTitle(form_->MainMenu1, form_->N5->menuAction()) > 0);

  Press(Qt::Key_Escape);
  QCOMPARE(FocusedName(), start);
  QCOMPARE(form_->MainMenu1->activeAction(), nullptr);
  QCOMPARE(HighlightedPixelsOfTitle(form_->MainMenu1, form_->N5->menuAction()), 0);
  // The keys work on the control again: Tab goes on from it.
  Press(Qt::Key_Tab);
  QVERIFY(FocusedName() != start);
}

void KeyboardTest::f10ThenEnterRunsTheHighlightedCommand() {
  Open(CommaLocale());
  ShellRecorder shell;
  QDesktopServices::setUrlHandler("http", &shell, "open");
  Press(Qt::Key_F10);
  Press(Qt::Key_Right);
  Press(Qt::Key_Right);
  QCOMPARE(form_->MainMenu1->activeAction(), form_->N7);
  Press(Qt::Key_Return);
  QDesktopServices::unsetUrlHandler("http");
  QCOMPARE(shell.opened.size(), 1);
  QCOMPARE(shell.opened[0].path(), QString("/madvik.htm"));
  QCOMPARE(FocusedName(), QString("Button1"));
}

QTEST_MAIN(KeyboardTest)
#include "window_keyboard_test.moc"
