// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// What the window tells screen readers after Go, so that a user who cannot see the panels hears
// the lines without moving to them. Windows 10 from 1709 on takes a UI Automation notification
// (UiaRaiseNotificationEvent, found in uiautomationcore.dll at run time, as older systems and
// Wine lack it); elsewhere the text becomes the name of a live control of the window, announced
// by a name change and a live region change, which older screen readers read. Tests put a
// recorder in the readers' place.

#include <windows.h>

#include <functional>
#include <string>

namespace madvik::windows {

enum class AnnouncementRoute { kUiaNotification, kLiveControl };

struct Announcement {
  HWND window;        // the main window the text is about
  HWND live_control;  // whose name carries the text where no notification can be raised
  std::wstring text;
};

using Announcer = std::function<void(const Announcement&)>;

// How announcements reach screen readers on this system.
AnnouncementRoute AvailableAnnouncementRoute();

// Tells the screen readers (or the announcer put in their place) the text; an empty text is
// not told.
void AnnounceToScreenReaders(const Announcement& announcement);

// Puts another announcer in the screen readers' place until called with an empty one.
void ReplaceAnnouncer(Announcer announcer);

}  // namespace madvik::windows
