// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// What a screen reader says after Go without the user moving: the events Qt's accessibility
// hands to the desktop's bridge, heard the way Orca hears them. Orca speaks a notification as it
// shows, its role and name, wherever the focus is (Orca 43 gets a changed description from Qt 6.4
// without its text, and a changed name of a label unless it has the focus goes unspoken). Each run
// that wrote lines is spoken once, those lines top to bottom, whether Go was clicked, pressed
// with Enter or chosen from the menu, and also when a second run says the same; a run that wrote
// nothing leaves the saying to its error box, and a run that ends in a box says its lines once
// the box has closed. The focus stays where the user left it.

#include <QAccessible>
#include <QJsonArray>
#include <QMenu>
#include <QTest>

#include "window_test_support.h"

using namespace madvik::window::testing;

namespace {

// What the screen reader says, in the order it says it: "error box" as a box opens (Orca reads
// its message with it), the text of a notification as it shows.
QStringList& HeardSoFar() {
  static QStringList heard;
  return heard;
}

// Whether each notification showed while its window was the active one, so that nothing the
// screen reader says on the window's return breaks it off.
QList<bool>& NoticesInActiveWindow() {
  static QList<bool> active;
  return active;
}

// Orca's rule for an object that shows, on what the event carries as it is sent.
void HearAsOrcaDoes(QAccessibleEvent* event) {
  if (event->type() != QAccessible::ObjectShow) return;
  QAccessibleInterface* const accessible = event->accessibleInterface();
  if (accessible == nullptr) return;
  if (accessible->role() == QAccessible::AlertMessage) HeardSoFar().append("error box");
  if (accessible->role() != QAccessible::Notification) return;
  HeardSoFar().append(accessible->text(QAccessible::Name));
  const auto* notice = qobject_cast<const QWidget*>(event->object());
  NoticesInActiveWindow().append(notice != nullptr && notice->isActiveWindow());
}

// The lines of the everyday run: wrist 17, weight 80, active, normally, dump.
QStringList EverydayLines() {
  return StringsOf(CaseTable("everyday.json")["rows"].toArray().first().toObject()["lines"]);
}

const QStringList kEverydayOptions = {"RadioButton2", "RadioButton5", "RadioButton8"};

}  // namespace

class AnnouncementTest : public WindowTest {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanupTestCase();
  void goIsSpokenWhereTheUserStands_data();
  void goIsSpokenWhereTheUserStands();
  void noticeLeavesTheWindowAsItWas_data();
  void noticeLeavesTheWindowAsItWas();

 private:
  // Fills the form, then presses Go `times` times the given way, closing each error box.
  // Returns how many boxes were shown.
  qsizetype RunGo(const QString& press, const QString& wrist, const QStringList& options,
                  int times);

  QAccessible::UpdateHandler bridge_ = nullptr;
};

void AnnouncementTest::initTestCase() {
  // Qt sends accessibility events only while the desktop's bridge is on, which CTest asks for
  // (QT_LINUX_ACCESSIBILITY_ALWAYS_ON, on a session bus of the test's own); the bridge comes up
  // once it has found the accessibility bus.
  QTRY_VERIFY(QAccessible::isActive());
  bridge_ = QAccessible::installUpdateHandler(&HearAsOrcaDoes);
}

void AnnouncementTest::init() {
  HeardSoFar().clear();
  NoticesInActiveWindow().clear();
}

void AnnouncementTest::cleanupTestCase() {
  QAccessible::installUpdateHandler(bridge_);
}

qsizetype AnnouncementTest::RunGo(const QString& press, const QString& wrist,
                                  const QStringList& options, int times) {
  TypeInto(form_->Edit2, wrist);
  TypeInto(form_->Edit1, "80");
  for (const QString& option : options) Choose(form_->findChild<QRadioButton*>(option));
  // A click and Enter leave the focus on Go; the menu leaves it where it was: in the weight.
  if (press == "enter") form_->Button1->setFocus(Qt::TabFocusReason);
  if (press == "menu") form_->Edit1->setFocus(Qt::TabFocusReason);
  qsizetype boxes = 0;
  for (int run = 0; run < times; ++run) {
    boxes += CloseBoxesDuring([this, &press] {
               if (press == "click") QTest::mouseClick(form_->Button1, Qt::LeftButton);
               if (press == "enter") QTest::keyClick(form_->Button1, Qt::Key_Return);
               if (press == "menu") ChooseMenuItem(*form_, form_->N1, form_->N3);
             }).size();
    // Back from a box, the user goes on in the window once it is active again.
    if (!QTest::qWaitForWindowActive(form_.get())) return -1;
    QCoreApplication::processEvents();
  }
  return boxes;
}

