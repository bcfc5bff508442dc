// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "surfaces.h"

#include "focus_marks.h"
#include "madvik_form.h"

namespace madvik::windows {

// Paints the form's own windows and passes what their children report to the main window. A
// surface keeps a pointer to its SurfaceLook in its window's user data, and the painting and the
// colours handed to child controls both read it there, so the two match. The picture keeps a
// bitmap handle in the same slot. RegisterSurfaceClasses has to run before a window of either
// class is created; the look or bitmap is then attached to the finished window.
const SurfaceLook kCanvasLook{COLOR_BTNFACE, 0, COLOR_WINDOWTEXT, 0, false};
const SurfaceLook kResultPanelLook{COLOR_INFOBK, 0, COLOR_INFOTEXT, 0, true};
const SurfaceLook kOptionPanelLook{-1, RGB(0xC0, 0xC0, 0xC0), -1, RGB(0, 0, 0), true};

namespace {

// Messages that arrive before SetSurfaceLook find no pointer and are painted with the canvas look.
const SurfaceLook& LookOf(HWND surface) {
  const auto* look =
      reinterpret_cast<const SurfaceLook*>(GetWindowLongPtrW(surface, GWLP_USERDATA));
  return look != nullptr ? *look : kCanvasLook;
}

HBRUSH BrushOf(const SurfaceLook& look) {
  if (look.system_background >= 0) return GetSysColorBrush(look.system_background);
  // Made once, from the first look with a fixed background, and kept for the life of the process.
  // One brush is enough because kOptionPanelLook is the only look here with such a background.
  static HBRUSH const silver = CreateSolidBrush(look.fixed_background);
  return silver;
}

void PaintInto(HWND surface, HDC dc) {
  const SurfaceLook& look = LookOf(surface);
  RECT client;
  GetClientRect(surface, &client);
  FillRect(dc, &client, BrushOf(look));
  if (look.bevel) DrawEdge(dc, &client, BDR_RAISEDOUTER | BDR_SUNKENINNER, BF_RECT);
  RECT ring;
  int width = 0;
  // The ring goes on last, since the fill and the bevel would cover it.
  if (FocusRingOnSurface(surface, ring, width)) {
    DrawRing(dc, ring, width, FocusMarkColourOn(BackgroundOf(look)));
  }
}

void Paint(HWND surface) {
  PAINTSTRUCT paint;
  // BeginPaint also validates the update region; without it Windows would keep sending WM_PAINT.
  HDC dc = BeginPaint(surface, &paint);
  PaintInto(surface, dc);
  EndPaint(surface, &paint);
}

// Labels and options are opaque in their surface's colour, their text in its text colour.
LRESULT ChildColours(HWND surface, HDC dc) {
  const SurfaceLook& look = LookOf(surface);
  SetTextColor(dc, TextColourOf(look));
  SetBkColor(dc, BackgroundOf(look));
  return reinterpret_cast<LRESULT>(BrushOf(look));
}

HWND MainWindowOf(HWND window) {
  return GetAncestor(window, GA_ROOT);
}

LRESULT CALLBACK SurfaceProc(HWND surface, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      Paint(surface);
      return 0;
    case WM_ERASEBKGND:
      // Themed options ask their parent to draw what lies behind them, through this and
      // WM_PRINTCLIENT, into their own device context.
      PaintInto(surface, reinterpret_cast<HDC>(wparam));
      return 1;
    case WM_PRINTCLIENT:
      PaintInto(surface, reinterpret_cast<HDC>(wparam));
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return ChildColours(surface, reinterpret_cast<HDC>(wparam));
    case WM_COMMAND:
    case WM_NOTIFY:
      // Sent rather than posted, so the main window's answer to a WM_NOTIFY gets back to the
      // control. GA_ROOT skips any surfaces in between.
      return SendMessageW(MainWindowOf(surface), message, wparam, lparam);
    default:
      return DefWindowProcW(surface, message, wparam, lparam);
  }
}

LRESULT CALLBACK PictureProc(HWND picture, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(picture, &paint);
      RECT client;
      GetClientRect(picture, &client);
      FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
      auto bitmap = reinterpret_cast<HBITMAP>(GetWindowLongPtrW(picture, GWLP_USERDATA));
      BITMAP info{};
      if (bitmap != nullptr && GetObjectW(bitmap, sizeof(info), &info) != 0) {
        // At 96 dots per inch the picture is drawn as it is; elsewhere scaled as the window is,
        // by the ratio of the picture control's size to its designed one.
        constexpr FormRect kDesigned = form::kControls[form::Image1].rect;
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ before = SelectObject(source, bitmap);
        // For example, a control at 1.5 times its designed width draws a 200 pixel wide bitmap 300
        // wide.
        const int width = MulDiv(info.bmWidth, client.right, kDesigned.width);
        const int height = MulDiv(info.bmHeight, client.bottom, kDesigned.height);
        SetStretchBltMode(dc, HALFTONE);
        StretchBlt(dc, 0, 0, width, height, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
        // The bitmap must leave the device context before that is deleted; it stays selectable for
        // the next paint.
        SelectObject(source, before);
        DeleteDC(source);
      }
      EndPaint(picture, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      // WM_PAINT fills the whole client area itself, so erasing first would only flicker.
      return 1;
    case WM_SETCURSOR:
      SetCursor(LoadCursorW(nullptr, IDC_HAND));
      // TRUE ends the handling here; DefWindowProcW would put the class's arrow back.
      return TRUE;
    case WM_LBUTTONUP:
      SendMessageW(MainWindowOf(picture), WM_COMMAND,
                   MAKEWPARAM(GetDlgCtrlID(picture), STN_CLICKED),
                   reinterpret_cast<LPARAM>(picture));
      return 0;
    default:
      return DefWindowProcW(picture, message, wparam, lparam);
  }
}

}  // namespace

COLORREF BackgroundOf(const SurfaceLook& look) {
  // Zero is a valid COLOR_ index, hence the test for >= 0 and -1 as the mark for a fixed colour.
  return look.system_background >= 0 ? GetSysColor(look.system_background) : look.fixed_background;
}

COLORREF TextColourOf(const SurfaceLook& look) {
  return look.system_text >= 0 ? GetSysColor(look.system_text) : look.fixed_text;
}

void RegisterSurfaceClasses(HINSTANCE instance) {
  WNDCLASSEXW surface{};
  surface.cbSize = sizeof(surface);
  surface.lpfnWndProc = SurfaceProc;
  surface.hInstance = instance;
  surface.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  surface.lpszClassName = kSurfaceClass;
  RegisterClassExW(&surface);

  WNDCLASSEXW picture = surface;
  picture.lpfnWndProc = PictureProc;
  picture.lpszClassName = kPictureClass;
  RegisterClassExW(&picture);
}

// Only the pointer is stored, so the look must outlive the window, as the three constants do.
void SetSurfaceLook(HWND surface, const SurfaceLook* look) {
  SetWindowLongPtrW(surface, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(look));
}

// The previous bitmap is not deleted, and a null one leaves just the face colour.
void SetPictureBitmap(HWND picture, HBITMAP bitmap) {
  SetWindowLongPtrW(picture, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(bitmap));
  InvalidateRect(picture, nullptr, FALSE);
}

}  // namespace madvik::windows
