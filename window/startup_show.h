// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// How the window first appears: at its designed place and outer size, and maximised or
// minimised when whoever started the program asked for that.
//
// On Windows the request is the show command of the process start-up information (a shortcut
// set to "Maximized" or "Minimized"). Elsewhere the nearest convention is the X toolkit's
// -iconic argument, which asks for a start minimised; there is no common way to ask for a
// maximised start there.

#include <QRect>
#include <optional>

class QWidget;

namespace madvik::window {

enum class StartupShow { kNormal, kMaximized, kMinimized };

StartupShow RequestedStartupShow();

// Puts another request in place of the platform's until called with nullopt (tests).
void OverrideStartupShow(std::optional<StartupShow> show);

// Where the outer frame opens: at its designed place where that lies inside the screen's
// available area; else moved, never resized, just far enough to lie inside, and where the frame
// is larger than the area its top-left corner stays inside.
//   designed 373,29 615x373 on 1920x1080 -> 373,29     on 800x600 -> 185,29
//   on 853x533 (1280x800 at 150 %)        -> 238,29     on 640x300 -> 25,0 (left, top first)
QRect FramePlaceOnScreen(const QRect& designed_frame, const QRect& available_area);

// Shows the window with its outer frame at designed_frame (moved onto a screen too small for
// it), then applies the start-up request.
void ShowAtStart(QWidget& window, const QRect& designed_frame);

}  // namespace madvik::window
