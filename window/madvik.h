// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The program's one window. Its components come from the window definition madvik.ui and are
// fields of TForm1 under their own names (Edit1, label3, RadioButton7, N6, ...); the handlers
// bear the names of the component and event they serve.
//
//   Edit2  wrist in centimetres        Edit1  weight in kilograms
//   Edit3  protein coefficient, Edit4 body-type factor, Edit5 goal offset: near-invisible fields
//          that the three option groups fill and the energy calculation reads back
//   Panel1 eight proportion lines      Panel2 four energy lines
//
// What a control does comes from its role in the window definition (`command` on the buttons,
// the banner and the menu items, `option` on the options) and from the core's Perform
// (commands.h); the window finds each control's role, hands it to the core and applies the
// change it gets back. The handlers are kept under the names the program documents, each
// routing its own component.

#include <QMainWindow>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "commands.h"
#include "decimal_separator.h"
#include "designed_frame.h"
#include "go.h"
#include "ui_madvik.h"

class TForm1 : public QMainWindow, public Ui::TForm1 {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Where the window's outer frame opens and how large it is, as the window definition says.
  static QRect DesignedFrame() {
    return QRect(madvik::window::kDesignedFrameLeft, madvik::window::kDesignedFrameTop,
                 madvik::window::kDesignedFrameWidth, madvik::window::kDesignedFrameHeight);
  }

  // The result lines top to bottom, the proportions and then the energy lines (go.h), as their
  // `proportionLine` and `energyLine` roles in the window definition number them in each group.
  std::array<QLabel*, madvik::kResultLineCount> ResultLabels() const { return result_labels_; }

  // The edit field whose `field` role in the window definition is `role`: "wrist", "weight",
  // "factor", "coefficient" or "offset" (madvik::FieldRole).
  QLineEdit* FieldWithRole(std::string_view role) const;

  // The separator numbers are read and written with; the user's regional one.
  madvik::DecimalSeparator CurrentDecimalSeparator() const { return separator_; }

  // What the control does, as its role in the window definition names it; nullopt for a control
  // without one.
  std::optional<madvik::FormAction> ActionOf(const QObject* control) const;

  // Runs what the control's role names and applies the change to the window.
  void Route(const QObject* control);

  // Commands: Go, Clear and Exit, from the buttons and from the menu alike.
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void N2Click();
  void N3Click();
  void N4Click();

  // A key pressed while the Go button has the focus (commands.h's CommandOfKey).
  void Button1KeyPress(madvik::ButtonKey key);

  // Options: each writes its coefficient text when it becomes checked. Every option is routed by
  // its role, these nine and any other the definition holds.
  void RadioButton1Click();
  void RadioButton2Click();
  void RadioButton3Click();
  void RadioButton4Click();
  void RadioButton5Click();
  void RadioButton6Click();
  void RadioButton7Click();
  void RadioButton8Click();
  void RadioButton9Click();

  // Links handed to the desktop: mail to the author, the home page, the update page.
  void N6Click();
  void Image1Click();
  void N7Click();

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ApplyDesignedFont();
  void ApplyColours();
  void ApplyMenuDirection();
  void ConnectHandlers();
  void WatchKeys();
  // The focus scrolled into view, marked, and the narrow fields grown while focused.
  void ShowTheFocus();
  // Every signal enters the routing through the application's error handler.
  template <typename Sender, typename Signal>
  void Bind(Sender* sender, Signal signal);
  void BindOption(QRadioButton* option);
  void MoveFocusByArrow(QWidget* from, bool forward);
  void RunKey(const QPushButton* button, madvik::ButtonKey key);
  void Run(const madvik::FormAction& action);
  madvik::FieldTexts FieldTexts() const;
  // Writes the fields and lines that change, shows the error box and tells a screen reader the
  // outcome, then opens the link or closes the window.
  void Apply(const madvik::FormChange& change);

  class RoleFinder;
  void FindRoles();
  // The line at its place within the group of count lines that starts at first.
  void PlaceResultLine(QLabel* label, std::size_t first, std::size_t count, int place);

  madvik::DecimalSeparator separator_;
  std::array<QLabel*, madvik::kResultLineCount> result_labels_{};
  std::array<QLineEdit*, madvik::kGoFieldRoles.size()> fields_{};
  // Every control and menu item with a role, and what the role names.
  std::vector<std::pair<QObject*, madvik::FormAction>> routed_;
};

// The main window, set while it exists.
extern TForm1* Form1;
