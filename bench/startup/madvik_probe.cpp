// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The calculator started exactly as its entry point starts it, reporting its first frame.

#include <QApplication>

#include "application.h"
#include "first_frame.h"
#include "madvik.h"
#include "startup_show.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  madvik::window::InitializeApplication();
  TForm1 form;
  ReportFirstFrameAndQuit(form);
  madvik::window::ShowAtStart(form, TForm1::DesignedFrame());
  return application.exec();
}
