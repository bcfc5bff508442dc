// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The calculator started exactly as its entry point starts it, reporting its first frame.

#include <QApplication>

#include "first_frame.h"
#include "start.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const auto form = madvik::window::StartMainWindow();
  // The first frame is painted from the event loop, so watching for it from here misses none.
  ReportFirstFrameAndQuit(*form);
  return application.exec();
}
