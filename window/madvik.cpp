// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "madvik.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QShortcut>
#include <QUrl>
#include <algorithm>
#include <array>

#include "accessibility.h"
#include "application.h"
#include "commands.h"
#include "desktop_font.h"
#include "form_layout.h"
#include "high_contrast.h"
#include "keyboard.h"
#include "madvik_build_settings.h"
#include "prepared_pictures.h"
#include "regional_settings.h"
#include "visible_focus.h"
#include "window_font.h"
#include "window_roles.h"

TForm1* Form1 = nullptr;

namespace {

using madvik::window::RunEventHandler;

int ScreenDotsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : madvik::kDesignedDotsPerInch;
}

// The window definition's colours. clBtnFace and clWindowText, the window and its text, are the
// desktop's own, which the window keeps from the application palette. clInfoBk, behind the result
// lines, is the desktop's tool-tip colour, so its text takes the tool tips' text colour: on a dark
// desktop both turn with it. clSilver, behind the options, is a fixed grey on every desktop, so
// the captions on it are black, which reads on it whatever the theme (11.5:1).
struct PanelColours {
  QColor background;
  QColor text;
};

PanelColours InfoColours() {
  const QPalette desktop = QGuiApplication::palette();
  return {desktop.color(QPalette::ToolTipBase), desktop.color(QPalette::ToolTipText)};
}

const PanelColours kSilverColours{QColor(0xC0, 0xC0, 0xC0), QColor(Qt::black)};

// The panel's controls inherit the colours: labels and options paint themselves in them.
void Paint(QWidget* panel, const PanelColours& colours) {
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, colours.background);
  palette.setColor(QPalette::Button, colours.background);
  palette.setColor(QPalette::WindowText, colours.text);
  palette.setColor(QPalette::ButtonText, colours.text);
  panel->setPalette(palette);
}

void WriteLine(QLabel* label, const std::string& line) {
  label->setText(QString::fromStdString(line));
  madvik::window::FitLabelToText(label);
}

// The address of each link, by its command role, as the build sets them.
QString LinkAddress(std::string_view role) {
  if (role == madvik::CommandRoleOf(madvik::Command::kMail)) {
    return QStringLiteral(MADVIK_MAIL_LINK);
  }
  if (role == madvik::CommandRoleOf(madvik::Command::kHomePage)) {
    return QStringLiteral(MADVIK_HOME_PAGE);
  }
  return QStringLiteral(MADVIK_UPDATE_PAGE);
}

void OpenInShell(const QString& address) {
  // Whether a mail program or browser took it is not our concern; failures are ignored.
  QDesktopServices::openUrl(QUrl(address));
}

// The buttons, the banner, the options and the menu items of the definition, room for them all
// made at once.
constexpr std::size_t kRoutedControlsExpected = 32;

// A role the core does not know stops the program: the control would do nothing.
[[noreturn]] void UnknownRole(const QObject* control) {
  qFatal("The window definition madvik.ui gives %s a role the core lacks",
         qPrintable(control->objectName()));
}

madvik::ButtonKey ButtonKeyOf(const QKeyEvent& key) {
  if (madvik::window::IsPlainEnter(key)) return madvik::ButtonKey::kEnter;
  if (madvik::window::IsShiftEnter(key)) return madvik::ButtonKey::kShiftEnter;
  return madvik::ButtonKey::kOther;
}

// The roles of the typed fields in the window definition, in the order TForm1 keeps them.
constexpr auto& kFieldRoles = madvik::kGoFieldRoles;

[[noreturn]] void DefinitionLacks(const QString& what) {
  qFatal("The window definition madvik.ui %s", qPrintable(what));
}

