// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The program's typical run, start to exit, without anyone at the keyboard: starts the window
// exactly as the program's main does, types 17 and 80, checks "Active", "Normally" and "Dump",
// presses Go, checks that the lines were computed and no error box came up, and presses Exit.
// check_nothing_written.sh runs it with a read-only, empty home to see that nothing is written.
// Exits with 0 only when the run went through and the window closed by Exit.

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "application.h"
#include "madvik.h"
#include "startup_show.h"

namespace {

bool run_went_through = false;

void Report(const QString& problem) {
  std::fprintf(stderr, "typical run: %s\n", qPrintable(problem));
}

// An error box would wait for a click forever; note it and close it, so the run fails quickly.
void CloseAnyErrorBox() {
  if (QWidget* box = QApplication::activeModalWidget()) {
    const auto* message_box = qobject_cast<QMessageBox*>(box);
    Report("an error box came up: " + (message_box ? message_box->text() : box->windowTitle()));
    run_went_through = false;
    box->close();
  }
}

void TypeInto(QLineEdit* field, const QString& text) {
  QTest::mouseClick(field, Qt::LeftButton);
  QTest::keyClicks(field, text);
}

// A click on the round box, at the left end of the option.
void Choose(QRadioButton* option) {
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

QString Lines(std::initializer_list<const QLabel*> labels) {
  QString lines;
  for (const QLabel* label : labels) lines += label->text() + '\n';
  return lines;
}

bool Contains(const QString& lines, const QString& number) {
  if (lines.contains(number)) return true;
  Report("no line shows " + number + " in:\n" + lines);
  return false;
}

void RunTypicalSession(TForm1& form) {
  TypeInto(form.Edit2, "17");
  TypeInto(form.Edit1, "80");
  Choose(form.RadioButton2);  // Active
  Choose(form.RadioButton5);  // Normally
  Choose(form.RadioButton8);  // Dump
  run_went_through = true;
  QTest::mouseClick(form.Button1, Qt::LeftButton);

  const QString proportions = Lines({form.Label4, form.label3, form.Label14, form.Label15,
                                     form.Label16, form.Label17, form.Label18, form.Label19});
  const QString energy = Lines({form.Label6, form.Label8, form.Label9, form.Label10});
  // The chest girth, the daily calories and the goal calories of this run.
  const QString chest = "110" + QString::fromUtf8(form.CurrentDecimalSeparator().Utf8()) + "5";
  run_went_through = run_went_through && Contains(proportions, chest) && Contains(energy, "3022") &&
                     Contains(energy, "2525");
  QTest::mouseClick(form.Button3, Qt::LeftButton);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  madvik::window::InitializeApplication();
  TForm1 form;
  madvik::window::ShowAtStart(form, TForm1::DesignedFrame());

  QTimer error_box_watch;
  QObject::connect(&error_box_watch, &QTimer::timeout, &form, CloseAnyErrorBox);
  error_box_watch.start(50);
  QTimer::singleShot(0, &form, [&form] { RunTypicalSession(form); });
  application.exec();

  if (form.isVisible()) Report("the window is still open after Exit");
  return run_went_through && !form.isVisible() ? 0 : 1;
}
