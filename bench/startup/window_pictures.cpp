// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Pictures of the window in the states a user sees most, for comparing two builds pixel by
// pixel: a change that only makes the start faster must leave every one of them as it was.
//
//   madvik_window_pictures <folder>
//
// Writes first_frame.png (the window as it opens), after_go.png (a wrist of 17 and a weight of
// 80, Active, Normally and Dump chosen, Go pressed), menu_open.png (the first menu dropped
// down), narrowed.png (the window made narrower and lower than its controls) and
// overflowing.png (narrower than its menus, the menu bar's overflow button shown). Each is the
// whole screen on an X display (xvfb-run), so the open menu is in it too; offscreen each is the
// window's own picture, and menu_open_1.png the menu's.

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "start.h"

namespace {

void Settle() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::processEvents();
    QTest::qWait(40);
  }
}

// Offscreen there is no screen to grab, only what each window drew: the window and, while it
// is open, the menu, each picture of its own.
bool Save(const QDir& folder, const QString& name, const QList<QWidget*>& windows) {
  Settle();
  QList<QPixmap> pictures;
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
    for (QWidget* window : windows) pictures.append(window->grab());
  } else {
    pictures.append(QGuiApplication::primaryScreen()->grabWindow(0));
  }
  bool saved = true;
  for (qsizetype i = 0; i < pictures.size(); ++i) {
    const QString suffix = i == 0 ? QString() : QStringLiteral("_%1").arg(i);
    const QString path = folder.filePath(name + suffix + QStringLiteral(".png"));
    if (pictures[i].isNull() || !pictures[i].save(path)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      saved = false;
    }
  }
  return saved;
}

void Type(QLineEdit* field, const QString& text) {
  field->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(field, text);
}

void Choose(QRadioButton* option) {
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  const auto form = madvik::window::StartMainWindow();
  if (!QTest::qWaitForWindowExposed(form.get())) {
    std::fprintf(stderr, "the window did not come up\n");
    return 1;
  }
  bool written = Save(folder, QStringLiteral("first_frame"), {form.get()});

  Type(form->FieldWithRole("wrist"), QStringLiteral("17"));
  Type(form->FieldWithRole("weight"), QStringLiteral("80"));
  Choose(form->RadioButton2);
  Choose(form->RadioButton5);
  Choose(form->RadioButton8);
  form->Button1->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form->Button1, Qt::Key_Space);
  written = Save(folder, QStringLiteral("after_go"), {form.get()}) && written;

  // The menu is closed from the event loop, as a user would close it.
  QTimer::singleShot(400, form->N1, [&] {
    written = Save(folder, QStringLiteral("menu_open"), {form.get(), form->N1}) && written;
    form->N1->close();
  });
  form->MainMenu1->setActiveAction(form->N1->menuAction());
  Settle();
  QTest::qWait(800);

  form->resize(form->width() * 2 / 3, form->height() * 2 / 3);
  written = Save(folder, QStringLiteral("narrowed"), {form.get()}) && written;

  // Narrower than the menus, where the menu bar shows its button for the ones that do not fit.
  form->resize(110, form->height());
  written = Save(folder, QStringLiteral("overflowing"), {form.get()}) && written;
  return written ? 0 : 1;
}
