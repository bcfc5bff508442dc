// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "screen_reader.h"

// clang-format off
#include <oleacc.h>
#include <oleauto.h>
#include <uiautomationcore.h>
// clang-format on

#include <utility>

namespace madvik::windows {
namespace {

// The values of uiautomationclient.h's NotificationKind and NotificationProcessing, which
// MinGW's headers do not carry: a finished action, of which only the newest is worth hearing.
constexpr int kNotificationActionCompleted = 2;
constexpr int kNotificationMostRecent = 3;
constexpr wchar_t kActivity[] = L"Madvik.Go";

using RaiseNotification = HRESULT(WINAPI*)(IRawElementProviderSimple*, int, int, BSTR, BSTR);
using HostProvider = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);

struct UiaFunctions {
  RaiseNotification raise = nullptr;
  HostProvider host = nullptr;
};

const UiaFunctions& Uia() {
  static const UiaFunctions functions = [] {
    UiaFunctions found;
    HMODULE library =
        LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (library == nullptr) return found;
    found.raise = reinterpret_cast<RaiseNotification>(
        reinterpret_cast<void*>(GetProcAddress(library, "UiaRaiseNotificationEvent")));
    found.host = reinterpret_cast<HostProvider>(
        reinterpret_cast<void*>(GetProcAddress(library, "UiaHostProviderFromHwnd")));
    return found;
  }();
  return functions;
}

bool RaiseUiaNotification(const Announcement& announcement) {
  const UiaFunctions& uia = Uia();
  IRawElementProviderSimple* provider = nullptr;
  if (FAILED(uia.host(announcement.window, &provider)) || provider == nullptr) return false;
  BSTR text =
      SysAllocStringLen(announcement.text.data(), static_cast<UINT>(announcement.text.size()));
  BSTR activity = SysAllocString(kActivity);
  const HRESULT raised =
      uia.raise(provider, kNotificationActionCompleted, kNotificationMostRecent, text, activity);
  SysFreeString(activity);
  SysFreeString(text);
  provider->Release();
  return SUCCEEDED(raised);
}

// The live control's name is its text; the name change reaches readers of Microsoft Active
// Accessibility, the live region change those of UI Automation.
void AnnounceThroughLiveControl(const Announcement& announcement) {
  SetWindowTextW(announcement.live_control, announcement.text.c_str());
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, announcement.live_control, OBJID_CLIENT, CHILDID_SELF);
  NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, announcement.live_control, OBJID_CLIENT,
                 CHILDID_SELF);
}

Announcer& ReplacedAnnouncer() {
  static Announcer announcer;
  return announcer;
}

}  // namespace

AnnouncementRoute AvailableAnnouncementRoute() {
  const UiaFunctions& uia = Uia();
  return uia.raise != nullptr && uia.host != nullptr ? AnnouncementRoute::kUiaNotification
                                                     : AnnouncementRoute::kLiveControl;
}

void AnnounceToScreenReaders(const Announcement& announcement) {
  if (announcement.text.empty()) return;
  if (ReplacedAnnouncer()) {
    ReplacedAnnouncer()(announcement);
    return;
  }
  if (AvailableAnnouncementRoute() == AnnouncementRoute::kUiaNotification &&
      RaiseUiaNotification(announcement)) {
    return;
  }
  AnnounceThroughLiveControl(announcement);
}

void ReplaceAnnouncer(Announcer announcer) {
  ReplacedAnnouncer() = std::move(announcer);
}

}  // namespace madvik::windows
