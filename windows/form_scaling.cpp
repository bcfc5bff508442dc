// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include <algorithm>

#include "focus_marks.h"
#include "form_parts.h"
#include "madvik.h"
#include "text.h"

namespace {

namespace form = madvik::windows::form;
using form::Kind;
using madvik::windows::form_parts::Definition;
using madvik::windows::form_parts::SetControlFont;

using madvik::kDesignedDotsPerInch;
using madvik::kDesignedFontPixels;
using madvik::kDesignedTextHeight;

// Text is measured on one memory device context of the screen's resolution, kept for the
// program's life: each GetDC of the screen is a round trip to Wine's server.
HDC MeasuringDc() {
  static HDC const dc = CreateCompatibleDC(nullptr);
  return dc;
}

bool IsOutlineFont(HFONT font) {
  HDC dc = MeasuringDc();
  HGDIOBJ before = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, before);
  return (metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
}

// At 96 dots per inch the bitmap face of the definition; elsewhere a TrueType face of the same
// metrics, so the text is drawn at the screen's resolution rather than from an enlarged or
// neighbouring bitmap size: Microsoft Sans Serif, MS Sans Serif's outline twin, where it is
// installed; Tahoma, drawn to the same metrics for the dialogs that followed, where it is not
// (as under Wine); the bitmap face only where neither is there. An outline face is asked for by
// its line height, the designed 13 pixels scaled to the screen, so that every place scales by
// the screen's ratio whichever face it is.
HFONT CreateWindowFont(int dpi, bool bold) {
  const int weight = bold ? FW_BOLD : FW_NORMAL;
  auto create = [&](const wchar_t* face, DWORD precision) {
    const int height = precision == OUT_TT_ONLY_PRECIS
                           ? madvik::MulDivRounded(kDesignedTextHeight, dpi, kDesignedDotsPerInch)
                           : -madvik::MulDivRounded(kDesignedFontPixels, dpi, kDesignedDotsPerInch);
    return CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, precision,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face);
  };
  if (dpi == kDesignedDotsPerInch) return create(L"MS Sans Serif", OUT_DEFAULT_PRECIS);
  for (const wchar_t* face : {L"Microsoft Sans Serif", L"Tahoma"}) {
    HFONT font = create(face, OUT_TT_ONLY_PRECIS);
    if (IsOutlineFont(font)) return font;
    DeleteObject(font);
  }
  return create(L"MS Sans Serif", OUT_DEFAULT_PRECIS);
}

struct TextSize {
  int width;
  int height;
};

TextSize MeasureText(HFONT font, const std::wstring& text) {
  HDC dc = MeasuringDc();
  HGDIOBJ before = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, before);
  return {static_cast<int>(size.cx), static_cast<int>(metrics.tmHeight)};
}