void AnnouncementTest::goIsSpokenWhereTheUserStands_data() {
  QTest::addColumn<QString>("press");
  QTest::addColumn<QString>("wrist");
  QTest::addColumn<QStringList>("options");
  QTest::addColumn<int>("times");
  QTest::addColumn<qsizetype>("lines");  // how many lines each run writes and says
  QTest::addColumn<QString>("control");  // where the focus stays
  QTest::newRow("full Go, clicked") << "click"
                                    << "17" << kEverydayOptions << 1 << kResultLines << "Button1";
  QTest::newRow("full Go, Enter") << "enter"
                                  << "17" << kEverydayOptions << 1 << kResultLines << "Button1";
  QTest::newRow("full Go from the menu, in the weight")
      << "menu"
      << "17" << kEverydayOptions << 1 << kResultLines << "Edit1";
  QTest::newRow("error after eight lines")
      << "enter"
      << "17" << QStringList() << 1 << kProportionLines << "Button1";
  QTest::newRow("error after eight lines from the menu")
      << "menu"
      << "17" << QStringList() << 1 << kProportionLines << "Edit1";
  QTest::newRow("refused wrist") << "click"
                                 << "" << kEverydayOptions << 1 << qsizetype{0} << "Button1";
  QTest::newRow("refused wrist from the menu")
      << "menu"
      << "abc" << kEverydayOptions << 2 << qsizetype{0} << "Edit1";
  QTest::newRow("two equal Go's in a row")
      << "enter"
      << "17" << kEverydayOptions << 2 << kResultLines << "Button1";
  QTest::newRow("two equal Go's from the menu")
      << "menu"
      << "17" << kEverydayOptions << 2 << kResultLines << "Edit1";
  QTest::newRow("two equal Go's, error after eight lines")
      << "click"
      << "17" << QStringList() << 2 << kProportionLines << "Button1";
}

void AnnouncementTest::goIsSpokenWhereTheUserStands() {
  QFETCH(QString, press);
  QFETCH(QString, wrist);
  QFETCH(QStringList, options);
  QFETCH(int, times);
  QFETCH(qsizetype, lines);
  QFETCH(QString, control);
  Open(CommaLocale());
  const qsizetype boxes = RunGo(press, wrist, options, times);
  QCOMPARE(boxes, lines == kResultLines ? qsizetype{0} : qsizetype{times});
  QTRY_COMPARE(QApplication::focusWidget(), form_->findChild<QWidget*>(control));

  QStringList expected;
  const QString said = EverydayLines().mid(0, lines).join('\n');
  for (int run = 0; run < times; ++run) {
    // The box first, which the screen reader speaks as it opens; the lines once it has closed.
    if (boxes > 0) expected.append("error box");
    if (lines > 0) expected.append(said);
  }
  QCOMPARE(HeardSoFar(), expected);
  QCOMPARE(NoticesInActiveWindow(), QList<bool>(lines > 0 ? times : 0, true));
  // The panels are still there for a screen reader to walk through, line by line.
  const QStringList shown = ResultLines(*form_);
  QCOMPARE(shown.mid(0, lines), EverydayLines().mid(0, lines));
  for (QLabel* line : form_->ResultLabels()) {
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(line);
    QCOMPARE(accessible->text(QAccessible::Name), line->text());
    QAccessibleInterface* ancestor = accessible;
    while (ancestor != nullptr && ancestor->object() != form_.get()) ancestor = ancestor->parent();
    QVERIFY2(ancestor != nullptr, qPrintable(line->objectName() + " is out of the window's tree"));
  }
}

void AnnouncementTest::noticeLeavesTheWindowAsItWas_data() {
  QTest::addColumn<QString>("press");
  QTest::addColumn<QString>("control");
  QTest::newRow("Go") << "enter"
                      << "Button1";
  QTest::newRow("the weight") << "menu"
                              << "Edit1";
}

// The notice is heard, never seen or walked to: the window draws as before, Tab goes on from
// where the user was, and the control there reads as it always does.
void AnnouncementTest::noticeLeavesTheWindowAsItWas() {
  QFETCH(QString, press);
  QFETCH(QString, control);
  Open(CommaLocale());
  auto* const focused = form_->findChild<QWidget*>(control);
  const QString own =
      QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Description);
  const QRect canvas = form_->Canvas->geometry();
  RunGo(press, "17", kEverydayOptions, 1);
  QCOMPARE(HeardSoFar().size(), 1);
  QTRY_COMPARE(QApplication::focusWidget(), focused);
  QCOMPARE(QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Description), own);
  QCOMPARE(form_->Canvas->geometry(), canvas);
  for (QWidget* child : form_->findChildren<QWidget*>()) {
    const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(child);
    if (accessible == nullptr || accessible->role() != QAccessible::Notification) continue;
    QVERIFY(child->isVisible());
    QCOMPARE(child->focusPolicy(), Qt::NoFocus);
    QVERIFY2(child->rect().isEmpty(), "the notice takes room in the window");
  }
  QWidget* const before = QApplication::focusWidget();
  QTest::keyClick(before, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), before->nextInFocusChain());
}

QTEST_MAIN(AnnouncementTest)
#include "window_announcement_test.moc"
