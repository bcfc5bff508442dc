// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// What the program keeps for the application as a whole: its title, and the top-level error
// handler that shows a failed handler's error in a message box and lets the program go on.

#include <QString>
#include <functional>

class QFont;

namespace madvik::window {

// The title shown on error boxes, from the executable's path (madvik::ApplicationTitleFromPath,
// with the slash alone separating folders): the text crosses to the core and back as UTF-8.
//   "/usr/bin/CALC.EXE" -> "Calc"      "/opt/my.calc.exe" -> "my"
QString ApplicationTitleFromPath(const QString& executable_path);

// Sets the application title from the running executable and the program's icon.
void InitializeApplication();

void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

// The message as it fits on one line of at most max_width pixels: whole when it fits, else with
// its middle replaced by an ellipsis, so the start of a quoted text and the closing words stay.
// A text the core has shortened already (ShortenedBoxText, box_text.h) still shows one ellipsis.
// The error box passes the core's shortened text through this, so the rule all front ends share
// comes first and the pixels only trim what is still too wide for a line.
QString FitMessageToWidth(const QString& message, const QFont& font, int max_width);

// Shows the finished text of an error box (the core's ErrorBoxText, go.h) in the modal error box:
// stop icon, one OK button, the application title as caption. Returns when the user has closed
// it.
void ShowErrorBox(const QString& box_text);

// Runs one event handler. Qt must not see an exception unwind through its event dispatch, so
// every signal and event enters the program's handlers here: an error ends the handler, goes to
// the error box, and the program goes on with the next event. Go reports its own errors in its
// result; this is the door for every other one.
void RunEventHandler(const std::function<void()>& handler);

}  // namespace madvik::window
