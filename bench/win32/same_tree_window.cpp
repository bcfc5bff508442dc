// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// A yardstick below the native controls: the bare window holding as many child windows as the
// calculator's, nested as its controls are (each panel's options inside it, everything on a
// canvas), at the same places, but each of one plain class that draws nothing beyond its
// background, and no manifest. What this probe takes beyond the bare window is the price of the
// number of windows alone under Wine, which no drawing of the controls' own can take back.

#include <windows.h>

#include "bare_frame.h"
#include "madvik_form.h"

namespace {

namespace form = madvik::windows::form;

constexpr wchar_t kPlainChild[] = L"PlainChild";

void RegisterPlainChild(HINSTANCE instance) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = DefWindowProcW;
  window_class.hInstance = instance;
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = kPlainChild;
  RegisterClassExW(&window_class);
}

HWND CreatePlainChild(const madvik::FormRect& rect, HWND parent, HINSTANCE instance) {
  return CreateWindowExW(0, kPlainChild, L"", WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                         rect.width, rect.height, parent, nullptr, instance, nullptr);
}

// The canvas, a window for each control of the definition under its panel, and the two windows
// the definition does not name, as the calculator has them.
void CreateTree(HWND window, HINSTANCE instance) {
  HWND canvas = CreatePlainChild({0, 0, form::kCanvasWidth, form::kCanvasHeight}, window, instance);
  HWND created[form::kControlCount] = {};
  for (int i = 0; i < form::kControlCount; ++i) {
    const form::Control& control = form::kControls[i];
    HWND parent = control.parent < 0 ? canvas : created[control.parent];
    created[i] = CreatePlainChild(control.rect, parent, instance);
  }
  CreatePlainChild({0, 0, 0, 0}, canvas, instance);
  CreatePlainChild({0, 0, 0, 0}, canvas, instance);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  RegisterPlainChild(instance);
  HWND window = madvik::bench::CreateBareWindow(instance);
  if (window == nullptr) return 1;
  CreateTree(window, instance);
  madvik::bench::ShowFirstFrameAndEnd(window);
}
