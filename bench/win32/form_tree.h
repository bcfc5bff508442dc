// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The calculator's tree of windows as the yardstick probes build it on the bare window: a canvas,
// a window for each control of the definition under its panel at its place, and the calculator's
// two windows that are not in the definition (the coefficient fields' name and the line a screen
// reader is told the results by). Each probe says what window each of them is.

#include <windows.h>

#include "madvik_form.h"

namespace madvik::bench {

enum class TreePart { kCanvas, kControl, kUnnamed };

// create_window(part, control (null but for kControl), rect, parent) makes one window and
// returns it.
template <typename CreateWindowOf>
void CreateFormTree(HWND window, CreateWindowOf create_window) {
  namespace form = madvik::windows::form;
  const madvik::FormRect canvas_rect{0, 0, form::kCanvasWidth, form::kCanvasHeight};
  HWND canvas = create_window(TreePart::kCanvas, nullptr, canvas_rect, window);
  HWND created[form::kControlCount] = {};
  for (int i = 0; i < form::kControlCount; ++i) {
    const form::Control& control = form::kControls[i];
    HWND parent = control.parent < 0 ? canvas : created[control.parent];
    created[i] = create_window(TreePart::kControl, &control, control.rect, parent);
  }
  for (int unnamed = 0; unnamed < 2; ++unnamed) {
    create_window(TreePart::kUnnamed, nullptr, madvik::FormRect{0, 0, 0, 0}, canvas);
  }
}

}  // namespace madvik::bench
