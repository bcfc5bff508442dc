// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// What the window tests share: opening the window as the program does, typing and choosing
// through real events, and catching the error boxes a command shows.

#include <QJsonArray>
#include <QJsonObject>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

#include "madvik.h"

namespace madvik::window::testing {

// Writes down every address the window hands to the desktop.
class ShellRecorder : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;

 public slots:
  void open(const QUrl& url) { opened.append(url); }
};

// The numbers of result lines as the lists of their texts count them.
inline constexpr qsizetype kProportionLines = qsizetype{madvik::kProportionLineCount};
inline constexpr qsizetype kResultLines = qsizetype{madvik::kResultLineCount};

// Locales by the names the C library knows them by, as LC_ALL would hold them. The tests run
// with LOCPATH pointing at the ones the build compiles (tests/locales).
QString CommaLocale();            // de_DE
QString PeriodLocale();           // en_US
QString ArabicLocale();           // ar_EG: read right to left, and its decimal point is the period
QString ArabicSeparatorLocale();  // ps_AF: its decimal point is U+066B, the Arabic separator

// The base of a test whose functions each work on a window of their own: Open starts it, and
// after every test function it is closed and the system's settings are restored.
class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();

 protected:
  // Starts form_ as OpenWindow does; the test function fails when the window does not come up.
  void Open(const QString& locale);

  std::unique_ptr<TForm1> form_;
};

// A fresh window started the way the program starts it, with the given regional settings and
// as a normal start, shown and active; Form1 points at it.
std::unique_ptr<TForm1> OpenWindow(const QString& locale);

// Undoes what OpenWindow put in place of the system's settings.
void RestoreSystemSettings();

// A table of cases that the window's and the page's tests share (tests/cases/<file_name>); the
// test program stops when it cannot be read.
QJsonObject CaseTable(const QString& file_name);

// The strings of a JSON array; a null entry becomes a null QString.
QStringList StringsOf(const QJsonValue& array);

// The box text for a field text that is not a number, as the core words it: the text quoted
// between U+2068 FIRST STRONG ISOLATE and U+2069 POP DIRECTIONAL ISOLATE, the closing period
// added.
QString NotANumberBoxText(const QString& text);

// What follows the typed text in that box text: the closing isolate, and the sentence.
QString NotANumberBoxTextEnding();

// The window definition's controls (with class, parent, place, size, text and roles) and its
// menu bar's entries, as its one reader (tools/ui_definition.py) hands them to the tests.
QJsonArray DefinedControls();
QJsonArray DefinedMenu();

// A panel the definition marks as an option group, with its options in the definition's order.
struct DefinedOptionGroup {
  QString panel;
  QStringList options;
};

// Every option group of the definition, in its order, so that an option added to a group reaches
// the tests that go through all of them without a line of theirs changing.
QList<DefinedOptionGroup> DefinedOptionGroups();

// The option at the given place of each group, the first at 0, the last at -1.
QStringList OptionAtPlaceOfEachGroup(const QList<int>& places);

// The tab stops of a fresh window in the order Tab reaches them from the Go button, which has
// the focus at the start: each option group by its first option, Go itself last.
QStringList TabStopsFromGo();

// The texts of the result lines, the proportions first, top to bottom.
QStringList ResultLines(const TForm1& form);

// Every result line empty, as at the start and after Clear.
QStringList EmptyResultLines();

// The first count of the given lines, the others empty: what a command that stopped after
// writing count lines leaves in a window that showed nothing before.
QStringList FirstLinesOnly(const QStringList& lines, qsizetype count);

// Clicks into the field, selects everything and types the text (an empty text deletes).
void TypeInto(QLineEdit* field, const QString& text);

// Clicks into the field, selects everything and pastes the text through the clipboard.
void PasteInto(QLineEdit* field, const QString& text);

// Opens the drop-down menu on the menu bar with the mouse and clicks its item; with no
// drop-down, clicks the item on the bar itself.
void ChooseMenuItem(TForm1& form, QMenu* menu, QAction* item);

// Checks an option with a mouse click on its round box.
void Choose(QRadioButton* option);

struct ShownBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QRect frame;
};

// Types the wrist and the weight, checks the options named and clicks Go, closing every box Go
// shows with Return; returns what the boxes showed.
QList<ShownBox> GoWith(TForm1& form, const QString& wrist, const QString& weight,
                       const QStringList& options);

// Runs the action and closes every modal box it opens by pressing close_key, as a user would;
// returns what the boxes showed. An action that shows nothing returns an empty list.
QList<ShownBox> CloseBoxesDuring(const std::function<void()>& action,
                                 Qt::Key close_key = Qt::Key_Return);

}  // namespace madvik::window::testing
