// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "madvik.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <string_view>
#include <variant>

#include "banner.h"
#include "error_box.h"
#include "focus_marks.h"
#include "madvik_build_settings.h"
#include "regional.h"
#include "screen_reader.h"
#include "shell_link.h"
#include "surfaces.h"
#include "text.h"

namespace {

namespace form = madvik::windows::form;
using form::Kind;

constexpr wchar_t kFormClass[] = L"MadvikForm";
// A timer comes after every paint that is due, so the accessible names follow the first frame.
constexpr UINT_PTR kAccessibleNamesTimer = 1;

// A screen reader that runs says so through this system setting.
bool ScreenReaderRuns() {
  BOOL runs = FALSE;
  return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &runs, 0) && runs;
}

using madvik::kDesignedDotsPerInch;
using madvik::kDesignedFontPixels;
using madvik::kDesignedTextHeight;

// The definition's result lines are the lines Go writes, one control each.
static_assert(form::kResultLineCount == static_cast<int>(madvik::kResultLineCount),
              "the window definition places another number of result lines than Go makes");

const form::Control& Definition(int index) {
  return form::kControls[index];
}

// Every handler ends here with what escaped it; the window goes on working after the box.
template <typename Handler>
void RunEventHandler(HWND owner, Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    madvik::windows::ShowErrorBox(owner, madvik::ErrorBoxText(error));
  }
}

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

void SetControlFont(HWND control, HFONT font) {
  if (reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)) == font) return;
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

const wchar_t* ClassFor(Kind kind) {
  switch (kind) {
    case Kind::kLabel:
      return L"STATIC";
    case Kind::kPicture:
      return madvik::windows::kPictureClass;
    case Kind::kButton:
    case Kind::kOption:
      return L"BUTTON";
    case Kind::kEdit:
      return L"EDIT";
    case Kind::kPanel:
      return madvik::windows::kSurfaceClass;
  }
  return L"STATIC";
}

DWORD StyleFor(Kind kind) {
  const DWORD child = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  switch (kind) {
    case Kind::kLabel:
      return child | SS_LEFT | SS_NOPREFIX;
    case Kind::kPicture:
      return child;
    case Kind::kButton:
      return child | WS_TABSTOP | BS_PUSHBUTTON;
    case Kind::kOption:
      // Checked by the window itself: an option is chosen by a click or an arrow key, never by
      // merely receiving the focus from Tab.
      return child | BS_RADIOBUTTON;
    case Kind::kEdit:
      return child | WS_TABSTOP | ES_AUTOHSCROLL;
    case Kind::kPanel:
      return child | WS_CLIPCHILDREN;
  }
  return child;
}

DWORD ExtendedStyleFor(Kind kind) {
  switch (kind) {
    case Kind::kEdit:
      return WS_EX_CLIENTEDGE;
    case Kind::kPanel:
      return WS_EX_CONTROLPARENT;  // Tab goes on into the options inside
    default:
      return 0;
  }
}

// Labels and the picture draw on their parent's surface and take no focus.
bool IsPainted(Kind kind) {
  return kind == Kind::kLabel || kind == Kind::kPicture;
}

bool KeyHeld(int key) {
  return (GetKeyState(key) & 0x8000) != 0;
}

bool IsArrowKey(WPARAM key) {
  return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

// What the control's role in the definition names; nullopt for a control without one.
std::optional<madvik::FormAction> ActionOf(const form::Control& control) {
  if (const auto command = madvik::CommandOfRole(control.command)) return *command;
  if (const auto option = madvik::OptionOfRole(control.option)) return *option;
  return std::nullopt;
}

// The address of each link, by its command role, as the build sets them.
const wchar_t* LinkAddress(std::string_view role) {
  if (role == madvik::CommandRoleOf(madvik::Command::kMail)) return L"" MADVIK_MAIL_LINK;
  if (role == madvik::CommandRoleOf(madvik::Command::kHomePage)) return L"" MADVIK_HOME_PAGE;
  return L"" MADVIK_UPDATE_PAGE;
}

// Enter as the core's key rule sees it: alone, with Shift alone, or with anything else held.
madvik::ButtonKey EnterAsHeld() {
  if (KeyHeld(VK_CONTROL) || KeyHeld(VK_MENU)) return madvik::ButtonKey::kOther;
  return KeyHeld(VK_SHIFT) ? madvik::ButtonKey::kShiftEnter : madvik::ButtonKey::kEnter;
}

}  // namespace

