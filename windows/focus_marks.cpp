// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "focus_marks.h"

#include <algorithm>
#include <cwchar>

#include "focus_mark.h"
#include "form_rules.h"

namespace madvik::windows {
namespace {

// A marked control keeps its watch in its user data and runs its class's procedure after the
// mark's: comctl32's subclass and window properties would each ask Wine's server on every
// message the control gets, which made a good part of the window's start-up there.
struct Watch {
  // In pixels; for a field also the depth by which its client area is inset on each side.
  int width;
  // Settled once in MarkFocus. A field draws the ring in its own frame; for other controls the
  // ring lies on the parent.
  bool field;
  FocusChanged on_change;
  void* context;
  // The procedure MarkFocus replaced; messages are passed on to it.
  WNDPROC class_procedure;
};

bool IsField(HWND control) {
  wchar_t name[16] = {};
  GetClassNameW(control, name, 16);
  return _wcsicmp(name, L"Edit") == 0;
}

Rgb RgbOf(COLORREF colour) {
  return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

// The band between a field's sunken edge and its text.
RECT FieldRingRect(HWND field) {
  RECT window;
  GetWindowRect(field, &window);
  // A window DC has its origin at the window's top left corner, frame included, so the ring is
  // measured from 0, 0 and not from the client area.
  RECT ring{0, 0, window.right - window.left, window.bottom - window.top};
  if ((GetWindowLongPtrW(field, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0) {
    InflateRect(&ring, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
  }
  return ring;
}

// Paints the band whether or not the field has the focus: the face colour wipes out the ring of a
// focus that has left.
void PaintFieldRing(HWND field, const Watch& watch) {
  const RECT ring = FieldRingRect(field);
  if (ring.right <= ring.left || ring.bottom <= ring.top) return;
  HDC dc = GetWindowDC(field);
  const COLORREF face = GetSysColor(COLOR_WINDOW);
  DrawRing(dc, ring, watch.width, GetFocus() == field ? FocusMarkColourOn(face) : face);
  ReleaseDC(field, dc);
}

// The ring outside a push button or option lies on its parent; the parent repaints it.
void RefreshRingOnParent(HWND control, int width) {
  HWND parent = GetParent(control);
  RECT place;
  GetWindowRect(control, &place);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&place), 2);
  InflateRect(&place, width, width);
  InvalidateRect(parent, &place, TRUE);
}

void RefreshMark(HWND control, const Watch& watch) {
  if (watch.field) {
    RedrawWindow(control, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  } else {
    RefreshRingOnParent(control, watch.width);
  }
}

Watch* WatchOf(HWND control);

LRESULT CallClassProcedure(HWND control, UINT message, WPARAM wparam, LPARAM lparam) {
  return CallWindowProcW(WatchOf(control)->class_procedure, control, message, wparam, lparam);
}

LRESULT CALLBACK MarkedControlProc(HWND control, UINT message, WPARAM wparam, LPARAM lparam) {
  Watch* watch = WatchOf(control);
  switch (message) {
    case WM_NCCALCSIZE: {
      const LRESULT result = CallClassProcedure(control, message, wparam, lparam);
      if (watch->field) {
        // With wparam set, lparam points to a larger structure whose first rectangle is the one to
        // shrink; otherwise it points to the rectangle itself.
        RECT& client = wparam != FALSE ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lparam)->rgrc[0]
                                       : *reinterpret_cast<RECT*>(lparam);
        // Takes the ring's band out of the client area, so text cannot be drawn over it: at width
        // 2, 60 by 17 becomes 56 by 13.
        InflateRect(&client, -watch->width, -watch->width);
        // A field one pixel wide would come out inverted: 10 to 11 becomes 12 to 9. Raising right
        // to 12 leaves it empty instead.
        client.right = std::max(client.right, client.left);
        client.bottom = std::max(client.bottom, client.top);
      }
      return result;
    }
    case WM_NCPAINT: {
      const LRESULT result = CallClassProcedure(control, message, wparam, lparam);
      if (watch->field) PaintFieldRing(control, *watch);
      return result;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      const LRESULT result = CallClassProcedure(control, message, wparam, lparam);
      // This only invalidates; the colour is chosen when the frame is painted, from where the
      // focus is then.
      RefreshMark(control, *watch);
      if (watch->on_change != nullptr) {
        watch->on_change(watch->context, control, message == WM_SETFOCUS);
      }
      return result;
    }
    case WM_WINDOWPOSCHANGING:
      // A ring left behind where the control stood would mark nothing.
      if (GetFocus() == control && !watch->field) RefreshRingOnParent(control, watch->width);
      break;
    case WM_WINDOWPOSCHANGED:
      // GetWindowRect now gives the new place, so this pass covers the ring's new position as the
      // one before covered the old.
      if (GetFocus() == control && !watch->field) RefreshRingOnParent(control, watch->width);
      break;
    case WM_NCDESTROY: {
      const LRESULT result =
          CallWindowProcW(watch->class_procedure, control, message, wparam, lparam);
      // The watch was allocated in MarkFocus and ends with its control. It is deleted only after
      // the class's procedure has handled this last message.
      SetWindowLongPtrW(control, GWLP_USERDATA, 0);
      delete watch;
      return result;
    }
    default:
      break;
  }
  return CallClassProcedure(control, message, wparam, lparam);
}

// Tells by the procedure now installed, so a control subclassed again on top of this one counts as
// unmarked. Check it before WatchOf on a control that may not be marked, whose user data could be
// anything.
bool IsMarked(HWND control) {
  return GetWindowLongPtrW(control, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(MarkedControlProc);
}

Watch* WatchOf(HWND control) {
  return reinterpret_cast<Watch*>(GetWindowLongPtrW(control, GWLP_USERDATA));
}

}  // namespace

// Never below 2: a text height of 16 still gives 2, 20 gives 3 and 26 gives 4.
int FocusMarkWidth(int text_height) {
  return std::max(2, MulDivRounded(2, text_height, kDesignedTextHeight));
}

COLORREF FocusMarkColourOn(COLORREF face) {
  const Rgb mark = FocusMarkColour(RgbOf(GetSysColor(COLOR_HIGHLIGHT)), RgbOf(face));
  return RGB(mark.red, mark.green, mark.blue);
}

void DrawRing(HDC dc, const RECT& rect, int width, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  const LONG w = width;
  // Top, bottom, left and right strips, each clamped to rect, so a rectangle thinner than the ring
  // is filled whole and nothing is painted outside it.
  const RECT sides[4] = {{rect.left, rect.top, rect.right, std::min(rect.bottom, rect.top + w)},
                         {rect.left, std::max(rect.top, rect.bottom - w), rect.right, rect.bottom},
                         {rect.left, rect.top, std::min(rect.right, rect.left + w), rect.bottom},
                         {std::max(rect.left, rect.right - w), rect.top, rect.right, rect.bottom}};
  for (const RECT& side : sides) FillRect(dc, &side, brush);
  DeleteObject(brush);
}

// Call it once for each control: a second call would record MarkedControlProc as the class's
// procedure, and the first message passed on would recurse without end.
void MarkFocus(HWND control, int width, FocusChanged on_change, void* context) {
  auto* watch = new Watch{width, IsField(control), on_change, context, nullptr};
  // The watch must be in place before the procedure is swapped, since MarkedControlProc reads it
  // on every message.
  SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(watch));
  watch->class_procedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MarkedControlProc)));
  if (watch->field) {
    // Moves nothing, but has Windows send WM_NCCALCSIZE again, which is where the field gains the
    // band for its ring.
    SetWindowPos(control, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void SetFocusMarkWidth(HWND control, int width) {
  if (!IsMarked(control) || WatchOf(control)->width == width) return;
  Watch* watch = WatchOf(control);
  // Set before SetWindowPos, whose WM_NCCALCSIZE already reads the new width. For a button or
  // option storing it is enough: FocusRingOnSurface hands it out when next asked.
  watch->width = width;
  if (watch->field) {
    SetWindowPos(control, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Leaves ring and width untouched when it returns false. Fields are refused because they paint
// their own ring. A button from 10, 20 to 85, 45 with width 2 gives a ring from 8, 18 to 87, 47,
// in the surface's coordinates.
bool FocusRingOnSurface(HWND surface, RECT& ring, int& width) {
  HWND focus = GetFocus();
  if (focus == nullptr || GetParent(focus) != surface || IsField(focus)) return false;
  if (!IsMarked(focus) || !IsWindowVisible(focus)) return false;
  const int marked = WatchOf(focus)->width;
  GetWindowRect(focus, &ring);
  MapWindowPoints(HWND_DESKTOP, surface, reinterpret_cast<POINT*>(&ring), 2);
  width = marked;
  InflateRect(&ring, width, width);
  return true;
}

}  // namespace madvik::windows
