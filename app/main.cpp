// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The calculator's entry point: one application, one window, the event loop until it closes.

#include <QApplication>

#include "application.h"
#include "madvik.h"
#include "startup_show.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral(MADVIK_APP_ID));
  madvik::window::InitializeApplication();
  TForm1 form;
  madvik::window::ShowAtStart(form, TForm1::DesignedFrame());
  application.exec();
  return 0;
}
