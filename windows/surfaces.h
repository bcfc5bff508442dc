// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The window classes of the form's own: the canvas that holds the controls and scrolls, the
// panels with their bevels and colour, and the banner picture. Each hands the notifications of
// its children on to the main window, so every handler lives there.

#include <windows.h>

namespace madvik::windows {

// What a surface is painted with. A system colour (COLOR_...) follows the desktop's colours;
// a fixed colour stays as it is, with text that reads on it whatever the desktop's colours.
struct SurfaceLook {
  int system_background;  // a COLOR_ index, or -1 for fixed_background
  COLORREF fixed_background;
  int system_text;  // a COLOR_ index, or -1 for fixed_text
  COLORREF fixed_text;
  bool bevel;  // a raised outer and a lowered inner bevel, one pixel each
};

// The window's face with its text; the result panels in the tool-tip colours; the option
// groups in silver with black text.
extern const SurfaceLook kCanvasLook;
extern const SurfaceLook kResultPanelLook;
extern const SurfaceLook kOptionPanelLook;

inline constexpr wchar_t kSurfaceClass[] = L"MadvikSurface";
inline constexpr wchar_t kPictureClass[] = L"MadvikPicture";

void RegisterSurfaceClasses(HINSTANCE instance);

// A surface's look is set once, right after it is created.
void SetSurfaceLook(HWND surface, const SurfaceLook* look);

COLORREF BackgroundOf(const SurfaceLook& look);
COLORREF TextColourOf(const SurfaceLook& look);

// The picture draws the bitmap (not owned) scaled to its size; a click is told to the main
// window as WM_COMMAND with STN_CLICKED.
void SetPictureBitmap(HWND picture, HBITMAP bitmap);

}  // namespace madvik::windows
