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

// Shows the window with its outer frame at designed_frame, then applies the start-up request.
void ShowAtStart(QWidget& window, const QRect& designed_frame);

}  // namespace madvik::window
