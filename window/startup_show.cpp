// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "startup_show.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "form_layout.h"

namespace madvik::window {
namespace {

std::optional<StartupShow>& ShowOverride() {
  static std::optional<StartupShow> show;
  return show;
}

StartupShow PlatformStartupShow() {
  if (QCoreApplication::arguments().contains(QStringLiteral("-iconic"))) {
    return StartupShow::kMinimized;
  }
  return StartupShow::kNormal;
}

// The designed size is that of the outer frame, cut to a screen too small for it; Qt sizes the
// client area, so take off the frame the platform will draw. Where the frame is not known before
// the window is mapped, the client area gets the whole size and the window comes out a little
// larger.
void PlaceOuterFrame(QWidget& window, const QRect& designed_frame) {
  const QScreen* screen = QGuiApplication::screenAt(designed_frame.topLeft());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  const QRect place =
      screen != nullptr ? ToQRect(madvik::FramePlaceOnScreen(
                              ToFormRect(designed_frame), ToFormRect(screen->availableGeometry())))
                        : designed_frame;
  const QWindow* native = window.windowHandle();
  const QMargins frame = native != nullptr ? native->frameMargins() : QMargins();
  window.resize(place.width() - frame.left() - frame.right(),
                place.height() - frame.top() - frame.bottom());
  window.move(place.topLeft());
}

}  // namespace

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