TForm1::TForm1(HINSTANCE instance)
    : instance_(instance), separator_(madvik::windows::UserDecimalSeparator()) {
  madvik::windows::RegisterSurfaceClasses(instance);
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = WindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.hIcon = LoadIconW(instance, L"MAINICON");
  window_class.lpszClassName = kFormClass;
  RegisterClassExW(&window_class);

  const form::FormRect frame = form::kDesignedFrame;
  HMENU menu = LoadMenuW(instance, MAKEINTRESOURCEW(form::kMenuResource));
  CreateWindowExW(0, kFormClass, form::kWindowCaption,
                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL, frame.left,
                  frame.top, frame.width, frame.height, nullptr, menu, instance, this);
  banner_ = madvik::windows::DecodeBannerResource(instance, form::kBannerResource);
  // The fonts come first, so that every control is made at its place with its font.
  const UINT dpi = GetDpiForWindow(window_);
  UseFontsFor(dpi != 0 ? static_cast<int>(dpi) : kDesignedDotsPerInch);
  CreateControls();
  // The accessibility services cost a good part of a start; without a screen reader running,
  // the names are set once the first frame is drawn, or when something asks the window first.
  if (ScreenReaderRuns()) SetAccessibleNames();
  PlaceControls();
  UpdateOptionTabStops();
  ApplyMenuDirection(madvik::windows::UserReadsRightToLeft());
  focus_while_inactive_ = Control(form::Button1);
}

void TForm1::ApplyMenuDirection(bool right_to_left) {
  HMENU bar = GetMenu(window_);
  for (int i = 0; i < GetMenuItemCount(bar); ++i) {
    MENUITEMINFOW item{};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_FTYPE;
    GetMenuItemInfoW(bar, static_cast<UINT>(i), TRUE, &item);
    item.fType =
        right_to_left ? (item.fType | MFT_RIGHTORDER) : (item.fType & ~UINT{MFT_RIGHTORDER});
    SetMenuItemInfoW(bar, static_cast<UINT>(i), TRUE, &item);
  }
  DrawMenuBar(window_);
}

TForm1::~TForm1() {
  closing_ = true;
  if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
  if (font_ != nullptr) DeleteObject(font_);
  if (bold_font_ != nullptr) DeleteObject(bold_font_);
  if (banner_ != nullptr) DeleteObject(banner_);
}

int TForm1::ControlIndex(HWND control) const {
  const auto found = std::find(controls_.begin(), controls_.end(), control);
  if (control == nullptr || found == controls_.end()) return -1;
  return static_cast<int>(found - controls_.begin());
}

void TForm1::CreateControls() {
  // Above the canvas: the caption of a narrow field while it has the focus. Below it: the
  // control whose name carries what Go wrote to older screen readers, of no size and no tab
  // stop. A child window is made beneath its siblings made before it.
  field_caption_ = CreateWindowExW(
      0, L"STATIC", L"", WS_CHILD | WS_CLIPSIBLINGS | SS_CENTER | SS_NOPREFIX | SS_CENTERIMAGE, 0,
      0, 0, 0, window_, nullptr, instance_, nullptr);
  canvas_ = CreateWindowExW(WS_EX_CONTROLPARENT, madvik::windows::kSurfaceClass, L"",
                            WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, border_,
                            border_, canvas_rect_.width, canvas_rect_.height, window_, nullptr,
                            instance_, nullptr);
  madvik::windows::SetSurfaceLook(canvas_, &madvik::windows::kCanvasLook);
  live_control_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, 0, 0,
                                  0, window_, nullptr, instance_, nullptr);
  // Labels and the picture are painted on their parent's surface, beneath every windowed
  // control, as the definition stacks them: the panels' bevels run whole past the headings that
  // touch them, and a later one still lies above an earlier one. So the windowed controls are
  // made first, in the order of the definition, which is the tab order the dialog keys follow;
  // then the painted ones from the last to the first.
  for (int i = 0; i < form::kControlCount; ++i) {
    if (!IsPainted(Definition(i).kind)) CreateControl(i);
  }
  for (int i = form::kControlCount - 1; i >= 0; --i) {
    if (IsPainted(Definition(i).kind)) CreateControl(i);
  }
}

