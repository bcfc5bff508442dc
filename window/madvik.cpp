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
#include "form_layout.h"
#include "go.h"
#include "high_contrast.h"
#include "keyboard.h"
#include "madvik_build_settings.h"
#include "presets.h"
#include "regional_settings.h"
#include "visible_focus.h"
#include "window_font.h"

TForm1* Form1 = nullptr;

// The banner picture and the icon are compiled into this library, and a static library has to
// register them itself; the registration has to be made from the global namespace.
static void InitializeWindowResources() {
  static const bool initialized = [] {
    Q_INIT_RESOURCE(madvik);
    return true;
  }();
  (void)initialized;
}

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

void OpenInShell(const QString& address) {
  // Whether a mail program or browser took it is not our concern; failures are ignored.
  QDesktopServices::openUrl(QUrl(address));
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
  InitializeWindowResources();
  // Before the components exist, so that no screen reader meets them in their plain form.
  madvik::window::InstallAccessibleInterfaces();
  // Before the components exist, so that they inherit the window's font as they are created.
  setFont(madvik::window::DesignedWindowFont(ScreenDotsPerInch()));
  setupUi(this);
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

// The lines and fields carry their roles as dynamic properties of the window definition, so a
// line added or a field renamed there needs no list here.
void TForm1::FindRoles() {
  for (QLabel* label : Canvas->findChildren<QLabel*>()) {
    const QVariant line = label->property("resultLine");
    if (!line.isValid()) continue;
    const int number = line.toInt();
    const auto index = static_cast<std::size_t>(number);
    if (number < 0 || index >= madvik::kResultLineCount || result_labels_[index] != nullptr) {
      DefinitionLacks("numbers result line " + QString::number(number) + " twice or beyond " +
                      QString::number(madvik::kResultLineCount - 1));
    }
    result_labels_[index] = label;
  }
  for (QLineEdit* field : Canvas->findChildren<QLineEdit*>()) {
    const auto role = field->property("field").toString().toStdString();
    const auto found = std::find(kFieldRoles.begin(), kFieldRoles.end(), role);
    if (found != kFieldRoles.end()) {
      fields_[static_cast<std::size_t>(found - kFieldRoles.begin())] = field;
    }
  }
  for (std::size_t i = 0; i < result_labels_.size(); ++i) {
    if (result_labels_[i] == nullptr) DefinitionLacks("has no result line " + QString::number(i));
  }
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i] == nullptr) {
      DefinitionLacks("has no field of the role " + QString::fromUtf8(kFieldRoles[i]));
    }
  }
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
void TForm1::Bind(Sender* sender, Signal signal, void (TForm1::*handler)()) {
  connect(sender, signal, this,
          [this, handler] { RunEventHandler([this, handler] { (this->*handler)(); }); });
}

void TForm1::BindOption(QRadioButton* option, void (TForm1::*handler)()) {
  madvik::window::UpdateTabStopOfGroup(option);
  // Checking one option unchecks another: the group's tab stop moves, only the new one writes.
  connect(option, &QAbstractButton::toggled, this, [this, option, handler](bool checked) {
    madvik::window::UpdateTabStopOfGroup(option);
    if (checked) RunEventHandler([this, handler] { (this->*handler)(); });
  });
}

void TForm1::ConnectHandlers() {
  Bind(Button1, &QAbstractButton::clicked, &TForm1::Button1Click);
  Bind(Button2, &QAbstractButton::clicked, &TForm1::Button2Click);
  Bind(Button3, &QAbstractButton::clicked, &TForm1::Button3Click);
  Bind(N2, &QAction::triggered, &TForm1::N2Click);
  Bind(N3, &QAction::triggered, &TForm1::N3Click);
  Bind(N4, &QAction::triggered, &TForm1::N4Click);
  Bind(N6, &QAction::triggered, &TForm1::N6Click);
  Bind(N7, &QAction::triggered, &TForm1::N7Click);
  Bind(Image1, &ClickableImage::clicked, &TForm1::Image1Click);
  BindOption(RadioButton1, &TForm1::RadioButton1Click);
  BindOption(RadioButton2, &TForm1::RadioButton2Click);
  BindOption(RadioButton3, &TForm1::RadioButton3Click);
  BindOption(RadioButton4, &TForm1::RadioButton4Click);
  BindOption(RadioButton5, &TForm1::RadioButton5Click);
  BindOption(RadioButton6, &TForm1::RadioButton6Click);
  BindOption(RadioButton7, &TForm1::RadioButton7Click);
  BindOption(RadioButton8, &TForm1::RadioButton8Click);
  BindOption(RadioButton9, &TForm1::RadioButton9Click);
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
  if (madvik::window::IsPlainEnter(key)) {
    button->click();
    return true;
  }
  if (button == Button1) RunGoKeyPress(button, madvik::window::TypedCharacters(key));
  // Space and the rest go on to the button as usual.
  return false;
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

void TForm1::RunGoKeyPress(QObject* sender, const QString& characters) {
  for (QChar character : characters) {
    RunEventHandler([this, sender, character] {
      QChar verdict = character;
      Button1KeyPress(sender, verdict);
      // Passed on or dropped, a character shows no effect on a push button, so the verdict is
      // left unused; the key itself still reaches the button, which is how Space presses it.
    });
  }
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) {
    separator_ = madvik::window::SystemDecimalSeparator();
    ApplyMenuDirection();
  } else if (event->type() == QEvent::PaletteChange ||
             event->type() == QEvent::ApplicationPaletteChange ||
             event->type() == QEvent::ThemeChange) {
    // The desktop's colours changed (a dark theme, say, or a high-contrast one, which leaves
    // Qt's palette as it was): the tinted panels follow.
    ApplyColours();
  }
  QMainWindow::changeEvent(event);
}

