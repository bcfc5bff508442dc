// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// How the window first appears: at its designed place and outer size, moved and cut to the
// available area of a screen too small for it (the window then scrolls), and maximised or
// minimised when whoever started the program asked for that.
//
// On Windows the request is the show command of the process start-up information (a shortcut
// set to "Maximized" or "Minimized"). Elsewhere the nearest convention is the X toolkit's
// -iconic argument, which asks for a start minimised; there is no common way to ask for a
// maximised start there.

#include <QRect>
#include <optional>

#include "form_rules.h"

class QWidget;

namespace madvik::window {

using StartupShow = madvik::StartupShow;

StartupShow RequestedStartupShow();

// Puts another request in place of the platform's until called with nullopt (tests).
void OverrideStartupShow(std::optional<StartupShow> show);

// Where the outer frame opens and how large it is on a screen too small for it
// (madvik::FramePlaceOnScreen).
QRect FramePlaceOnScreen(const QRect& designed_frame, const QRect& available_area);

// Shows the window with its outer frame at designed_frame (moved onto a screen too small for
// it, and no larger than its available area), then applies the start-up request.
void ShowAtStart(QWidget& window, const QRect& designed_frame);

}  // namespace madvik::window
