// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The window as it opens: its components, places, colours and font, the start-up state and
// focus, the keyboard's way through the controls and the scroll bars.

#include <locale.h>

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <clocale>

#include "application.h"
#include "form_layout.h"
#include "regional_settings.h"
#include "start.h"
#include "startup_show.h"
#include "window_test_support.h"

using namespace madvik::window;
using namespace madvik::window::testing;

// Drives the main window with simulated keys and clicks and compares what it shows with the
// definition's controls or with values written here. Qt Test runs init() before each test function
// and again before each data row, so a test starts from a newly opened window in the comma locale,
// held in the inherited form_. Tests of the start-up itself first drop that window and start
// another. A function ending in _data fills the rows for its namesake; where a row is named after
// a control, the test finds or checks that control by the row's name. Expected places from the
// definition go through Scaled() before they are compared.
class FormTest : public WindowTest {
  Q_OBJECT

 private slots:
  void init();

  void componentsHaveTheirKindParentAndPlace_data();
  void componentsHaveTheirKindParentAndPlace();
  void everyControlOfTheWindowIsInTheDefinitionsTable();
  void resultLinesAreFoundByTheirRole_data();
  void resultLinesAreFoundByTheirRole();
  void fieldsAreFoundByTheirRole_data();
  void fieldsAreFoundByTheirRole();
  void windowOpensAtItsDesignedFrameWithItsCaption();
  void startsEmptyWithNothingCheckedAndGoFocused();
  void enterAtStartReportsTheEmptyWrist();
  void panelsAndFontFollowTheDesign();
  void menuHasItsItems();
  void editFieldsHaveNoLengthLimit();
  void startupShowRequestIsHonoured_data();
  void startupShowRequestIsHonoured();
  void startupReadsTheSystemSeparator_data();
  void startupReadsTheSystemSeparator();
  void numbersFollowTheSeparatorNotTheProcessLocale();
  void iconIsTheProgramIcon();
  void menuReadsRightToLeftWhereTheLanguageDoes_data();
  void menuReadsRightToLeftWhereTheLanguageDoes();
  void panelsFollowADarkDesktop();

  void tabVisitsTheTabStopsInOrder_data();
  void tabVisitsTheTabStopsInOrder();
  void ctrlOrAltWithTabMovesNothing_data();
  void ctrlOrAltWithTabMovesNothing();
  void arrowKeysWalkAmongSiblings_data();
  void arrowKeysWalkAmongSiblings();
  void keyboardFocusSelectsTheTextAClickDoesNot();

  void scrollBarsAppearBelowTheControlsExtent_data();
  void scrollBarsAppearBelowTheControlsExtent();
  void keysLeftOverByAFieldDoNotScroll_data();
  void keysLeftOverByAFieldDoNotScroll();
  void maximisingMovesNoControl();
};

void FormTest::init() {
  Open(CommaLocale());
}

namespace {

// Where a control lies once the window has scaled itself for its font's text height.
QRect Scaled(const QRect& designed) {
  const int height = TextHeight(Form1->font());
  const int left = madvik::MulDivRounded(designed.x(), height, madvik::kDesignedTextHeight);
  const int top = madvik::MulDivRounded(designed.y(), height, madvik::kDesignedTextHeight);
  // QRect::right() is x + width - 1, so the added 1 gives the true edge. Both edges are scaled and
  // then subtracted, so that controls sharing an edge still share it after rounding. At a ratio of
  // 6:5, x = 3 and width = 3 give a left edge of 4 and a right edge of 7, hence a width of 3;
  // scaling the width alone would give 4 and overlap the neighbour.
  return QRect(
      left, top,
      madvik::MulDivRounded(designed.right() + 1, height, madvik::kDesignedTextHeight) - left,
      madvik::MulDivRounded(designed.bottom() + 1, height, madvik::kDesignedTextHeight) - top);
}

QWidget* FocusedWidget() {
  return QApplication::focusWidget();
}

// With no focused widget the name is empty, so a comparison fails and prints both names instead of
// dereferencing null.
QString FocusedName() {
  return FocusedWidget() != nullptr ? FocusedWidget()->objectName() : "";
}

}  // namespace

