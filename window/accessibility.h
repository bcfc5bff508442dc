// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// What screen readers are told beyond what Qt tells them by itself: the banner is a link that
// can be pressed, a panel holding a group of options is a group named by its heading, and the
// outcome of a run is spoken where the user stands.

class QString;
class QWidget;

namespace madvik::window {

// Puts the window's own accessible interfaces in place; later calls change nothing. To be called
// before the first control is created, so that no screen reader meets one in its plain form.
void InstallAccessibleInterfaces();

// Tells a screen reader what a run wrote (the core's GoAnnouncement) without the user moving to
// the panels or the focus leaving its place. Qt has no announcement of its own; the text goes to a
// notification of the window that shows for a moment's notice, which Orca speaks as it shows,
// wherever the focus is. Every call with a text is spoken, the same text twice in a row too; an
// empty text says nothing. Called while the window is not active (an error box just closed),
// the notice waits until it is active again. The notice has no face: the window looks as it did.
void AnnounceOutcome(QWidget* window, const QString& text);

}  // namespace madvik::window
