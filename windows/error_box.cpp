// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "error_box.h"

#include "box_text.h"
#include "text.h"

namespace madvik::windows {

std::wstring ApplicationTitle() {
  // Windows hands a program at most MAX_PATH characters of its own path where the buffer is
  // that long; the title rule counts no more than 255 of them anyway.
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return WideFromUtf8(madvik::ApplicationTitleFromPath(
      Utf8FromWide(std::wstring_view(path, length)), /*backslash_separates=*/true));
}

std::wstring ShortenedForTheBox(const std::wstring& text) {
  return WideFromUtf8(madvik::ShortenedBoxText(Utf8FromWide(text)));
}

void ShowErrorBox(HWND owner, const std::string& box_text) {
  MessageBoxW(owner, ShortenedForTheBox(WideFromUtf8(box_text)).c_str(), ApplicationTitle().c_str(),
              MB_OK | MB_ICONSTOP);
}

}  // namespace madvik::windows
