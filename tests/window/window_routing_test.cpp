// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The window's wiring held against the core: every control and menu item the window definition
// gives a role, worked through its real widget, changes the window as the core's Perform says
// for that role, and every key on a push button runs what the core's CommandOfKey says.

#include <QApplication>
#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>
#include <optional>

#include "commands.h"
#include "madvik_build_settings.h"
#include "window_test_support.h"

using namespace madvik::window::testing;

Q_DECLARE_METATYPE(madvik::ButtonKey)

namespace {

// What the fields hold before a control is worked: a full everyday run, with coefficients that
// no option writes, so that an option's text shows wherever it lands.
const madvik::FieldTexts kTextsBefore = {"17", "80", "15", "2", "100"};

// Where each link leads, as the build sets its addresses.
QUrl AddressOf(std::string_view link) {
  if (link == "mail") return QUrl("mailto:" MADVIK_MAIL_ADDRESS);
  if (link == "homePage") return QUrl("http://" MADVIK_SITE_HOST "/");
  if (link == "updatePage") return QUrl("http://" MADVIK_SITE_HOST "/madvik.htm");
  return QUrl();
}

QString LineBefore(std::size_t place) {
  return QString("line %1 before").arg(place);
}

QObject* ControlNamed(const TForm1& form, const QString& name) {
  return form.findChild<QObject*>(name);
}

// The controls and menu items the window definition gives a role of the kind, with that role,
// in its order: the window's own wiring is what the tests hold against them.
QList<QPair<QString, QString>> DefinedRoles(const QString& kind) {
  QList<QPair<QString, QString>> found;
  const auto add = [&](const QJsonValue& entry) {
    const QJsonValue role = entry["roles"][kind];
    if (role.isString()) found.append({entry["name"].toString(), role.toString()});
  };
  for (const QJsonValue& control : DefinedControls()) add(control);
  for (const QJsonValue& entry : DefinedMenu()) {
    add(entry);
    for (const QJsonValue& item : entry["items"].toArray()) add(item);
  }
  return found;
}

// The role of the kind the definition gives the control or menu item; empty for none.
QString DefinedRole(const QString& name, const QString& kind) {
  for (const auto& [named, role] : DefinedRoles(kind)) {
    if (named == name) return role;
  }
  return QString();
}

// Works the control as a user does: a click on a button, the banner or an option, the menu
// item chosen from its menu or from the bar.
void Work(TForm1& form, QObject* control) {
  if (auto* const item = qobject_cast<QAction*>(control)) {
    // The drop-down the item is in, if any; the bar's own overflow menu lists the bar's items too.
    QMenu* menu = nullptr;
    for (QObject* shown_in : item->associatedObjects()) {
      auto* const found = qobject_cast<QMenu*>(shown_in);
      if (found != nullptr && form.MainMenu1->actions().contains(found->menuAction())) {
        menu = found;
      }
    }
    ChooseMenuItem(form, menu, item);
  } else if (auto* const option = qobject_cast<QRadioButton*>(control)) {
    Choose(option);
  } else {
    QTest::mouseClick(static_cast<QWidget*>(control), Qt::LeftButton, {}, QPoint(10, 10));
  }
}

}  // namespace

class RoutingTest : public WindowTest {
  Q_OBJECT

 private slots:
  void initTestCase();
  void everyRoleIsKnownToTheCoreAndEveryCommandHasAControl();
  void everyRoledControlDoesWhatTheCoreSays_data();
  void everyRoledControlDoesWhatTheCoreSays();
  void everyKeyOnAPushButtonRunsWhatTheCoreSays_data();
  void everyKeyOnAPushButtonRunsWhatTheCoreSays();

 private:
  // Fills the fields with kTextsBefore and the lines with texts of their own.
  void Prepare();
  // Runs the action and compares the window with what the core says `expected_action` does.
  void CheckAgainstTheCore(const std::function<void()>& action,
                           std::optional<madvik::FormAction> expected_action);
};

void RoutingTest::initTestCase() {
  // Exit is among the commands under test; the test program itself goes on.
  QApplication::setQuitOnLastWindowClosed(false);
}

void RoutingTest::Prepare() {
  for (std::size_t i = 0; i < madvik::kFieldCount; ++i) {
    form_->FieldWithRole(madvik::kGoFieldRoles[i])
        ->setText(QString::fromStdString(kTextsBefore[i]));
  }
  const auto lines = form_->ResultLabels();
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i]->setText(LineBefore(i));
}

void RoutingTest::CheckAgainstTheCore(const std::function<void()>& action,
                                      std::optional<madvik::FormAction> expected_action) {
  const madvik::FormChange expected =
      expected_action
          ? madvik::Perform(*expected_action, kTextsBefore, madvik::DecimalSeparator::Comma())
          : madvik::FormChange{};
  ShellRecorder shell;
  QDesktopServices::setUrlHandler("http", &shell, "open");
  QDesktopServices::setUrlHandler("mailto", &shell, "open");
  const QList<ShownBox> boxes = CloseBoxesDuring(action);
  QDesktopServices::unsetUrlHandler("http");
  QDesktopServices::unsetUrlHandler("mailto");

  for (std::size_t i = 0; i < madvik::kFieldCount; ++i) {
    const std::string& text = expected.fields[i] ? *expected.fields[i] : kTextsBefore[i];
    QCOMPARE(form_->FieldWithRole(madvik::kGoFieldRoles[i])->text(), QString::fromStdString(text));
  }
  const auto lines = form_->ResultLabels();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    QCOMPARE(lines[i]->text(),
             expected.lines[i] ? QString::fromStdString(*expected.lines[i]) : LineBefore(i));
  }
  QStringList box_texts;
  for (const ShownBox& box : boxes) box_texts.append(box.text);
  QCOMPARE(box_texts, expected.box_text.empty()
                          ? QStringList()
                          : QStringList{QString::fromStdString(expected.box_text)});
  QCOMPARE(shell.opened,
           expected.link.empty() ? QList<QUrl>() : QList<QUrl>{AddressOf(expected.link)});
  QCOMPARE(form_->isVisible(), !expected.close);
}

