// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// What the parts of the Win32 window share (madvik.cpp the form and its messages,
// form_scaling.cpp its fonts, places and scrolling, form_keys.cpp its keys and options,
// form_commands.cpp what its commands and options do): the control table's rows, the one
// boundary where a handler's error becomes the error box, and a font given only where it changes.

#include <windows.h>

#include <exception>

#include "error_box.h"
#include "go.h"
#include "madvik_form.h"

namespace madvik::windows::form_parts {

namespace form = madvik::windows::form;

inline const form::Control& Definition(int index) {
  return form::kControls[index];
}

// Every handler ends here with what escaped it; the window goes on working after the box.
template <typename Handler>
void RunEventHandler(HWND owner, Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowErrorBox(owner, madvik::ErrorBoxText(error));
  }
}

// Given only where it differs: Wine asks its server for every font given, the same one too.
inline void SetControlFont(HWND control, HFONT font) {
  if (reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)) == font) return;
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

}  // namespace madvik::windows::form_parts
