// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The program's typical run, start to exit, without anyone at the keyboard: starts the window
// exactly as the program's main does, types 17 and 80, checks "Active", "Normally" and "Dump",
// presses Go, checks that the lines were computed and no error box came up, and presses Exit.
// check_nothing_written.sh runs it with a read-only, empty home to see that nothing is written.
// Exits with 0 only when the run went through and the window closed by Exit.

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "start.h"
#include "window_test_support.h"

using namespace madvik::window::testing;

namespace {

void Report(const QString& problem) {
  std::fprintf(stderr, "typical run: %s\n", qPrintable(problem));
}

bool Contains(const QStringList& lines, const QString& number) {
  if (lines.join('\n').contains(number)) return true;
  Report("no line shows " + number + " in:\n" + lines.join('\n'));
  return false;
}

// True when every step went through; the window is closed by Exit either way.
bool RunTypicalSession(TForm1& form) {
  // Active, Normally and Dump.
  const QList<ShownBox> boxes =
      GoWith(form, "17", "80", {"RadioButton2", "RadioButton5", "RadioButton8"});
  for (const ShownBox& box : boxes) Report("an error box came up: " + box.text);

  const QStringList lines = ResultLines(form);
  const QStringList proportions = lines.mid(0, kProportionLines);
  const QStringList energy = lines.mid(kProportionLines);
  // The chest girth, the daily calories and the goal calories of this run.
  const QString chest = "110" + QString::fromUtf8(form.CurrentDecimalSeparator().Utf8()) + "5";
  const bool computed =
      Contains(proportions, chest) && Contains(energy, "3022") && Contains(energy, "2525");
  QTest::mouseClick(form.Button3, Qt::LeftButton);
  return boxes.isEmpty() && computed;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const auto form = madvik::window::StartMainWindow();

  bool run_went_through = false;
  QTimer::singleShot(0, form.get(),
                     [&form, &run_went_through] { run_went_through = RunTypicalSession(*form); });
  application.exec();

  if (form->isVisible()) Report("the window is still open after Exit");
  return run_went_through && !form->isVisible() ? 0 : 1;
}
