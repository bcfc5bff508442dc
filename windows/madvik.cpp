// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "madvik.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>

#include "banner.h"
#include "focus_marks.h"
#include "form_parts.h"
#include "regional.h"
#include "surfaces.h"
#include "text.h"

namespace {

namespace form = madvik::windows::form;
using form::Kind;
using madvik::windows::form_parts::Definition;
using madvik::windows::form_parts::RunEventHandler;
using madvik::windows::form_parts::SetControlFont;

constexpr wchar_t kFormClass[] = L"MadvikForm";
// A timer comes after every paint that is due, so the accessible names follow the first frame.
constexpr UINT_PTR kAccessibleNamesTimer = 1;

// A screen reader that runs says so through this system setting.
bool ScreenReaderRuns() {
  BOOL runs = FALSE;
  return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &runs, 0) && runs;
}

using madvik::kDesignedDotsPerInch;
using madvik::kDesignedTextHeight;

// The definition's result lines are the lines Go writes, one control each.
static_assert(form::kResultLineCount == static_cast<int>(madvik::kResultLineCount),
              "the window definition places another number of result lines than Go makes");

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