// The controls as the window definition places them, as its one reader (tools/ui_definition.py)
// hands them to the build and to the page's twin test, so that the table is not written twice.
// This test holds that reading against the window uic builds from the same definition.
void FormTest::componentsHaveTheirKindParentAndPlace_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("parent");
  QTest::addColumn<QRect>("place");  // an empty size: sized to its text
  for (const QJsonValue& entry : DefinedControls()) {
    const QJsonObject control = entry.toObject();
    const QString kind = control.value("class").toString();
    // A key missing from the JSON reads as 0. A height of 0 is also the mark that sends the row to
    // the text-measuring branch of the test, which is why labels have their size cleared below.
    QRect place(control.value("x").toInt(), control.value("y").toInt(),
                control.value("width").toInt(), control.value("height").toInt());
    // A label measures its text; the size the designer left it at is not kept.
    if (kind == "QLabel") place.setSize(QSize(0, 0));
    // The row is named after the control, and the test passes that name to findChild, so it has to
    // be the exact object name.
    QTest::newRow(qPrintable(control.value("name").toString()))
        << kind << control.value("parent").toString() << place;
  }
}

// Not one control of the window is missing from what the reader hands the tests, nor one more.
void FormTest::everyControlOfTheWindowIsInTheDefinitionsTable() {
  QStringList in_window;
  const auto* canvas = form_->findChild<QWidget*>("Canvas");
  QVERIFY(canvas != nullptr);
  for (const QWidget* control : canvas->findChildren<QWidget*>()) {
    // findChildren searches the whole tree, so controls nested inside panels are reached too. A
    // widget without a name has nothing to be matched by and is left out.
    if (!control->objectName().isEmpty()) in_window.append(control->objectName());
  }
  QStringList defined;
  for (const QJsonValue& entry : DefinedControls()) {
    defined.append(entry.toObject().value("name").toString());
  }
  // The widget tree and the table may list the controls in different orders, so both are sorted.
  // Lists keep duplicates, so a name that occurs twice on one side alone also fails.
  in_window.sort();
  defined.sort();
  QCOMPARE(defined, in_window);
}

// The window finds its lines and fields by the roles the definition gives them: the lines as the
// definition's reader hands them to the tests, the fields as each role has always meant.
void FormTest::resultLinesAreFoundByTheirRole_data() {
  QTest::addColumn<int>("line");
  // Counted because a label that lost its role would otherwise just produce no row, and the
  // remaining rows would still pass.
  int lines = 0;
  for (const QJsonValue& entry : DefinedControls()) {
    const QJsonValue place = entry.toObject().value("roles").toObject().value("resultLine");
    if (place.isUndefined()) continue;
    QTest::newRow(qPrintable(entry.toObject().value("name").toString())) << place.toInt();
    ++lines;
  }
  // One label in the definition for each line the core writes.
  QCOMPARE(lines, int{madvik::kResultLineCount});
}

void FormTest::resultLinesAreFoundByTheirRole() {
  // The role's number is used directly as a zero-based index into the labels.
  QFETCH(int, line);
  QCOMPARE(form_->ResultLabels()[std::size_t(line)]->objectName(),
           QString(QTest::currentDataTag()));
}

void FormTest::fieldsAreFoundByTheirRole_data() {
  // The pairs are written out here instead of being read from the definition, so two exchanged
  // roles show up as a failure. The numbers in the object names do not follow the roles: the wrist
  // is Edit2 and the weight Edit1.
  QTest::addColumn<QString>("role");
  QTest::newRow("Edit2") << "wrist";
  QTest::newRow("Edit1") << "weight";
  QTest::newRow("Edit4") << "factor";
  QTest::newRow("Edit3") << "coefficient";
  QTest::newRow("Edit5") << "offset";
}

void FormTest::fieldsAreFoundByTheirRole() {
  QFETCH(QString, role);
  QLineEdit* const field = form_->FieldWithRole(role.toStdString());
  // QVERIFY leaves the function when it fails, which keeps the next line from dereferencing null.
  QVERIFY(field != nullptr);
  QCOMPARE(field->objectName(), QString(QTest::currentDataTag()));
}

