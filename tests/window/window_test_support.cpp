// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "window_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "errors.h"
#include "go.h"
#include "regional_settings.h"
#include "start.h"
#include "startup_show.h"

namespace madvik::window::testing {

// Starts the real main window under a chosen locale, drives it with synthesized mouse and key
// events, and reads back the lines and boxes it shows. OpenWindow puts process-wide overrides in
// place, so each opening has to be matched by RestoreSystemSettings, which WindowTest::cleanup
// calls. GoWith joins the input helpers into one full command, run inside CloseBoxesDuring so that
// a modal box cannot block the test. The expected values come from the window definition's JSON,
// the shared case tables and the core's own error wording.
QString CommaLocale() {
  return QStringLiteral("de_DE.UTF-8");
}
QString PeriodLocale() {
  return QStringLiteral("en_US.UTF-8");
}
QString ArabicLocale() {
  return QStringLiteral("ar_EG.UTF-8");
}
QString ArabicSeparatorLocale() {
  return QStringLiteral("ps_AF.UTF-8");
}

std::unique_ptr<TForm1> OpenWindow(const QString& locale) {
  // Both overrides are set before StartMainWindow, so that the start itself already runs under
  // them.
  OverrideSystemLocale(locale.toStdString());
  OverrideStartupShow(StartupShow::kNormal);
  auto form = StartMainWindow();
  // Returning null destroys the form but leaves the overrides in place; undoing them is left to
  // RestoreSystemSettings.
  if (!QTest::qWaitForWindowActive(form.get())) return nullptr;
  return form;
}

void RestoreSystemSettings() {
  OverrideSystemLocale(std::nullopt);
  OverrideStartupShow(std::nullopt);
}

// Qt Test calls this slot after each test function, and after each row of a data-driven one, even
// when it failed. The window goes first, so that it does not outlive the settings it was started
// with.
void WindowTest::cleanup() {
  form_.reset();
  RestoreSystemSettings();
}

void WindowTest::Open(const QString& locale) {
  form_ = OpenWindow(locale);
  QVERIFY(form_ != nullptr);
}

QJsonObject CaseTable(const QString& file_name) {
  QFile file(QStringLiteral(MADVIK_TEST_CASES_DIR "/") + file_name);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(file.fileName()));
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  // False both for text that does not parse, which gives a null document, and for a top-level
  // array.
  if (!document.isObject()) {
    qFatal("%s: %s", qPrintable(file.fileName()), qPrintable(error.errorString()));
  }
  return document.object();
}

QStringList StringsOf(const QJsonValue& array) {
  QStringList strings;
  for (const QJsonValue& entry : array.toArray()) {
    strings.append(entry.isNull() ? QString() : entry.toString());
  }
  return strings;
}

QString NotANumberBoxText(const QString& text) {
  // Built from the core's own exception and wording function, so that a test compares the window
  // with the core and not with a copied sentence.
  return QString::fromStdString(madvik::ErrorBoxText(madvik::EConvertError(text.toStdString())));
}

QString NotANumberBoxTextEnding() {
  // With an empty text nothing typed can hold a U+2069 of its own, so the first one found is the
  // closing isolate.
  const QString box_text = NotANumberBoxText("");
  return box_text.mid(box_text.indexOf(QChar(0x2069)));
}

namespace {

QJsonObject DefinitionSummary() {
  QFile definition(QStringLiteral(MADVIK_WINDOW_DEFINITION_JSON));
  if (!definition.open(QIODevice::ReadOnly)) qFatal("%s", qPrintable(definition.fileName()));
  return QJsonDocument::fromJson(definition.readAll()).object();
}

}  // namespace

QJsonArray DefinedControls() {
  return DefinitionSummary().value("controls").toArray();
}

QJsonArray DefinedMenu() {
  return DefinitionSummary().value("menu").toArray();
}

QList<DefinedOptionGroup> DefinedOptionGroups() {
  const QJsonArray controls = DefinedControls();
  QList<DefinedOptionGroup> groups;
  for (const QJsonValue& control : controls) {
    // The role is compared as a string: a JSON boolean true would read as an empty string here and
    // not match.
    if (control["roles"]["optionGroup"].toString() == "true") {
      groups.append({control["name"].toString(), {}});
    }
  }
  // A second pass, once all groups are known, so that an option listed ahead of its panel still
  // finds its group.
  for (const QJsonValue& control : controls) {
    if (control["roles"]["option"].toString().isEmpty()) continue;
    for (DefinedOptionGroup& group : groups) {
      if (group.panel == control["parent"].toString())
        group.options.append(control["name"].toString());
    }
  }
  return groups;
}

