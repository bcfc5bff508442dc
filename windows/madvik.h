// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The main window TForm1 over Win32: its controls are made from the table the window
// definition gives (madvik_form.h), its handlers call the core, and its keys follow the
// desktop's dialogs with the window's own rules on top (arrows among siblings, Enter on a push
// button, an option group reached at its checked option or, with none checked, its first).

#include <windows.h>

#include <array>
#include <string>
#include <string_view>

#include "commands.h"
#include "decimal_separator.h"
#include "form_rules.h"
#include "go.h"
#include "madvik_form.h"

class TForm1 {
 public:
  // Creates the window hidden, with every control, its colours, fonts and places for the
  // screen it opens on; no option is checked and every field and line is empty.
  explicit TForm1(HINSTANCE instance);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  HWND Handle() const { return window_; }
  HWND Control(int index) const { return controls_[static_cast<std::size_t>(index)]; }
  // Index into madvik::windows::form::kControls of a control's window, -1 for any other.
  int ControlIndex(HWND control) const;
  HWND Canvas() const { return canvas_; }

  // Shows the window at its designed place and size, moved onto the monitor's work area and cut
  // to it where larger (the window then scrolls), opened as the start asked, the Go button
  // focused and scrolled into view.
  void ShowAtStart(madvik::StartupShow show);

  // One message of the message loop: the window's own keys, then the dialog keys
  // (IsDialogMessageW), else translated and dispatched. The tests send keys through it too.
  void DeliverMessage(MSG& message);

  madvik::DecimalSeparator CurrentDecimalSeparator() const { return separator_; }
  int DotsPerInch() const { return dpi_; }
  // The height of a line of the window's font, the measure every place is scaled by.
  int TextHeight() const { return text_height_; }
  // How setting the accessible names went (E_NOTIMPL where the system cannot keep them); sets
  // them now where they are not set yet.
  HRESULT AccessibleNamesResult();
  // Whether the accessible names are set yet: at once where a screen reader runs, else once the
  // first frame is drawn or when something asks the window for its accessible object.
  bool AccessibleNamesSet() const { return accessible_names_set_; }
  // The caption a field drawn too narrow to read shows beside it while it has the focus
  // (hidden otherwise), and the control whose name tells older screen readers what Go wrote.
  HWND FieldCaption() const { return field_caption_; }
  HWND LiveControl() const { return live_control_; }

  // The menu bar reads right to left only where the user's language does.
  void ApplyMenuDirection(bool right_to_left);

  // Handlers, named after their component and event as in the window definition. Each runs
  // what its component's role names (commands.h), as every click, menu command and key does.
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button1KeyPress(madvik::ButtonKey key);
  void N2Click();
  void N3Click();
  void N4Click();
  void N6Click();
  void N7Click();
  void Image1Click();
  void RadioButtonClick(int index);  // any option, by its index into kControls

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void OnCommand(int id, int code);

  void CreateControls();
  void CreateControl(int index);
  madvik::FormRect PlaceOf(int index, const std::wstring& text) const;
  void SetAccessibleNames();
  void ApplyDotsPerInch(int dpi);
  void UseFontsFor(int dpi);
  void PlaceControls();
  void FitLabel(int index);
  void FitOption(int index);
  void UpdateScrollBars();
  void Scroll(int bar, int code);
  void PlaceCanvas();
  void ScrollIntoView(HWND control);
  static void OnFocusChanged(void* self, HWND control, bool gained);
  void FocusChanged(HWND control, bool gained);
  void PlaceField(int index, bool focused);
  int ReadableFieldWidth() const;
  void PlaceFieldCaption();

  bool HandleWindowKeys(const MSG& message);
  void MoveFocusByArrow(HWND from, bool forward);
  void CheckOption(int index);
  void UpdateOptionTabStops();
  int FieldIndex(std::string_view role) const;
  std::string FieldText(const char* role) const;
  void WriteLine(int line, const std::string& text);
  // What the control at index or the menu item with the command id does; false where no menu
  // item has the id.
  void RouteControl(int index);
  bool RouteMenuItem(int id);
  void RunKey(int index, madvik::ButtonKey key);
  void Run(const madvik::FormAction& action);
  // Writes the fields and lines that change, tells a screen reader the outcome and shows the
  // error box, then opens the link or closes the window.
  void Apply(const madvik::FormChange& change);

  HINSTANCE instance_;
  HWND window_ = nullptr;
  HWND canvas_ = nullptr;
  HWND field_caption_ = nullptr;
  madvik::FormRect field_caption_place_{};  // on the canvas
  HWND live_control_ = nullptr;
  bool closing_ = false;
  std::array<HWND, madvik::windows::form::kControlCount> controls_{};
  std::array<int, madvik::kResultLineCount> line_controls_{};
  HFONT font_ = nullptr;
  HFONT bold_font_ = nullptr;
  HBITMAP banner_ = nullptr;
  int dpi_ = 96;
  int text_height_ = 13;
  int border_ = 1;
  madvik::FormRect canvas_rect_{};
  int scroll_x_ = 0;
  int scroll_y_ = 0;
  bool updating_scroll_bars_ = false;
  HWND focus_while_inactive_ = nullptr;
  madvik::DecimalSeparator separator_;
  HRESULT accessible_names_ = S_OK;
  bool accessible_names_set_ = false;
};

// The one main window, as the calculations and Clear reach it.
extern TForm1* Form1;