void FormTest::componentsHaveTheirKindParentAndPlace() {
  QFETCH(QString, kind);
  QFETCH(QString, parent);
  QFETCH(QRect, place);
  auto* component = form_->findChild<QWidget*>(QTest::currentDataTag());
  QVERIFY(component != nullptr);
  // className() gives the exact class, so a subclass with its own Q_OBJECT would not pass for its
  // base.
  QCOMPARE(component->metaObject()->className(), kind);
  QCOMPARE(component->parentWidget()->objectName(), parent);
  const QRect scaled = Scaled(place);
  // pos() is relative to the parent widget, so the table's x and y count from the parent's corner,
  // not from the window's.
  QCOMPARE(component->pos(), scaled.topLeft());
  if (qobject_cast<QRadioButton*>(component) != nullptr) {
    // An option whose caption needs more room than designed grows to the right.
    QCOMPARE(component->height(), scaled.height());
    QVERIFY(component->width() >= scaled.width());
  } else if (place.height() > 0) {
    QCOMPARE(component->size(), scaled.size());
  } else {
    // A label measures its text: an empty one the width of a space, one line high.
    const auto* label = static_cast<QLabel*>(component);
    // The label's own font is measured, not the window's: some labels are bold, and the same text
    // is then wider.
    const QFontMetrics metrics(label->font());
    const QString text = label->text().isEmpty() ? " " : label->text();
    QCOMPARE(label->size(), QSize(metrics.horizontalAdvance(text), metrics.height()));
  }
}

