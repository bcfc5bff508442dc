// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The calculator's entry point: one application, one window, the event loop until it closes.

#include <QApplication>
#include <span>

#include "command_line.h"
#include "madvik_build_settings.h"
#include "no_display.h"
#include "start.h"

int main(int argc, char* argv[]) {
  // --help, --version and mistakes are answered before Qt looks for a display.
  const std::span<const char* const> arguments(argv, static_cast<std::size_t>(argc));
  if (const auto answer = madvik::app::AnswerCommandLine(arguments.subspan(argc > 0 ? 1 : 0))) {
    return madvik::app::DeliverAnswer(*answer);
  }
  madvik::app::NoDisplayGuard no_display_guard;
  QApplication application(argc, argv);
  no_display_guard.Release();
  QGuiApplication::setDesktopFileName(QStringLiteral(MADVIK_APP_ID));
  const auto form = madvik::window::StartMainWindow();
  application.exec();
  return 0;
}
