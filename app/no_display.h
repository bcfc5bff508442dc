// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// Qt ends a program that can open no display with abort(), a core dump and a screenful of
// advice about reinstalling. Someone who started the calculator from a console or over ssh is
// better served by one line that says what is missing and how to run it after all:
//   madvik: cannot open a display; run it in a desktop session, or without one as: xvfb-run madvik
// and exit code 1.
//
// Qt decides which platform to open (-platform, QT_QPA_PLATFORM, then DISPLAY or
// WAYLAND_DISPLAY) and whether it can; the guard only watches while it tries:
//   madvik::app::NoDisplayGuard guard;
//   QApplication application(argc, argv);
//   guard.Release();
// What Qt says meanwhile is held back and passed on once a display is open, and dropped when
// none could be, so the line above is all that appears. A platform that is not installed at all
// (a mistyped -platform, QT_QPA_PLATFORM=wayland without Qt's Wayland plugin) is no display
// problem, and its line says so instead:
//   madvik: Qt has no platform plugin named 'wayland' (asked for by -platform or QT_QPA_PLATFORM)

namespace madvik::app {

class NoDisplayGuard {
 public:
  NoDisplayGuard();
  ~NoDisplayGuard();
  NoDisplayGuard(const NoDisplayGuard&) = delete;
  NoDisplayGuard& operator=(const NoDisplayGuard&) = delete;

  // The display is open: passes on the messages held back and stops watching.
  void Release();

 private:
  bool watching_ = true;
};

}  // namespace madvik::app