// Wine asks its server on every move and every font given, even to the place or font a control
// already has, so the window only changes what differs.
void MoveControl(HWND control, const madvik::FormRect& place) {
  RECT now;
  GetWindowRect(control, &now);
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&now), 2);
  if (now.left == place.left && now.top == place.top && now.right - now.left == place.width &&
      now.bottom - now.top == place.height) {
    return;
  }
  SetWindowPos(control, nullptr, place.left, place.top, place.width, place.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// The designed place scaled by the text height; a label as large as its text, an empty one as
// a space.
madvik::FormRect TForm1::PlaceOf(int index, const std::wstring& text) const {
  const form::Control& control = Definition(index);
  madvik::FormRect place = madvik::ScaledRect(control.rect, text_height_, kDesignedTextHeight);
  if (control.kind == Kind::kLabel) {
    const TextSize size =
        MeasureText(control.bold ? bold_font_ : font_, text.empty() ? L" " : text);
    place.width = size.width;
    place.height = size.height;
  }
  return place;
}

// Places every control for a new screen resolution, drawn afresh.
void TForm1::ApplyDotsPerInch(int dpi) {
  HFONT old_font = font_;
  HFONT old_bold = bold_font_;
  UseFontsFor(dpi);
  PlaceControls();
  if (old_font != nullptr) DeleteObject(old_font);
  if (old_bold != nullptr) DeleteObject(old_bold);
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The fonts sized for the screen's resolution, and the measures every place is scaled by: the
// ratio of that font's text height to the designed 13 pixels.
void TForm1::UseFontsFor(int dpi) {
  dpi_ = dpi;
  font_ = CreateWindowFont(dpi, false);
  bold_font_ = CreateWindowFont(dpi, true);
  text_height_ = MeasureText(font_, L"0").height;
  border_ = madvik::MulDivRounded(1, text_height_, kDesignedTextHeight);
  canvas_rect_ = madvik::ScaledRect({0, 0, form::kCanvasWidth, form::kCanvasHeight}, text_height_,
                                    kDesignedTextHeight);
}

void TForm1::PlaceControls() {
  for (int i = 0; i < form::kControlCount; ++i) {
    const form::Control& control = Definition(i);
    SetControlFont(Control(i), control.bold ? bold_font_ : font_);
    MoveControl(Control(i), PlaceOf(i, madvik::windows::WindowText(Control(i))));
  }
  for (int i = 0; i < form::kControlCount; ++i) {
    if (Definition(i).kind == Kind::kOption) FitOption(i);
  }
  SetControlFont(field_caption_, font_);
  for (int i = 0; i < form::kControlCount; ++i) {
    madvik::windows::SetFocusMarkWidth(Control(i), madvik::windows::FocusMarkWidth(text_height_));
  }
  const int focused = ControlIndex(GetFocus());
  if (focused >= 0 && Definition(focused).kind == Kind::kEdit) PlaceField(focused, true);
  PlaceCanvas();
  UpdateScrollBars();
}

void TForm1::FitLabel(int index) {
  MoveControl(Control(index), PlaceOf(index, madvik::windows::WindowText(Control(index))));
}

// An option is widened where its caption would be cut, into the free room of its row only.
void TForm1::FitOption(int index) {
  HWND option = Control(index);
  HWND panel = GetParent(option);
  RECT place;
  GetWindowRect(option, &place);
  MapWindowPoints(HWND_DESKTOP, panel, reinterpret_cast<POINT*>(&place), 2);
  RECT inner;
  GetClientRect(panel, &inner);
  int limit = inner.right - 2;  // inside the panel's two bevels
  for (int other = 0; other < form::kControlCount; ++other) {
    if (other == index || Definition(other).parent != Definition(index).parent) continue;
    RECT sibling;
    GetWindowRect(Control(other), &sibling);
    MapWindowPoints(HWND_DESKTOP, panel, reinterpret_cast<POINT*>(&sibling), 2);
    const bool same_row = sibling.top < place.bottom && sibling.bottom > place.top;
    if (same_row && sibling.left > place.left)
      limit = std::min(limit, static_cast<int>(sibling.left));
  }
  // The box, the gap after it and the caption, as the button draws them.
  const TextSize caption = MeasureText(font_, Definition(index).caption);
  const int box = madvik::MulDivRounded(13, text_height_, kDesignedTextHeight);
  const int gap = madvik::MulDivRounded(6, text_height_, kDesignedTextHeight);
  const int hint = box + gap + caption.width;
  const int width = madvik::OptionWidthForCaption(
      static_cast<int>(place.left), static_cast<int>(place.right - place.left), hint, limit);
  MoveControl(option, {static_cast<int>(place.left), static_cast<int>(place.top), width,
                       static_cast<int>(place.bottom - place.top)});
}

void TForm1::PlaceCanvas() {
  MoveControl(canvas_,
              {border_ - scroll_x_, border_ - scroll_y_, canvas_rect_.width, canvas_rect_.height});
  PlaceFieldCaption();
}

// The caption scrolls with the canvas it is drawn over.
void TForm1::PlaceFieldCaption() {
  const madvik::FormRect& place = field_caption_place_;
  if (place.width <= 0) {
    ShowWindow(field_caption_, SW_HIDE);
    return;
  }
  SetWindowPos(field_caption_, HWND_TOP, border_ - scroll_x_ + place.left,
               border_ - scroll_y_ + place.top, place.width, place.height,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// As wide as the widest field of the definition, the measurement fields, as the Qt window
// widens its narrow fields: those stay as designed.
int TForm1::ReadableFieldWidth() const {
  int widest = 0;
  for (int i = 0; i < form::kControlCount; ++i) {
    if (Definition(i).kind != Kind::kEdit) continue;
    widest = std::max(
        widest, madvik::ScaledRect(Definition(i).rect, text_height_, kDesignedTextHeight).width);
  }
  return widest;
}

void TForm1::PlaceField(int index, bool focused) {
  HWND field = Control(index);
  const madvik::FormRect designed =
      madvik::ScaledRect(Definition(index).rect, text_height_, kDesignedTextHeight);
  madvik::FormRect place = designed;
  madvik::FormRect caption{};
  if (focused) {
    const int readable = ReadableFieldWidth();
    const std::wstring name = Definition(index).accessible_name;
    const int caption_width = MeasureText(font_, name).width + text_height_ / 2;
    const int gap = madvik::MulDivRounded(4, text_height_, kDesignedTextHeight);
    const madvik::FocusedFieldPlace shown =
        madvik::FocusedFieldPlaceFor(designed, readable, caption_width, gap, canvas_rect_.width);
    place = shown.field;
    caption = shown.caption;
    // The caption's face runs on under the gap, so nothing beneath shows between the two.
    if (caption.width > 0) caption.width += gap;
    if (caption.width > 0) SetWindowTextW(field_caption_, name.c_str());
  }
  MoveControl(field, place);
  field_caption_place_ = caption;
  PlaceFieldCaption();
}

// A scroll bar for each direction in which the area inside the window's border is smaller than
// the controls; none otherwise. A bar takes room from the other direction, so that one is
// decided again with the room left.
void TForm1::UpdateScrollBars() {
  if (updating_scroll_bars_) return;
  updating_scroll_bars_ = true;
  RECT client;
  GetClientRect(window_, &client);
  const LONG_PTR style = GetWindowLongPtrW(window_, GWL_STYLE);
  const int bar_width = GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<UINT>(dpi_));
  const int bar_height = GetSystemMetricsForDpi(SM_CYHSCROLL, static_cast<UINT>(dpi_));
  // The room with neither bar shown.
  int width = static_cast<int>(client.right) + ((style & WS_VSCROLL) != 0 ? bar_width : 0);
  int height = static_cast<int>(client.bottom) + ((style & WS_HSCROLL) != 0 ? bar_height : 0);
  const int extent_x = canvas_rect_.width + 2 * border_;
  const int extent_y = canvas_rect_.height + 2 * border_;
  bool horizontal = width < extent_x;
  bool vertical = height < extent_y;
  if (horizontal && !vertical) vertical = height - bar_height < extent_y;
  if (vertical && !horizontal) horizontal = width - bar_width < extent_x;
  if (vertical) width -= bar_width;
  if (horizontal) height -= bar_height;
  scroll_x_ = horizontal ? std::clamp(scroll_x_, 0, extent_x - width) : 0;
  scroll_y_ = vertical ? std::clamp(scroll_y_, 0, extent_y - height) : 0;
  ShowScrollBar(window_, SB_HORZ, horizontal);
  ShowScrollBar(window_, SB_VERT, vertical);
  const int bars[2] = {SB_HORZ, SB_VERT};
  const int extents[2] = {extent_x, extent_y};
  const int rooms[2] = {width, height};
  const int positions[2] = {scroll_x_, scroll_y_};
  const bool shown[2] = {horizontal, vertical};
  for (int i = 0; i < 2; ++i) {
    if (!shown[i]) continue;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = extents[i] - 1;
    info.nPage = static_cast<UINT>(std::max(rooms[i], 0));
    info.nPos = positions[i];
    SetScrollInfo(window_, bars[i], &info, TRUE);
  }
  PlaceCanvas();
  updating_scroll_bars_ = false;
}

void TForm1::Scroll(int bar, int code) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  GetScrollInfo(window_, bar, &info);
  const int line = text_height_;
  int position = info.nPos;
  switch (code) {
    case SB_LINEUP:
      position -= line;
      break;
    case SB_LINEDOWN:
      position += line;
      break;
    case SB_PAGEUP:
      position -= static_cast<int>(info.nPage);
      break;
    case SB_PAGEDOWN:
      position += static_cast<int>(info.nPage);
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      position = info.nTrackPos;
      break;
    case SB_TOP:
      position = info.nMin;
      break;
    case SB_BOTTOM:
      position = info.nMax;
      break;
    default:
      return;
  }
  const int largest = std::max(0, info.nMax + 1 - static_cast<int>(info.nPage));
  position = std::clamp(position, 0, largest);
  (bar == SB_HORZ ? scroll_x_ : scroll_y_) = position;
  SetScrollPos(window_, bar, position, TRUE);
  PlaceCanvas();
}

void TForm1::ScrollIntoView(HWND control) {
  RECT place;
  GetWindowRect(control, &place);
  MapWindowPoints(HWND_DESKTOP, window_, reinterpret_cast<POINT*>(&place), 2);
  if (field_caption_place_.width > 0 && IsWindowVisible(field_caption_)) {
    RECT caption;
    GetWindowRect(field_caption_, &caption);
    MapWindowPoints(HWND_DESKTOP, window_, reinterpret_cast<POINT*>(&caption), 2);
    UnionRect(&place, &place, &caption);
  }
  RECT client;
  GetClientRect(window_, &client);
  // Moved just far enough for its far edge to show; where it is larger than the window, its
  // near edge shows.
  auto shift = [this](LONG near_edge, LONG far_edge, LONG client_end) {
    int by = 0;
    const int shown_end = static_cast<int>(client_end) - border_;
    if (far_edge > shown_end) by = static_cast<int>(far_edge) - shown_end;
    if (near_edge - by < border_) by = static_cast<int>(near_edge) - border_;
    return by;
  };
  scroll_x_ += shift(place.left, place.right, client.right);
  scroll_y_ += shift(place.top, place.bottom, client.bottom);
  UpdateScrollBars();
}
