// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The mark that shows where the keyboard is, drawn by the window itself: the system's dotted
// rectangle is one pixel of dots, which many people cannot find. A push button or an option is
// ringed on its parent's surface, just outside its edge; a field is ringed inside its sunken
// edge, on its own white. The ring takes the desktop's highlight where that reads on what it
// is drawn over, else the highlight darkened (or lightened) just enough (focus_mark.h).

#include <windows.h>

namespace madvik::windows {

// Told after a marked control gained (true) or lost the keyboard focus.
using FocusChanged = void (*)(void* context, HWND control, bool gained);

// The ring's width for the window's text height: two pixels at the designed 13, scaled.
int FocusMarkWidth(int text_height);

// Marks the push button, option or field while it has the focus, with a ring of the given
// width, and tells on_change of each change of focus.
void MarkFocus(HWND control, int width, FocusChanged on_change, void* context);

// A new ring width (the display scale changed).
void SetFocusMarkWidth(HWND control, int width);

// Where the ring of a focused push button or option lies on the surface holding it, and in
// what colour; false when the surface's child with the focus carries no such ring.
bool FocusRingOnSurface(HWND surface, RECT& ring, int& width);

// Draws a ring of the given width inside rect.
void DrawRing(HDC dc, const RECT& rect, int width, COLORREF colour);

// The ring's colour on a face of the given colour.
COLORREF FocusMarkColourOn(COLORREF face);

}  // namespace madvik::windows
