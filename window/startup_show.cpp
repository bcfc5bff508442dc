// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "startup_show.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace madvik::window {
namespace {

std::optional<StartupShow>& ShowOverride() {
  static std::optional<StartupShow> show;
  return show;
}

StartupShow PlatformStartupShow() {
#ifdef Q_OS_WIN
  STARTUPINFOW info{};
  info.cb = sizeof(info);
  GetStartupInfoW(&info);
  if ((info.dwFlags & STARTF_USESHOWWINDOW) == 0) return StartupShow::kNormal;
  // Only these two requests are honoured; any other show command opens the window normally.
  if (info.wShowWindow == SW_SHOWMAXIMIZED) return StartupShow::kMaximized;
  if (info.wShowWindow == SW_SHOWMINNOACTIVE) return StartupShow::kMinimized;
  return StartupShow::kNormal;
#else
  if (QCoreApplication::arguments().contains(QStringLiteral("-iconic"))) {
    return StartupShow::kMinimized;
  }
  return StartupShow::kNormal;
#endif
}

// The designed size is that of the outer frame; Qt sizes the client area, so take off the
// frame the platform will draw. Where the frame is not known before the window is mapped, the
// client area gets the whole size and the window comes out a little larger.
void PlaceOuterFrame(QWidget& window, const QRect& designed_frame) {
  const QWindow* native = window.windowHandle();
  const QMargins frame = native != nullptr ? native->frameMargins() : QMargins();
  window.resize(designed_frame.width() - frame.left() - frame.right(),
                designed_frame.height() - frame.top() - frame.bottom());
  const QScreen* screen = QGuiApplication::screenAt(designed_frame.topLeft());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  const QRect place = screen != nullptr
                          ? FramePlaceOnScreen(designed_frame, screen->availableGeometry())
                          : designed_frame;
  window.move(place.topLeft());
}

// The start of the frame along one axis: moved back just far enough for its end to lie inside
// the area, but never before the area's start.
int StartInside(int start, int length, int area_start, int area_length) {
  const int latest = area_start + area_length - length;
  return std::max(area_start, std::min(start, latest));
}

}  // namespace

QRect FramePlaceOnScreen(const QRect& designed_frame, const QRect& available_area) {
  if (available_area.contains(designed_frame)) return designed_frame;
  const int left = StartInside(designed_frame.left(), designed_frame.width(), available_area.left(),
                               available_area.width());
  const int top = StartInside(designed_frame.top(), designed_frame.height(), available_area.top(),
                              available_area.height());
  return QRect(QPoint(left, top), designed_frame.size());
}

StartupShow RequestedStartupShow() {
  return ShowOverride().value_or(PlatformStartupShow());
}

void OverrideStartupShow(std::optional<StartupShow> show) {
  ShowOverride() = show;
}

void ShowAtStart(QWidget& window, const QRect& designed_frame) {
  const StartupShow request = RequestedStartupShow();
  // Creating the native window first tells the frame's size. Not for a start as an icon: an X
  // window has to say that before it exists.
  if (request != StartupShow::kMinimized) window.winId();
  PlaceOuterFrame(window, designed_frame);
  switch (request) {
    case StartupShow::kMaximized:
      window.showMaximized();
      break;
    case StartupShow::kMinimized:
      window.showMinimized();
      break;
    case StartupShow::kNormal:
      window.show();
      window.activateWindow();
      break;
  }
}

}  // namespace madvik::window
