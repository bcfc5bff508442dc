// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// What the window tests share: opening the window as the program does, typing and choosing
// through real events, and catching the error boxes a command shows.

#include <QLocale>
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

QLocale CommaLocale();
QLocale PeriodLocale();

// A fresh window started the way the program starts it, with the given regional settings,
// shown and active; Form1 points at it.
std::unique_ptr<TForm1> OpenWindow(const QLocale& locale);

// Undoes what OpenWindow put in place of the system's settings.
void RestoreSystemSettings();

// The twelve result lines, the eight proportions first, top to bottom.
QStringList ResultLines(const TForm1& form);

// Clicks into the field, selects everything and types the text (an empty text deletes).
void TypeInto(QLineEdit* field, const QString& text);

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

// Runs the action and closes every modal box it opens by pressing close_key, as a user would;
// returns what the boxes showed. An action that shows nothing returns an empty list.
QList<ShownBox> CloseBoxesDuring(const std::function<void()>& action,
                                 Qt::Key close_key = Qt::Key_Return);

}  // namespace madvik::window::testing