void FormTest::windowOpensAtItsDesignedFrameWithItsCaption() {
  QCOMPARE(form_->windowTitle(), QString("  Madvik  v.3.0     The programmer Orlanek"));
  // frameGeometry() includes the window's frame and title bar, unlike geometry(), which covers the
  // client area alone.
  QCOMPARE(form_->frameGeometry(), QRect(373, 29, 615, 373));
  QVERIFY(form_->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(form_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  QVERIFY(form_->windowFlags().testFlag(Qt::WindowSystemMenuHint));
  QCOMPARE(form_->Image1->pixmap().size(), QSize(309, 76));
  QCOMPARE(form_->Image1->cursor().shape(), Qt::PointingHandCursor);
}

void FormTest::startsEmptyWithNothingCheckedAndGoFocused() {
  QCOMPARE(FocusedWidget(), form_->Button1);
  for (const QLineEdit* field :
       {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4, form_->Edit5}) {
    QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
  }
  QCOMPARE(ResultLines(*form_), EmptyResultLines());
  for (const QRadioButton* option : form_->findChildren<QRadioButton*>()) {
    QVERIFY2(!option->isChecked(), qPrintable(option->objectName()));
  }
  for (const QPushButton* button : {form_->Button1, form_->Button2, form_->Button3}) {
    // These flags would make a button answer Enter on behalf of other controls in a dialog. With
    // both off, Enter at start acts on Go because Go has the focus, not because it is the default.
    QVERIFY(!button->isDefault());
    QVERIFY(!button->autoDefault());
  }
}

void FormTest::enterAtStartReportsTheEmptyWrist() {
  SetApplicationTitle("Madvik");
  // The focused widget is looked up when the key is sent; at start that is Button1. Return
  // therefore has to press Go without a mouse click or a Tab first.
  const auto boxes = CloseBoxesDuring([] { QTest::keyClick(FocusedWidget(), Qt::Key_Return); });
  QCOMPARE(boxes.size(), 1);
  QCOMPARE(boxes[0].caption, QString("Madvik"));
  QCOMPARE(boxes[0].text, NotANumberBoxText(""));
  QCOMPARE(boxes[0].icon, QMessageBox::Critical);
  QCOMPARE(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  // The wrist is read before the first result line is written, so a failure there leaves the lines
  // empty.
  QCOMPARE(ResultLines(*form_), EmptyResultLines());
}

void FormTest::panelsAndFontFollowTheDesign() {
  // Taken from the application's palette instead of a fixed value, so the test holds under
  // whatever colours the desktop supplies. The silver of the other three panels is fixed.
  const QColor info = QPalette().color(QPalette::ToolTipBase);
  for (const QWidget* panel : {form_->Panel1, form_->Panel2}) {
    QCOMPARE(panel->palette().color(QPalette::Window), info);
  }
  for (const QWidget* panel : {form_->Panel3, form_->Panel4, form_->Panel5}) {
    QCOMPARE(panel->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    // The list is typed as QWidget, so the casts rely on these three panels being frames.
    QCOMPARE(static_cast<const QFrame*>(panel)->frameShape(), QFrame::Box);
    QCOMPARE(static_cast<const QFrame*>(panel)->frameShadow(), QFrame::Raised);
  }
  // Options and result lines are painted in their panel's colour.
  QVERIFY(form_->RadioButton5->autoFillBackground());
  QCOMPARE(form_->RadioButton5->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
  QCOMPARE(form_->Label8->palette().color(QPalette::Window), info);

  const QFont font = form_->font();
  // pixelSize() returns -1 for a font set in points, so this also checks that the size was given
  // in pixels.
  QCOMPARE(font.pixelSize(), 11);
  if (QFontDatabase::families().contains("MS Sans Serif")) {
    // QFontInfo tells which font was really found, while QFont::family() would just repeat the
    // name asked for. Hence the check runs where the font is installed.
    QCOMPARE(QFontInfo(font).family(), QString("MS Sans Serif"));
  }
  // The family this run's desktop leaves the window: its own, or without it the desktop's.
  const QString expected_family = qEnvironmentVariable("MADVIK_TEST_WINDOW_FAMILY");
  // With the variable unset or empty the check is left out, so the test can also run on a desktop
  // whose fonts are not known beforehand.
  if (!expected_family.isEmpty()) QCOMPARE(QFontInfo(font).family(), expected_family);
  QVERIFY(form_->Label1->font().bold());
  QVERIFY(form_->Label7->font().bold());
  QVERIFY(!form_->Label11->font().bold());
  QCOMPARE(form_->Edit2->font().pixelSize(), 11);
}

void FormTest::menuHasItsItems() {
  const auto bar = form_->MainMenu1->actions();
  QCOMPARE(bar.size(), 3);
  QCOMPARE(bar[0]->text(), QString("Menu"));
  QCOMPARE(bar[1]->text(), QString("Service"));
  // Compared as a pointer: the third entry of the bar is the checkable action itself, not a menu
  // that contains it.
  QCOMPARE(bar[2], form_->N7);
  QCOMPARE(form_->N7->text(), QString("Update"));
  QVERIFY(form_->N7->isChecked());
  QStringList commands;
  // actions() would also return separators, with empty texts, so the comparison fixes that the
  // menu has none.
  for (const QAction* item : form_->N1->actions()) commands << item->text();
  QCOMPARE(commands, QStringList({"Clear", "Go !", "Exit"}));
  QCOMPARE(form_->N5->actions(), QList<QAction*>({form_->N6}));
  QCOMPARE(form_->N6->text(), QString("Help !"));
  QCOMPARE(form_->MainMenu1->layoutDirection(), Qt::LeftToRight);
}

void FormTest::editFieldsHaveNoLengthLimit() {
  // QLineEdit stops at 32767 characters unless told otherwise, and setText() cuts longer text
  // without an error. At 100000 characters a field left at that default fails the size comparison.
  const QString long_text(100000, u'7');
  for (QLineEdit* field : {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4, form_->Edit5}) {
    field->setText(long_text);
    QCOMPARE(field->text().size(), long_text.size());
  }
}

void FormTest::startupShowRequestIsHonoured_data() {
  QTest::addColumn<madvik::StartupShow>("request");
  QTest::addColumn<Qt::WindowState>("state");
  QTest::newRow("normal") << madvik::StartupShow::kNormal << Qt::WindowNoState;
  QTest::newRow("maximised") << madvik::StartupShow::kMaximized << Qt::WindowMaximized;
  QTest::newRow("minimised") << madvik::StartupShow::kMinimized << Qt::WindowMinimized;
}

void FormTest::startupShowRequestIsHonoured() {
  QFETCH(madvik::StartupShow, request);
  QFETCH(Qt::WindowState, state);
  // The window from init() is released first, and the request is set before StartMainWindow(),
  // since it is the start that has to honour it.
  form_.reset();
  OverrideStartupShow(request);
  const auto form = StartMainWindow();
  // Qt counts a minimised window as visible, so this holds for all three rows.
  QVERIFY(form->isVisible());
  // The mask drops other state bits, such as the one for an active window, which depend on the
  // desktop and not on the request.
  QCOMPARE(form->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized),
           Qt::WindowStates(state));
}

void FormTest::startupReadsTheSystemSeparator_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<bool>("installed");
  QTest::addColumn<QString>("separator");
  QTest::newRow("comma") << CommaLocale() << true << ",";
  QTest::newRow("period") << PeriodLocale() << true << ".";
  QTest::newRow("arabic, period") << ArabicLocale() << true << ".";
  // This separator takes two bytes in UTF-8, so the row also fails if just the first byte of the
  // decimal point is used.
  QTest::newRow("arabic separator")
      << ArabicSeparatorLocale() << true << QString::fromUtf8("\u066B");
  // Locales of the build's own (tests/locales) whose decimal point the number text cannot take.
  QTest::newRow("the exponent letter for a point")
      << QString("x-letter-point.UTF-8") << true << ".";
  QTest::newRow("a space for a point") << QString("x-space-point.UTF-8") << true << ".";
  QTest::newRow("a locale the system lacks") << QString("xx_XX.UTF-8") << false << ".";
}

// The user's own setting, as the environment names it, not one put in its place.
void FormTest::startupReadsTheSystemSeparator() {
  QFETCH(QString, locale);
  QFETCH(bool, installed);
  QFETCH(QString, separator);
  // Checks the row's premise without changing the process's locale. A period is also the expected
  // answer for a locale the system lacks, so a missing period locale would otherwise pass
  // unnoticed.
  const locale_t loaded = newlocale(LC_NUMERIC_MASK, locale.toUtf8().constData(), locale_t{});
  QCOMPARE(loaded != locale_t{}, installed);
  if (loaded != locale_t{}) freelocale(loaded);
  form_.reset();
  RestoreSystemSettings();
  const QByteArray saved = qgetenv("LC_ALL");
  qputenv("LC_ALL", locale.toUtf8());
  const auto form = StartMainWindow();
  // The separator is copied into a string so that the environment can be put back before the
  // comparison. A failing QCOMPARE returns at once and would leave the row's locale to the tests
  // after it.
  const QString read = QString::fromUtf8(form->CurrentDecimalSeparator().Utf8());
  qputenv("LC_ALL", saved);
  // The empty name makes the C library read the environment again, so this has to come after
  // LC_ALL is restored.
  std::setlocale(LC_NUMERIC, "");
  QCOMPARE(read, separator);
}

// Qt sets the process's locale from the environment, a comma one in these tests; the numbers
// follow only the separator the window read, here a period.
void FormTest::numbersFollowTheSeparatorNotTheProcessLocale() {
  // Without a comma locale in the process there is nothing for the window's period to differ from,
  // so the test is skipped instead of passing emptily.
  if (qgetenv("LC_ALL") != "de_DE.UTF-8" || qgetenv("LOCPATH").isEmpty()) {
    QSKIP("run with LC_ALL=de_DE.UTF-8 and the build's locales, as CTest does");
  }
  // Confirms that the C library itself really expects a comma here. Its own conversion would read
  // "17.5" as 17 and stop at the period.
  QCOMPARE(QString(localeconv()->decimal_point), QString(","));
  form_.reset();
  Open(PeriodLocale());
  QCOMPARE(GoWith(*form_, "17.5", "72.5", {"RadioButton2", "RadioButton5", "RadioButton8"}).size(),
           0);
  QCOMPARE(form_->label3->text(), QString("At a wrist 17.5 cm."));
  // The period has to appear in a calculated number as well: 113.8 printed through the process's
  // locale would read 113,8.
  QCOMPARE(form_->Label4->text(), QString("The grasp of a breast will make about 113.8cm."));
  QCOMPARE(form_->Label8->text(), QString("Protein per day  87 gramme"));
  // Asked again at the end, because a window that switched the process's locale to get its periods
  // would pass the lines above.
  QCOMPARE(QString(localeconv()->decimal_point), QString(","));
}

void FormTest::iconIsTheProgramIcon() {
  InitializeApplication();
  const QIcon icon = QApplication::windowIcon();
  QVERIFY(!icon.isNull());
  // Exactly one size is expected, so an added or a lost image fails as well.
  QCOMPARE(icon.availableSizes(), QList<QSize>({QSize(32, 32)}));
}

void FormTest::menuReadsRightToLeftWhereTheLanguageDoes_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<Qt::LayoutDirection>("direction");
  // The counter-case: a menu bar laid out from right to left regardless of language would pass the
  // other two rows.
  QTest::newRow("german") << CommaLocale() << Qt::LeftToRight;
  QTest::newRow("arabic") << ArabicLocale() << Qt::RightToLeft;
  QTest::newRow("hebrew") << QString("he_IL.UTF-8") << Qt::RightToLeft;
}

void FormTest::menuReadsRightToLeftWhereTheLanguageDoes() {
  QFETCH(QString, locale);
  QFETCH(Qt::LayoutDirection, direction);
  Open(locale);
  QCOMPARE(form_->MainMenu1->layoutDirection(), direction);
  // Only the menu bar; the controls stay where they are.
  QCOMPARE(form_->Canvas->layoutDirection(), Qt::LeftToRight);
}

void FormTest::panelsFollowADarkDesktop() {
  // The palette belongs to the whole application and would outlast this test's window, so it is
  // saved here. The colours are collected first and compared after it is restored, because a
  // failing comparison returns at once.
  const QPalette original = QApplication::palette();
  QPalette dark = original;
  // The four roles get four different colours, so a control painted from the wrong role can be
  // told from the right one.
  dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
  dark.setColor(QPalette::ToolTipBase, QColor(0x40, 0x40, 0x20));
  dark.setColor(QPalette::ToolTipText, QColor(0xF0, 0xF0, 0xD0));
  dark.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
  QApplication::setPalette(dark);
  // The window hears of the new colours through a posted event, as from the desktop.
  QCoreApplication::processEvents();
  const QColor info = form_->Panel1->palette().color(QPalette::Window);
  const QColor line = form_->Label8->palette().color(QPalette::WindowText);
  const QColor silver = form_->Panel3->palette().color(QPalette::Window);
  const QColor caption = form_->RadioButton5->palette().color(QPalette::WindowText);
  const QColor face = form_->palette().color(QPalette::Window);
  QApplication::setPalette(original);
  QCOMPARE(info, QColor(0x40, 0x40, 0x20));
  QCOMPARE(line, QColor(0xF0, 0xF0, 0xD0));
  QCOMPARE(silver, QColor(0xC0, 0xC0, 0xC0));
  // The options lie on silver that does not follow the desktop, so their captions must not follow
  // it either: the dark palette's light 0xE0 text would hardly show on 0xC0.
  QCOMPARE(caption, QColor(Qt::black));
  QCOMPARE(face, QColor(0x30, 0x30, 0x30));
}

void FormTest::tabVisitsTheTabStopsInOrder_data() {
  QTest::addColumn<QStringList>("checked");
  QTest::addColumn<QStringList>("stops");  // after Button1, back to Button1 at the end
  const QStringList fields = {"Edit2", "Button2", "Button3", "Edit1", "Edit3", "Edit4", "Edit5"};
  QTest::newRow("no option checked: each group at its first")
      << QStringList() << fields + QStringList({"RadioButton1", "RadioButton4", "RadioButton7"});
  QTest::newRow("one option per group")
      << QStringList({"RadioButton2", "RadioButton5", "RadioButton8"})
      << fields + QStringList({"RadioButton2", "RadioButton5", "RadioButton8"});
  // Groups are independent of each other: the outer two are entered at their checked option, while
  // the middle one, with none checked, is entered at its first.
  QTest::newRow("middle group reached at its first option")
      << QStringList({"RadioButton3", "RadioButton7"})
      << fields + QStringList({"RadioButton3", "RadioButton4", "RadioButton7"});
}

void FormTest::tabVisitsTheTabStopsInOrder() {
  QFETCH(QStringList, checked);
  QFETCH(QStringList, stops);
  for (const QString& name : checked) Choose(form_->findChild<QRadioButton*>(name));
  // Set after the options are chosen, so the walk starts at Button1 whatever choosing them did to
  // the focus.
  form_->Button1->setFocus(Qt::OtherFocusReason);

  QStringList forwards;
  // One press more than there are stops: ten stops take eleven presses, and the last must come
  // back to Button1.
  for (qsizetype i = 0; i <= stops.size(); ++i) {
    QTest::keyClick(FocusedWidget(), Qt::Key_Tab);
    forwards << FocusedName();
  }
  QCOMPARE(forwards, stops + QStringList("Button1"));

  QStringList backwards;
  for (qsizetype i = 0; i <= stops.size(); ++i) {
    // The forward walk ended on Button1, so this one starts there. QWidget treats Tab with Shift
    // like the separate Backtab key.
    QTest::keyClick(FocusedWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    // Prepending turns the visits back into forward order. The last press reaches Button1, which
    // therefore stands first in the expected list.
    backwards.prepend(FocusedName());
  }
  QCOMPARE(backwards, QStringList("Button1") + stops);
}

void FormTest::ctrlOrAltWithTabMovesNothing_data() {
  QTest::addColumn<QString>("start");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  QTest::newRow("ctrl on Go") << "Button1" << Qt::KeyboardModifiers(Qt::ControlModifier);
  QTest::newRow("ctrl in a field") << "Edit2" << Qt::KeyboardModifiers(Qt::ControlModifier);
  QTest::newRow("alt on Go") << "Button1" << Qt::KeyboardModifiers(Qt::AltModifier);
  QTest::newRow("ctrl shift on Clear")
      << "Button2" << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier);
}

void FormTest::ctrlOrAltWithTabMovesNothing() {
  QFETCH(QString, start);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  form_->findChild<QWidget*>(start)->setFocus(Qt::OtherFocusReason);
  // Qt itself moves the focus on Tab when neither Ctrl nor Alt is held; Shift just reverses the
  // direction. The row with Ctrl and Shift must therefore stay put as well.
  QTest::keyClick(FocusedWidget(), Qt::Key_Tab, modifiers);
  QCOMPARE(FocusedName(), start);
}

void FormTest::arrowKeysWalkAmongSiblings_data() {
  QTest::addColumn<QString>("start");
  QTest::addColumn<int>("key");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  QTest::addColumn<QString>("focused");
  const Qt::KeyboardModifiers none;
  // Panels take part in the arrow walk although Tab does not stop at them. Together the rows put
  // Button2 directly before Panel1 and Button3 directly before Panel2, with Panel5 and Button1
  // meeting where the order wraps.
  QTest::newRow("right from Clear lands on a panel")
      << "Button2" << int(Qt::Key_Right) << none << "Panel1";
  QTest::newRow("left from Go wraps to the last panel")
      << "Button1" << int(Qt::Key_Left) << none << "Panel5";
  QTest::newRow("down from Go reaches the wrist field")
      << "Button1" << int(Qt::Key_Down) << none << "Edit2";
  QTest::newRow("up from a panel") << "Panel2" << int(Qt::Key_Up) << none << "Button3";
  QTest::newRow("right from the last panel wraps to Go")
      << "Panel5" << int(Qt::Key_Right) << none << "Button1";
  // Differs from Tab, which Ctrl does stop; Alt stops both.
  QTest::newRow("ctrl does not stop it")
      << "Button3" << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::ControlModifier) << "Panel2";
  QTest::newRow("alt stops it") << "Button2" << int(Qt::Key_Right)
                                << Qt::KeyboardModifiers(Qt::AltModifier) << "Button2";
  QTest::newRow("a field keeps its arrows") << "Edit1" << int(Qt::Key_Right) << none << "Edit1";
  QTest::newRow("within an option group")
      << "RadioButton4" << int(Qt::Key_Right) << none << "RadioButton5";
  // The group's ends are read from the definition, so the row still tests the wrap if options are
  // added to the last group.
  const QStringList last_group = DefinedOptionGroups().last().options;
  QTest::newRow("an option group wraps round")
      << last_group.first() << int(Qt::Key_Up) << none << last_group.last();
}

void FormTest::arrowKeysWalkAmongSiblings() {
  QFETCH(QString, start);
  QFETCH(int, key);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  QFETCH(QString, focused);
  form_->findChild<QWidget*>(start)->setFocus(Qt::OtherFocusReason);
  // Makes sure the start control really accepts focus, panels included, so the next comparison
  // measures the key and not a failed setFocus().
  QCOMPARE(FocusedName(), start);
  QTest::keyClick(FocusedWidget(), Qt::Key(key), modifiers);
  QCOMPARE(FocusedName(), focused);
  // An option reached by the keyboard is chosen and writes its coefficient.
  if (auto* option = qobject_cast<QRadioButton*>(FocusedWidget()); option != nullptr) {
    QVERIFY(option->isChecked());
  }
}

void FormTest::keyboardFocusSelectsTheTextAClickDoesNot() {
  TypeInto(form_->Edit2, "17");
  QTest::keyClick(form_->Edit2, Qt::Key_Tab);
  QCOMPARE(FocusedWidget(), form_->Button2);
  QTest::keyClick(form_->Button2, Qt::Key_Tab, Qt::ShiftModifier);
  QCOMPARE(FocusedWidget(), form_->Edit2);
  QCOMPARE(form_->Edit2->selectedText(), QString("17"));
  // Typing replaces the selection, so the field must end as 15; without the selection the old
  // digits would remain beside the new ones.
  QTest::keyClicks(form_->Edit2, "15");
  QCOMPARE(form_->Edit2->text(), QString("15"));

  // The focus is moved away first, so that the click brings a new focus-in, this time with the
  // mouse as its reason.
  form_->Button1->setFocus(Qt::OtherFocusReason);
  QTest::mouseClick(form_->Edit2, Qt::LeftButton, {}, QPoint(5, 10));
  QCOMPARE(FocusedWidget(), form_->Edit2);
  QVERIFY(!form_->Edit2->hasSelectedText());
}

void FormTest::scrollBarsAppearBelowTheControlsExtent_data() {
  QTest::addColumn<int>("width_change");
  QTest::addColumn<int>("height_change");
  QTest::addColumn<bool>("horizontal");
  QTest::addColumn<bool>("vertical");
  QTest::newRow("exactly the extent") << 0 << 0 << false << false;
  // The other direction gets 200 pixels to spare, because a scroll bar takes room itself: a
  // horizontal one shortens the view and could bring up the vertical one too.
  QTest::newRow("one pixel too narrow") << -1 << 200 << true << false;
  QTest::newRow("one pixel too low") << 200 << -1 << false << true;
  QTest::newRow("much too small") << -200 << -150 << true << true;
}

void FormTest::scrollBarsAppearBelowTheControlsExtent() {
  QFETCH(int, width_change);
  QFETCH(int, height_change);
  QFETCH(bool, horizontal);
  QFETCH(bool, vertical);
  // The client area around the scrolled controls: one pixel of border and the menu bar.
  const QSize extent = Scaled(QRect(0, 0, 593, 321)).size();
  // The 2 is one border pixel on either side, and the menu bar takes height alone. At exactly this
  // size no bar may show; one pixel less must bring one.
  const QSize client(extent.width() + 2, extent.height() + 2 + form_->MainMenu1->height());
  form_->resize(client + QSize(width_change, height_change));
  // The bars are updated through the event loop after a resize, so the check is repeated until it
  // holds or times out.
  QTRY_COMPARE(form_->ScrollBox->horizontalScrollBar()->isVisible(), horizontal);
  QTRY_COMPARE(form_->ScrollBox->verticalScrollBar()->isVisible(), vertical);
  // Growing again takes them away.
  form_->resize(client + QSize(100, 100));
  QTRY_VERIFY(!form_->ScrollBox->horizontalScrollBar()->isVisible());
  QTRY_VERIFY(!form_->ScrollBox->verticalScrollBar()->isVisible());
}

void FormTest::keysLeftOverByAFieldDoNotScroll_data() {
  QTest::addColumn<int>("key");
  QTest::newRow("down") << int(Qt::Key_Down);
  QTest::newRow("page down") << int(Qt::Key_PageDown);
  QTest::newRow("end") << int(Qt::Key_End);
}

void FormTest::keysLeftOverByAFieldDoNotScroll() {
  QFETCH(int, key);
  // Far smaller than the controls' extent, so there is something to scroll. Without the wait for
  // the bar, the zero values below could hold for lack of a scroll range.
  form_->resize(300, 200);
  QTRY_VERIFY(form_->ScrollBox->verticalScrollBar()->isVisible());
  TypeInto(form_->Edit2, "17");
  // A line edit ignores keys it has no use for, such as Down, and Qt offers an ignored key to the
  // parent widgets in turn. The scroll area among them would then scroll the field away from the
  // user.
  QTest::keyClick(form_->Edit2, Qt::Key(key));
  QTest::keyClick(form_->Edit2, Qt::Key(key), Qt::ControlModifier);
  QCOMPARE(form_->ScrollBox->verticalScrollBar()->value(), 0);
  QCOMPARE(form_->ScrollBox->horizontalScrollBar()->value(), 0);
  QCOMPARE(QApplication::focusWidget(), form_->Edit2);
}

void FormTest::maximisingMovesNoControl() {
  // Measured in the window's coordinates before it grows, so a shift of a parent widget in between
  // shows up as well as one of the control itself.
  const QPoint go = form_->Button1->mapTo(form_.get(), QPoint());
  const QPoint panel = form_->Panel5->mapTo(form_.get(), QPoint());
  form_->showMaximized();
  QTRY_VERIFY(form_->isMaximized());
  QCOMPARE(form_->Button1->mapTo(form_.get(), QPoint()), go);
  QCOMPARE(form_->Panel5->mapTo(form_.get(), QPoint()), panel);
}

QTEST_MAIN(FormTest)
#include "window_form_test.moc"