madvik::GoTexts TForm1::FieldTexts() const {
  return {TextOf(FieldWithRole("wrist")), TextOf(FieldWithRole("weight")),
          TextOf(FieldWithRole("factor")), TextOf(FieldWithRole("coefficient")),
          TextOf(FieldWithRole("offset"))};
}

void TForm1::ShowResult(const madvik::GoResult& result) {
  const auto labels = ResultLabels();
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (result.lines[i]) WriteLine(labels[i], *result.lines[i]);
  }
  // After the box, if there is one: a screen reader speaks the box as it opens, and the lines
  // told first would break off there.
  if (!result.box_text.empty()) {
    madvik::window::ShowErrorBox(QString::fromStdString(result.box_text));
  }
  madvik::window::AnnounceOutcome(this, QString::fromStdString(madvik::GoAnnouncement(result)));
}

void TForm1::Button1Click() {
  ShowResult(madvik::Go(FieldTexts(), separator_));
}

void TForm1::Button2Click() {
  FieldWithRole("weight")->clear();
  FieldWithRole("wrist")->clear();
  for (QLabel* line : ResultLabels()) WriteLine(line, std::string());
}

void TForm1::Button3Click() {
  close();
}

void TForm1::N2Click() {
  Button2Click();
}

void TForm1::N3Click() {
  Button1Click();
}

void TForm1::N4Click() {
  Button3Click();
}

void TForm1::Button1KeyPress(QObject* /*sender*/, QChar& key) {
  switch (madvik::GoButtonKeyVerdict(key.unicode(), TextOf(FieldWithRole("weight")))) {
    case madvik::GoButtonKey::kRunProportions:
      ShowResult(madvik::GoProportions(TextOf(FieldWithRole("wrist")), separator_));
      return;
    case madvik::GoButtonKey::kPassOn:
      return;
    case madvik::GoButtonKey::kDiscard:
      key = QChar();
      return;
  }
}

// Each option writes its coefficient text into its field; Go reads it back from there.
void TForm1::WriteCoefficient(madvik::Option option) {
  FieldWithRole(madvik::FieldRole(madvik::CoefficientField(option)))
      ->setText(QString::fromStdString(madvik::CoefficientText(option, separator_)));
}

void TForm1::RadioButton1Click() {
  WriteCoefficient(madvik::Option::kSedentary);
}

void TForm1::RadioButton2Click() {
  WriteCoefficient(madvik::Option::kActive);
}

void TForm1::RadioButton3Click() {
  WriteCoefficient(madvik::Option::kSportsman);
}

void TForm1::RadioButton4Click() {
  WriteCoefficient(madvik::Option::kEasily);
}

void TForm1::RadioButton5Click() {
  WriteCoefficient(madvik::Option::kNormally);
}

void TForm1::RadioButton6Click() {
  WriteCoefficient(madvik::Option::kDifficultly);
}

void TForm1::RadioButton7Click() {
  WriteCoefficient(madvik::Option::kFastToDump);
}

void TForm1::RadioButton8Click() {
  WriteCoefficient(madvik::Option::kDump);
}

void TForm1::RadioButton9Click() {
  WriteCoefficient(madvik::Option::kType);
}

void TForm1::N6Click() {
  OpenInShell(QStringLiteral(MADVIK_MAIL_LINK));
}

void TForm1::Image1Click() {
  OpenInShell(QStringLiteral(MADVIK_HOME_PAGE));
}

void TForm1::N7Click() {
  OpenInShell(QStringLiteral(MADVIK_UPDATE_PAGE));
}