std::string TextOf(const QLineEdit* field) {
  return field->text().toStdString();
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent), separator_(madvik::window::SystemDecimalSeparator()) {
  // Before the components exist, so that no screen reader meets them in their plain form.
  madvik::window::InstallAccessibleInterfaces();
  // Before the components exist, so that they inherit the window's font as they are created.
  setFont(madvik::window::DesignedWindowFont(ScreenDotsPerInch()));
  setupUi(this);
  // The definition's banner file is not compiled in (prepared_picture.h): its pixels are.
  Image1->setPixmap(madvik::window::PixmapOf(madvik::window::kBanner));
  Form1 = this;
  FindRoles();
  ApplyDesignedFont();
  ApplyColours();
  ApplyMenuDirection();
  ConnectHandlers();
  WatchKeys();
  ShowTheFocus();
  // With no control named as the first, the first tab stop takes the focus: the Go button.
  Button1->setFocus(Qt::OtherFocusReason);
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

// What each role of the window definition's table (window_roles.h) puts in its place.
class TForm1::RoleFinder {
 public:
  explicit RoleFinder(TForm1& form) : form_(form) {}

  void Field(QLineEdit* field, std::string_view role) {
    const auto found = std::find(kFieldRoles.begin(), kFieldRoles.end(), role);
    if (found != kFieldRoles.end()) {
      form_.fields_[static_cast<std::size_t>(found - kFieldRoles.begin())] = field;
    }
  }
  // A line's place within its group, the proportions' or the energy lines': the energy lines
  // come after every proportion line the core makes.
  void ProportionLine(QLabel* line, int place) {
    form_.PlaceResultLine(line, 0, madvik::kProportionLineCount, place);
  }
  void EnergyLine(QLabel* line, int place) {
    form_.PlaceResultLine(line, madvik::kProportionLineCount, madvik::kEnergyLineCount, place);
  }
  void Command(QObject* control, std::string_view role) {
    const auto command = madvik::CommandOfRole(role);
    if (!command) UnknownRole(control);
    form_.routed_.emplace_back(control, *command);
  }
  void Option(QObject* control, std::string_view role) {
    const auto option = madvik::OptionOfRole(role);
    if (!option) UnknownRole(control);
    form_.routed_.emplace_back(control, *option);
  }

 private:
  TForm1& form_;
};

// The roles come from the window definition's table, so a line added or a field renamed there
// needs no list here, and no control is searched for.
void TForm1::FindRoles() {
  routed_.reserve(kRoutedControlsExpected);
  RoleFinder finder(*this);
  madvik::window::definition::ForEachRole(*this, finder);
  for (std::size_t i = 0; i < result_labels_.size(); ++i) {
    if (result_labels_[i] == nullptr) DefinitionLacks("has no result line " + QString::number(i));
  }
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i] == nullptr) {
      DefinitionLacks("has no field of the role " + QString::fromUtf8(kFieldRoles[i]));
    }
  }
}

void TForm1::PlaceResultLine(QLabel* label, std::size_t first, std::size_t count, int place) {
  const auto index = first + static_cast<std::size_t>(place);
  if (place < 0 || static_cast<std::size_t>(place) >= count || result_labels_[index] != nullptr) {
    DefinitionLacks("numbers a result line " + QString::number(place) + " twice or beyond " +
                    QString::number(count - 1) + " in its group");
  }
  result_labels_[index] = label;
}

std::optional<madvik::FormAction> TForm1::ActionOf(const QObject* control) const {
  for (const auto& [routed, action] : routed_) {
    if (routed == control) return action;
  }
  return std::nullopt;
}

QLineEdit* TForm1::FieldWithRole(std::string_view role) const {
  const auto found = std::find(kFieldRoles.begin(), kFieldRoles.end(), role);
  return found != kFieldRoles.end() ? fields_[static_cast<std::size_t>(found - kFieldRoles.begin())]
                                    : nullptr;
}

void TForm1::ApplyDesignedFont() {
  // The menu bar keeps the desktop's menu font, as menus do everywhere else.
  MainMenu1->setFont(QApplication::font(MainMenu1));
  const int text_height = madvik::window::TextHeight(font());
  if (text_height != madvik::kDesignedTextHeight) {
    madvik::window::ScaleControls(Canvas, text_height, madvik::kDesignedTextHeight);
  }
  madvik::window::FitLabelsToText(Canvas);
  madvik::window::FitOptionsToCaptions(Canvas);
  // The scrolled area reaches to the right and bottom edges of the outermost controls.
  const QRect extent = Canvas->childrenRect();
  Canvas->setFixedSize(extent.x() + extent.width(), extent.y() + extent.height());
}

