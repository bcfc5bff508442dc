// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// Reports when a window's first frame has been drawn, then ends the program. The start-up
// benchmark runs each probe as a child process and reads the moment from its standard output.

#include <QObject>

class QWidget;

// Watches the window for its first paint; once the event loop has flushed that frame, writes
// CLOCK_MONOTONIC in nanoseconds on a line of its own and quits the application.
void ReportFirstFrameAndQuit(QWidget& window);