// Made at its place for the window's fonts, with its font.
void TForm1::CreateControl(int index) {
  const form::Control& control = Definition(index);
  HWND parent = control.parent < 0 ? canvas_ : Control(control.parent);
  const madvik::FormRect place = PlaceOf(index, control.caption);
  HWND created = CreateWindowExW(
      ExtendedStyleFor(control.kind), ClassFor(control.kind), control.caption,
      StyleFor(control.kind), place.left, place.top, place.width, place.height, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), instance_, nullptr);
  controls_[static_cast<std::size_t>(index)] = created;
  SetControlFont(created, control.bold ? bold_font_ : font_);
  // No field has a length limit (an edit control's own is 30,000 characters).
  if (control.kind == Kind::kEdit) SendMessageW(created, EM_SETLIMITTEXT, 0, 0);
  if (control.kind == Kind::kEdit || control.kind == Kind::kButton ||
      control.kind == Kind::kOption) {
    madvik::windows::MarkFocus(created, madvik::windows::FocusMarkWidth(text_height_),
                               &TForm1::OnFocusChanged, this);
  }
  if (control.kind == Kind::kPanel) {
    madvik::windows::SetSurfaceLook(created, control.option_group
                                                 ? &madvik::windows::kOptionPanelLook
                                                 : &madvik::windows::kResultPanelLook);
  }
  if (control.kind == Kind::kPicture) madvik::windows::SetPictureBitmap(created, banner_);
  if (control.result_line >= 0) {
    line_controls_[static_cast<std::size_t>(control.result_line)] = index;
  }
}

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

HRESULT TForm1::AccessibleNamesResult() {
  SetAccessibleNames();
  return accessible_names_;
}

void TForm1::SetAccessibleNames() {
  if (accessible_names_set_) return;
  accessible_names_set_ = true;
  IAccPropServices* services = nullptr;
  accessible_names_ = CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_IAccPropServices, reinterpret_cast<void**>(&services));
  if (FAILED(accessible_names_)) return;
  for (int i = 0; i < form::kControlCount && SUCCEEDED(accessible_names_); ++i) {
    const form::Control& control = Definition(i);
    if (control.accessible_name[0] != L'\0') {
      accessible_names_ =
          services->SetHwndPropStr(Control(i), static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                   PROPID_ACC_NAME, control.accessible_name);
    }
    if (SUCCEEDED(accessible_names_) && control.description[0] != L'\0') {
      accessible_names_ =
          services->SetHwndPropStr(Control(i), static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                   PROPID_ACC_DESCRIPTION, control.description);
    }
  }
  services->Release();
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

void TForm1::OnFocusChanged(void* self, HWND control, bool gained) {
  static_cast<TForm1*>(self)->FocusChanged(control, gained);
}

