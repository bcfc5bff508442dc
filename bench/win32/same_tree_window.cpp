// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// A yardstick below the native controls: the bare window holding as many child windows as the
// calculator's, nested as its controls are (each panel's options inside it, everything on a
// canvas), at the same places, but each of the bare window's own plain class, which draws nothing
// beyond its background, and no manifest. What this probe takes beyond the bare window is the
// price of the number of windows alone under Wine, which no drawing of the controls' own can take
// back.

#include <windows.h>

#include "bare_frame.h"
#include "form_tree.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  HWND window = madvik::bench::CreateBareWindow(instance);
  if (window == nullptr) return 1;
  madvik::bench::CreateFormTree(window, [instance](auto, auto, auto rect, HWND parent) {
    return CreateWindowExW(0, madvik::bench::kBareWindowClass, L"", WS_CHILD | WS_VISIBLE,
                           rect.left, rect.top, rect.width, rect.height, parent, nullptr,
                           instance, nullptr);
  });
  madvik::bench::ShowFirstFrameAndEnd(window);
}