void TForm1::ApplyColours() {
  const auto high_contrast = madvik::window::DesktopHighContrast();
  if (high_contrast) {
    // Every part of the window in the theme's two colours, the tinted panels too, and an
    // outline around each field, button and option box that stands out as the text does.
    setPalette(madvik::window::HighContrastPalette(*high_contrast));
    const PanelColours theme{palette().color(QPalette::Window),
                             palette().color(QPalette::WindowText)};
    for (QWidget* panel : {Panel1, Panel2, Panel3, Panel4, Panel5}) Paint(panel, theme);
    madvik::window::OutlineControls(Canvas);
  } else {
    // Back from a high-contrast theme, the window takes the desktop's palette again.
    if (testAttribute(Qt::WA_SetPalette)) setPalette(QPalette());
    for (QWidget* panel : {Panel1, Panel2}) Paint(panel, InfoColours());
    for (QWidget* panel : {Panel3, Panel4, Panel5}) Paint(panel, kSilverColours);
  }
  // Beyond the controls the window shows its own face colour, also while scrolled.
  ScrollBox->viewport()->setBackgroundRole(QPalette::Window);
  ScrollBox->viewport()->setAutoFillBackground(true);
  Canvas->setAutoFillBackground(true);
}

void TForm1::ApplyMenuDirection() {
  // The menu reads right to left only where the user's language does.
  MainMenu1->setLayoutDirection(madvik::window::SystemReadsRightToLeft() ? Qt::RightToLeft
                                                                         : Qt::LeftToRight);
}

template <typename Sender, typename Signal>
void TForm1::Bind(Sender* sender, Signal signal) {
  connect(sender, signal, this,
          [this, sender] { RunEventHandler([this, sender] { Route(sender); }); });
}

void TForm1::BindOption(QRadioButton* option) {
  madvik::window::UpdateTabStopOfGroup(option);
  // Checking one option unchecks another: the group's tab stop moves, only the new one writes.
  connect(option, &QAbstractButton::toggled, this, [this, option](bool checked) {
    madvik::window::UpdateTabStopOfGroup(option);
    if (checked) RunEventHandler([this, option] { Route(option); });
  });
}

// Each control the definition gives a role is connected by what it is, not by its name.
void TForm1::ConnectHandlers() {
  for (const auto& [control, action] : routed_) {
    if (auto* const item = qobject_cast<QAction*>(control)) {
      Bind(item, &QAction::triggered);
    } else if (auto* const image = qobject_cast<ClickableImage*>(control)) {
      Bind(image, &ClickableImage::clicked);
    } else if (auto* const option = qobject_cast<QRadioButton*>(control)) {
      BindOption(option);
    } else if (auto* const button = qobject_cast<QAbstractButton*>(control)) {
      Bind(button, &QAbstractButton::clicked);
    }
  }
}

// After the layout is scaled: the narrow fields grow to the width of the others as scaled.
void TForm1::ShowTheFocus() {
  madvik::window::ShowFocusMarks(Canvas);
  madvik::window::WidenNarrowFieldsWhileFocused(Canvas);
  madvik::window::KeepFocusInView(ScrollBox);
}

void TForm1::WatchKeys() {
  for (QWidget* control : madvik::window::ControlsWalkedByArrows(Canvas)) {
    control->installEventFilter(this);
  }
  // Keys a field leaves unused (Up and Down, Page Down) would otherwise reach the scrolled area
  // and move it; the window scrolls by its scroll bars only.
  ScrollBox->installEventFilter(this);
  madvik::window::ShowKeyboardInMenuBar(MainMenu1);
  auto* const menu_key = new QShortcut(QKeySequence(Qt::Key_F10), this);
  connect(menu_key, &QShortcut::activated, this,
          [this] { madvik::window::TakeKeyboardToMenuBar(MainMenu1); });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
  if (watched == ScrollBox) return true;
  auto* const widget = static_cast<QWidget*>(watched);
  const auto& key = *static_cast<QKeyEvent*>(event);
  if (madvik::window::IsArrowKey(key)) {
    if (!madvik::window::AltHeld(key)) {
      MoveFocusByArrow(widget, madvik::window::ArrowMovesForward(key));
    }
    return true;
  }
  auto* const button = qobject_cast<QPushButton*>(widget);
  if (button == nullptr) return false;
  if (madvik::window::IsEnter(key)) {
    // Enter with or without Shift, Ctrl or Alt does what the core says for that button, and
    // never reaches the button itself.
    RunKey(button, ButtonKeyOf(key));
    return true;
  }
  // Space and the rest go on to the button as usual.
  return false;
}