QStringList OptionAtPlaceOfEachGroup(const QList<int>& places) {
  const QList<DefinedOptionGroup> groups = DefinedOptionGroups();
  if (groups.size() != places.size())
    qFatal("%lld places for %lld option groups", static_cast<long long>(places.size()),
           static_cast<long long>(groups.size()));
  QStringList options;
  for (qsizetype group = 0; group < groups.size(); ++group) {
    const QStringList& in_group = groups[group].options;
    const int place = places[group];
    // A negative place counts from the end: in a group of three, -1 gives 3 - 1 = 2, the last
    // option.
    options.append(in_group.at(place < 0 ? in_group.size() + place : place));
  }
  return options;
}

QStringList TabStopsFromGo() {
  return {"Edit2", "Button2",      "Button3",      "Edit1",        "Edit3",  "Edit4",
          "Edit5", "RadioButton1", "RadioButton4", "RadioButton7", "Button1"};
}

QStringList ResultLines(const TForm1& form) {
  QStringList lines;
  for (const QLabel* label : form.ResultLabels()) lines.append(label->text());
  return lines;
}

QStringList EmptyResultLines() {
  return QStringList(madvik::kResultLineCount, QString());
}

QStringList FirstLinesOnly(const QStringList& lines, qsizetype count) {
  // The result keeps the length of the given list: of five lines with a count of 2, two stay and
  // three empty ones follow. A count beyond the list keeps it whole.
  QStringList kept = lines.mid(0, count);
  while (kept.size() < lines.size()) kept.append(QString());
  return kept;
}

void TypeInto(QLineEdit* field, const QString& text) {
  QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(std::max(field->width() / 2, 0), 10));
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  // The first typed character replaces the selection; an empty text has none, so a key press must
  // delete the old content.
  if (text.isEmpty()) {
    QTest::keyClick(field, Qt::Key_Backspace);
    return;
  }
  for (const QChar character : text) {
    if (character.unicode() < 0x80) {
      QTest::keyClick(field, character.toLatin1());
    } else {
      // A character from another script arrives with no key of the Latin keyboard.
      QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
  }
}

void PasteInto(QLineEdit* field, const QString& text) {
  QApplication::clipboard()->setText(text);
  QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(std::max(field->width() / 2, 0), 10));
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

void ChooseMenuItem(TForm1& form, QMenu* menu, QAction* item) {
  // A drop-down is opened through its own menu action, the entry that stands for it on the bar.
  QAction* const on_bar = menu != nullptr ? menu->menuAction() : item;
  QTest::mouseClick(form.MainMenu1, Qt::LeftButton, {},
                    form.MainMenu1->actionGeometry(on_bar).center());
  if (menu == nullptr) return;
  // The item is clicked only once the menu is on screen; if it does not appear in time, nothing is
  // chosen.
  if (!QTest::qWaitFor([menu] { return menu->isVisible(); })) return;
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

void Choose(QRadioButton* option) {
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(7, option->height() / 2));
}

QList<ShownBox> CloseBoxesDuring(const std::function<void()>& action, Qt::Key close_key) {
  QList<ShownBox> shown;
  QTimer watcher;
  watcher.setInterval(5);
  // A modal box runs an event loop of its own inside the action, and the timer keeps firing there.
  // That is how a box is closed while the action is still waiting for it.
  QObject::connect(&watcher, &QTimer::timeout, &watcher, [&shown, close_key] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // A box that is not yet visible is left for a later tick.
    if (box == nullptr || !box->isVisible()) return;
    // Recorded before the key press, since the box may be gone once it closes. Boxes shown one
    // after another are added in that order.
    shown.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                  box->frameGeometry()});
    QTest::keyClick(box, close_key);
  });
  watcher.start();
  action();
  watcher.stop();
  return shown;
}

QList<ShownBox> GoWith(TForm1& form, const QString& wrist, const QString& weight,
                       const QStringList& options) {
  TypeInto(form.Edit2, wrist);
  TypeInto(form.Edit1, weight);
  for (const QString& option : options) Choose(form.findChild<QRadioButton*>(option));
  // Only the click on Go is watched, so typing and choosing happen before any box is caught.
  return CloseBoxesDuring([&form] { QTest::mouseClick(form.Button1, Qt::LeftButton); });
}

}  // namespace madvik::window::testing
