// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// How the window first appears: at its designed place and outer size, moved and cut to the
// available area of a screen too small for it (the window then scrolls), and maximised or
// minimised when whoever started the program asked for that.
//
// The request is the X toolkit's -iconic argument, which asks for a start minimised; there is no
// common way to ask for a maximised start on the desktops the window runs on. (The Win32 window
// reads the show command of its process start-up information, windows/start.h.)

#include <QRect>
#include <optional>

#include "form_rules.h"

class QWidget;

namespace madvik::window {

StartupShow RequestedStartupShow();

// Puts another request in place of the platform's until called with nullopt (tests).
void OverrideStartupShow(std::optional<StartupShow> show);

// Shows the window with its outer frame at designed_frame (moved onto a screen too small for
// it, and no larger than its available area), then applies the start-up request.
void ShowAtStart(QWidget& window, const QRect& designed_frame);

}  // namespace madvik::window