void TForm1::RunKey(const QPushButton* button, madvik::ButtonKey key) {
  const auto action = ActionOf(button);
  if (!action || !std::holds_alternative<madvik::Command>(*action)) return;
  if (const auto command = madvik::CommandOfKey(std::get<madvik::Command>(*action), key)) {
    RunEventHandler([this, command] { Run(*command); });
  }
}

void TForm1::MoveFocusByArrow(QWidget* from, bool forward) {
  QWidget* const target = madvik::window::ArrowKeyTarget(from, forward);
  if (target == nullptr) return;
  target->setFocus(Qt::TabFocusReason);
  // An option reached by the keyboard becomes the chosen one, as on every desktop.
  if (auto* option = qobject_cast<QRadioButton*>(target);
      option != nullptr && !option->isChecked()) {
    option->click();
  }
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) {
    separator_ = madvik::window::SystemDecimalSeparator();
    ApplyMenuDirection();
  } else if (event->type() == QEvent::PaletteChange ||
             event->type() == QEvent::ApplicationPaletteChange ||
             event->type() == QEvent::ThemeChange) {
    if (event->type() == QEvent::ThemeChange) madvik::window::FollowDesktopFontAfterThemeChange();
    // The desktop's colours changed (a dark theme, say, or a high-contrast one, which leaves
    // Qt's palette as it was): the tinted panels follow.
    ApplyColours();
  }
  QMainWindow::changeEvent(event);
}

madvik::FieldTexts TForm1::FieldTexts() const {
  madvik::FieldTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = TextOf(fields_[i]);
  return texts;
}

void TForm1::Route(const QObject* control) {
  if (const auto action = ActionOf(control)) Run(*action);
}

void TForm1::Run(const madvik::FormAction& action) {
  Apply(madvik::Perform(action, FieldTexts(), separator_));
}

void TForm1::Apply(const madvik::FormChange& change) {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (change.fields[i]) fields_[i]->setText(QString::fromStdString(*change.fields[i]));
  }
  const auto labels = ResultLabels();
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (change.lines[i]) WriteLine(labels[i], *change.lines[i]);
  }
  // After the box, if there is one: a screen reader speaks the box as it opens, and the lines
  // told first would break off there.
  if (!change.box_text.empty()) {
    madvik::window::ShowErrorBox(QString::fromStdString(change.box_text));
  }
  if (change.announcement) {
    madvik::window::AnnounceOutcome(this, QString::fromStdString(*change.announcement));
  }
  if (!change.link.empty()) OpenInShell(LinkAddress(change.link));
  if (change.close) close();
}

void TForm1::Button1Click() {
  Route(Button1);
}

void TForm1::Button2Click() {
  Route(Button2);
}

void TForm1::Button3Click() {
  Route(Button3);
}

void TForm1::N2Click() {
  Route(N2);
}

void TForm1::N3Click() {
  Route(N3);
}

void TForm1::N4Click() {
  Route(N4);
}

void TForm1::Button1KeyPress(madvik::ButtonKey key) {
  RunKey(Button1, key);
}

void TForm1::RadioButton1Click() {
  Route(RadioButton1);
}

void TForm1::RadioButton2Click() {
  Route(RadioButton2);
}

void TForm1::RadioButton3Click() {
  Route(RadioButton3);
}

void TForm1::RadioButton4Click() {
  Route(RadioButton4);
}

void TForm1::RadioButton5Click() {
  Route(RadioButton5);
}

void TForm1::RadioButton6Click() {
  Route(RadioButton6);
}

void TForm1::RadioButton7Click() {
  Route(RadioButton7);
}

void TForm1::RadioButton8Click() {
  Route(RadioButton8);
}

void TForm1::RadioButton9Click() {
  Route(RadioButton9);
}

void TForm1::N6Click() {
  Route(N6);
}

void TForm1::Image1Click() {
  Route(Image1);
}

void TForm1::N7Click() {
  Route(N7);
}