// A role the core does not know would do nothing; a command the core has and no control
// carries could never be run.
void RoutingTest::everyRoleIsKnownToTheCoreAndEveryCommandHasAControl() {
  Open(CommaLocale());
  QStringList commands_carried;
  for (const auto& [name, role] : DefinedRoles("command")) {
    QVERIFY2(ControlNamed(*form_, name) != nullptr, qPrintable(name));
    const auto command = madvik::CommandOfRole(role.toStdString());
    QVERIFY2(command.has_value(), qPrintable(name));
    commands_carried.append(QString::fromUtf8(madvik::CommandRoleOf(*command)));
  }
  for (const madvik::CommandRole& row : madvik::kCommandRoles) {
    QVERIFY2(commands_carried.contains(QString::fromUtf8(row.role)), row.role.data());
  }
  QStringList options_carried;
  for (const auto& [name, role] : DefinedRoles("option")) {
    QVERIFY2(ControlNamed(*form_, name) != nullptr, qPrintable(name));
    QVERIFY2(madvik::OptionOfRole(role.toStdString()).has_value(), qPrintable(name));
    QVERIFY2(!options_carried.contains(role), qPrintable(role));
    options_carried.append(role);
  }
  QCOMPARE(options_carried.size(), madvik::kOptionCount);
}

void RoutingTest::everyRoledControlDoesWhatTheCoreSays_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("kind");
  // The rows are the window's own: a control given a role in the definition is tested here
  // without a line of this file changing.
  for (const char* kind : {"command", "option"}) {
    for (const auto& [name, role] : DefinedRoles(kind)) {
      QTest::newRow(qPrintable(name + " (" + role + ")")) << name << QString(kind);
    }
  }
}

void RoutingTest::everyRoledControlDoesWhatTheCoreSays() {
  QFETCH(QString, control);
  QFETCH(QString, kind);
  Open(CommaLocale());
  Prepare();
  QObject* const worked = ControlNamed(*form_, control);
  QVERIFY(worked != nullptr);
  const std::string role = DefinedRole(control, kind).toStdString();
  std::optional<madvik::FormAction> action;
  if (const auto command = madvik::CommandOfRole(role)) action = *command;
  if (const auto option = madvik::OptionOfRole(role)) action = *option;
  QVERIFY(action.has_value());
  CheckAgainstTheCore([this, worked] { Work(*form_, worked); }, action);
}

void RoutingTest::everyKeyOnAPushButtonRunsWhatTheCoreSays_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<int>("key");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  QTest::addColumn<madvik::ButtonKey>("seen");
  struct Key {
    const char* tag;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    madvik::ButtonKey seen;
  };
  const Key keys[] = {
      {"enter", Qt::Key_Return, {}, madvik::ButtonKey::kEnter},
      {"keypad enter", Qt::Key_Enter, Qt::KeypadModifier, madvik::ButtonKey::kEnter},
      {"shift+enter", Qt::Key_Return, Qt::ShiftModifier, madvik::ButtonKey::kShiftEnter},
      {"ctrl+enter", Qt::Key_Return, Qt::ControlModifier, madvik::ButtonKey::kOther},
      {"alt+enter", Qt::Key_Return, Qt::AltModifier, madvik::ButtonKey::kOther},
      {"ctrl+shift+enter", Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier,
       madvik::ButtonKey::kOther},
      {"a letter", Qt::Key_A, {}, madvik::ButtonKey::kOther},
      {"a comma", Qt::Key_Comma, {}, madvik::ButtonKey::kOther},
  };
  const auto form = OpenWindow(CommaLocale());
  for (const auto& [name, role] : DefinedRoles("command")) {
    if (qobject_cast<QPushButton*>(ControlNamed(*form, name)) == nullptr) continue;
    for (const Key& key : keys) {
      QTest::newRow(qPrintable(name + ", " + key.tag))
          << name << int(key.key) << key.modifiers << key.seen;
    }
  }
  RestoreSystemSettings();
}

void RoutingTest::everyKeyOnAPushButtonRunsWhatTheCoreSays() {
  QFETCH(QString, button);
  QFETCH(int, key);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  QFETCH(madvik::ButtonKey, seen);
  Open(CommaLocale());
  Prepare();
  auto* const pressed = qobject_cast<QPushButton*>(ControlNamed(*form_, button));
  QVERIFY(pressed != nullptr);
  const auto command = madvik::CommandOfRole(DefinedRole(button, "command").toStdString());
  QVERIFY(command.has_value());
  std::optional<madvik::FormAction> runs;
  if (const auto run = madvik::CommandOfKey(*command, seen)) runs = *run;
  pressed->setFocus(Qt::TabFocusReason);
  CheckAgainstTheCore([&] { QTest::keyClick(pressed, Qt::Key(key), modifiers); }, runs);
}

QTEST_MAIN(RoutingTest)
#include "window_routing_test.moc"
