// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The yardstick: the least a Qt Widgets program shows, a main window with one label.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "first_frame.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setCentralWidget(new QLabel(QStringLiteral("Madvik"), &window));
  window.setGeometry(373, 29, 615, 373);
  ReportFirstFrameAndQuit(window);
  window.show();
  return application.exec();
}