// Whatever moved the focus (a key, a click, the start, the window coming back to the front), the
// control that has it is shown, and a field too narrow to read is shown readable with its name.
void TForm1::FocusChanged(HWND control, bool gained) {
  if (closing_ || window_ == nullptr) return;
  const int index = ControlIndex(control);
  if (index < 0) return;
  if (Definition(index).kind == Kind::kEdit) PlaceField(index, gained);
  if (gained) ScrollIntoView(control);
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

void TForm1::ShowAtStart(madvik::StartupShow show) {
  SetTimer(window_, kAccessibleNamesTimer, USER_TIMER_MINIMUM, nullptr);
  // The designed frame, as large as the controls have grown, moved onto the monitor's work area
  // and cut to it where larger.
  const madvik::FormRect designed = form::kDesignedFrame;
  const madvik::FormRect scaled{
      designed.left, designed.top,
      madvik::MulDivRounded(designed.width, text_height_, kDesignedTextHeight),
      madvik::MulDivRounded(designed.height, text_height_, kDesignedTextHeight)};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& work = monitor.rcWork;
  const madvik::FormRect area{static_cast<int>(work.left), static_cast<int>(work.top),
                              static_cast<int>(work.right - work.left),
                              static_cast<int>(work.bottom - work.top)};
  const madvik::FormRect place = madvik::FramePlaceOnScreen(scaled, area);
  SetWindowPos(window_, nullptr, place.left, place.top, place.width, place.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  switch (show) {
    case madvik::StartupShow::kMaximized:
      ShowWindow(window_, SW_SHOWMAXIMIZED);
      break;
    case madvik::StartupShow::kMinimized:
      // Shown when the user restores it; the Go button takes the focus then.
      ShowWindow(window_, SW_SHOWMINNOACTIVE);
      return;
    case madvik::StartupShow::kNormal:
      ShowWindow(window_, SW_SHOWNORMAL);
      break;
  }
  SetForegroundWindow(window_);
  SetFocus(Control(form::Button1));
}

void TForm1::DeliverMessage(MSG& message) {
  // A control the keyboard moves to is scrolled into view as its focus arrives (FocusChanged).
  if (!HandleWindowKeys(message) && !IsDialogMessageW(window_, &message)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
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

// The keys the window handles before the dialog keys: arrows among siblings, Enter on a push
// button, the characters the Go button's key handler sees, and Tab with Ctrl, which moves
// nothing.
bool TForm1::HandleWindowKeys(const MSG& message) {
  if (message.hwnd == nullptr || (message.hwnd != window_ && !IsChild(window_, message.hwnd))) {
    return false;
  }
  const int index = ControlIndex(message.hwnd);
  const Kind kind = index >= 0 ? Definition(index).kind : Kind::kLabel;
  // A character typed on a push button runs nothing (commands.h's CommandOfKey).
  if (message.message == WM_CHAR && kind == Kind::kButton) return true;
  if (message.message != WM_KEYDOWN) return false;
  const WPARAM key = message.wParam;
  if (key == VK_TAB && KeyHeld(VK_CONTROL)) return true;
  if (IsArrowKey(key)) {
    if (kind == Kind::kEdit || index < 0) return false;  // fields keep the arrows for the caret
    MoveFocusByArrow(message.hwnd, key == VK_RIGHT || key == VK_DOWN);
    return true;
  }
  if (key == VK_RETURN) {
    // No default button: Enter elsewhere does nothing; on a push button, what the core says.
    if (kind == Kind::kButton && index >= 0) RunKey(index, EnterAsHeld());
    return true;
  }
  return false;
}

void TForm1::MoveFocusByArrow(HWND from, bool forward) {
  const int from_index = ControlIndex(from);
  if (from_index < 0) return;
  // The siblings in tab order are those in the table's order: labels and the picture take no
  // focus, every other control does, tab stop or not.
  std::array<int, form::kControlCount> siblings{};
  int count = 0;
  int position = -1;
  for (int i = 0; i < form::kControlCount; ++i) {
    const form::Control& control = Definition(i);
    if (control.parent != Definition(from_index).parent) continue;
    if (control.kind == Kind::kLabel || control.kind == Kind::kPicture) continue;
    if (i == from_index) position = count;
    siblings[static_cast<std::size_t>(count++)] = i;
  }
  if (count < 2 || position < 0) return;
  const int next =
      siblings[static_cast<std::size_t>((position + (forward ? 1 : count - 1)) % count)];
  HWND target = Control(next);
  if (Definition(next).kind == Kind::kEdit) {
    SendMessageW(target, EM_SETSEL, 0, -1);
  }
  SetFocus(target);
  // An option reached by the keyboard becomes the chosen one, as on every desktop.
  if (Definition(next).kind == Kind::kOption) CheckOption(next);
}

void TForm1::CheckOption(int index) {
  HWND option = Control(index);
  if (SendMessageW(option, BM_GETCHECK, 0, 0) == BST_CHECKED) return;  // no change, no handler
  for (int i = 0; i < form::kControlCount; ++i) {
    if (Definition(i).kind == Kind::kOption && Definition(i).parent == Definition(index).parent) {
      SendMessageW(Control(i), BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
  UpdateOptionTabStops();
  RunEventHandler(window_, [this, index] { RadioButtonClick(index); });
}

// Tab reaches a group at its checked option; a group with none checked at its first option.
void TForm1::UpdateOptionTabStops() {
  for (int panel = 0; panel < form::kControlCount; ++panel) {
    if (!Definition(panel).option_group) continue;
    int stop = -1;
    for (int i = 0; i < form::kControlCount; ++i) {
      if (Definition(i).kind != Kind::kOption || Definition(i).parent != panel) continue;
      if (stop < 0) stop = i;
      if (SendMessageW(Control(i), BM_GETCHECK, 0, 0) == BST_CHECKED) {
        stop = i;
        break;
      }
    }
    for (int i = 0; i < form::kControlCount; ++i) {
      if (Definition(i).kind != Kind::kOption || Definition(i).parent != panel) continue;
      const LONG_PTR style = GetWindowLongPtrW(Control(i), GWL_STYLE);
      const LONG_PTR wanted = i == stop ? (style | WS_TABSTOP) : (style & ~LONG_PTR{WS_TABSTOP});
      if (wanted != style) SetWindowLongPtrW(Control(i), GWL_STYLE, wanted);
    }
  }
}

int TForm1::FieldIndex(std::string_view role) const {
  for (int i = 0; i < form::kControlCount; ++i) {
    if (Definition(i).field == role) return i;
  }
  return -1;
}

std::string TForm1::FieldText(const char* role) const {
  return madvik::windows::Utf8FromWide(madvik::windows::WindowText(Control(FieldIndex(role))));
}

void TForm1::WriteLine(int line, const std::string& text) {
  const int index = line_controls_[static_cast<std::size_t>(line)];
  SetWindowTextW(Control(index), madvik::windows::WideFromUtf8(text).c_str());
  FitLabel(index);
}

void TForm1::RouteControl(int index) {
  if (const auto action = ActionOf(Definition(index))) Run(*action);
}

bool TForm1::RouteMenuItem(int id) {
  for (const form::MenuCommand& item : form::kMenuCommands) {
    if (item.id != id) continue;
    if (const auto command = madvik::CommandOfRole(item.command)) Run(*command);
    return true;
  }
  return false;
}

void TForm1::RunKey(int index, madvik::ButtonKey key) {
  const auto action = ActionOf(Definition(index));
  if (!action || !std::holds_alternative<madvik::Command>(*action)) return;
  if (const auto command = madvik::CommandOfKey(std::get<madvik::Command>(*action), key)) {
    RunEventHandler(window_, [this, command] { Run(*command); });
  }
}

void TForm1::Run(const madvik::FormAction& action) {
  madvik::FieldTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i] = FieldText(madvik::kGoFieldRoles[i].data());
  }
  Apply(madvik::Perform(action, texts, separator_));
}

void TForm1::Apply(const madvik::FormChange& change) {
  for (std::size_t i = 0; i < change.fields.size(); ++i) {
    if (!change.fields[i]) continue;
    SetWindowTextW(Control(FieldIndex(madvik::kGoFieldRoles[i])),
                   madvik::windows::WideFromUtf8(*change.fields[i]).c_str());
  }
  for (std::size_t line = 0; line < change.lines.size(); ++line) {
    if (change.lines[line]) WriteLine(static_cast<int>(line), *change.lines[line]);
  }
  // Told before the error box opens, which screen readers speak on their own.
  if (change.announcement) {
    madvik::windows::AnnounceToScreenReaders(
        {window_, live_control_, madvik::windows::WideFromUtf8(*change.announcement)});
  }
  if (!change.box_text.empty()) madvik::windows::ShowErrorBox(window_, change.box_text);
  if (!change.link.empty()) madvik::windows::OpenInShell(LinkAddress(change.link));
  if (change.close) PostMessageW(window_, WM_CLOSE, 0, 0);
}

void TForm1::Button1Click() {
  RouteControl(form::Button1);
}

void TForm1::Button2Click() {
  RouteControl(form::Button2);
}

void TForm1::Button3Click() {
  RouteControl(form::Button3);
}

void TForm1::Button1KeyPress(madvik::ButtonKey key) {
  RunKey(form::Button1, key);
}

void TForm1::N2Click() {
  RouteMenuItem(form::N2);
}

void TForm1::N3Click() {
  RouteMenuItem(form::N3);
}

void TForm1::N4Click() {
  RouteMenuItem(form::N4);
}

void TForm1::N6Click() {
  RouteMenuItem(form::N6);
}

void TForm1::Image1Click() {
  RouteControl(form::Image1);
}

void TForm1::N7Click() {
  RouteMenuItem(form::N7);
}

void TForm1::RadioButtonClick(int index) {
  RouteControl(index);
}

void TForm1::OnCommand(int id, int code) {
  // The commands of the menu, then the controls' clicks; IDOK and IDCANCEL, which the dialog
  // keys send for Enter and Escape, mean nothing here: the window has no default button.
  if (RouteMenuItem(id)) return;
  int index = -1;
  for (int i = 0; i < form::kControlCount; ++i) {
    if (Definition(i).id == id) index = i;
  }
  if (index < 0) return;
  if (code == BN_CLICKED && Definition(index).kind == Kind::kOption) return CheckOption(index);
  if (code == BN_CLICKED || code == STN_CLICKED) RouteControl(index);
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr || self->canvas_ == nullptr) {
    return DefWindowProcW(window, message, wparam, lparam);
  }
  return self->OnMessage(message, wparam, lparam);
}

LRESULT TForm1::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      RunEventHandler(window_, [&] { OnCommand(LOWORD(wparam), HIWORD(wparam)); });
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return SendMessageW(canvas_, message, wparam, lparam);
    case WM_SIZE:
      UpdateScrollBars();
      return 0;
    case WM_HSCROLL:
      Scroll(SB_HORZ, LOWORD(wparam));
      return 0;
    case WM_VSCROLL:
      Scroll(SB_VERT, LOWORD(wparam));
      return 0;
    case WM_MOUSEWHEEL:
      Scroll(SB_VERT, GET_WHEEL_DELTA_WPARAM(wparam) > 0 ? SB_LINEUP : SB_LINEDOWN);
      return 0;
    case WM_DPICHANGED: {
      ApplyDotsPerInch(LOWORD(wparam));
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SETTINGCHANGE:
      if (madvik::windows::NamesRegionalSettings(lparam)) {
        separator_ = madvik::windows::UserDecimalSeparator();
        ApplyMenuDirection(madvik::windows::UserReadsRightToLeft());
      }
      break;
    case WM_TIMER:
      if (wparam != kAccessibleNamesTimer) break;
      KillTimer(window_, kAccessibleNamesTimer);
      SetAccessibleNames();
      return 0;
    case WM_GETOBJECT:
      SetAccessibleNames();
      break;
    case WM_SYSCOLORCHANGE:
      RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      break;
    case WM_ACTIVATE:
      // The focus comes back to the control that had it, after the error box too.
      if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) focus_while_inactive_ = focus;
      } else if (focus_while_inactive_ != nullptr && IsWindow(focus_while_inactive_) &&
                 !IsIconic(window_)) {
        SetFocus(focus_while_inactive_);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      if (focus_while_inactive_ != nullptr && IsWindow(focus_while_inactive_)) {
        SetFocus(focus_while_inactive_);
      }
      return 0;
    case WM_DESTROY:
      closing_ = true;
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY: {
      HWND window = window_;
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      window_ = nullptr;
      return DefWindowProcW(window, message, wparam, lparam);
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, wparam, lparam);
}
