// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "application.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <exception>

#include "box_text.h"
#include "desktop_font.h"
#include "go.h"
#include "high_contrast.h"
#include "lean_style.h"
#include "prepared_pictures.h"

namespace madvik::window {
namespace {

// The closing words of a message ("' is not a valid floating point value.") matter more than the
// middle of what was typed, so the kept end may take this share of the line.
constexpr int kTailPercent = 60;

QString& StoredTitle() {
  static QString title;
  return title;
}

// The characters of a text one by one, a surrogate pair counting as one.
qsizetype CharacterLength(const QString& text, qsizetype index) {
  const bool pair = text.at(index).isHighSurrogate() && index + 1 < text.size() &&
                    text.at(index + 1).isLowSurrogate();
  return pair ? 2 : 1;
}

// How many leading code units fit in the width; never splits a surrogate pair.
qsizetype HeadThatFits(const QString& text, const QFontMetricsF& metrics, qreal width) {
  qsizetype end = 0;
  qreal used = 0;
  while (end < text.size()) {
    const qsizetype length = CharacterLength(text, end);
    used += metrics.horizontalAdvance(text.mid(end, length));
    if (used > width) break;
    end += length;
  }
  return end;
}

qsizetype TailThatFits(const QString& text, const QFontMetricsF& metrics, qreal width) {
  qsizetype start = text.size();
  qreal used = 0;
  while (start > 0) {
    const qsizetype length =
        start >= 2 && text.at(start - 1).isLowSurrogate() && text.at(start - 2).isHighSurrogate()
            ? 2
            : 1;
    used += metrics.horizontalAdvance(text.mid(start - length, length));
    if (used > width) break;
    start -= length;
  }
  return text.size() - start;
}

// Wide enough for every message the calculations raise, narrow enough to fit any screen.
int ErrorBoxTextWidth(const QWidget* owner) {
  const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  const int screen_width = screen != nullptr ? screen->availableGeometry().width() : 800;
  return std::max(240, std::min(720, screen_width - 160));
}

// The error box, kept within the screen it opens on: centred over a window that hangs over
// the screen's edge it would otherwise hang over it too.
class ErrorBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    const QScreen* shown_on = screen();
    if (shown_on == nullptr) return;
    const QRect area = shown_on->availableGeometry();
    const QRect frame = frameGeometry();
    const int left = std::clamp(frame.left(), area.left(),
                                std::max(area.left(), area.right() + 1 - frame.width()));
    const int top = std::clamp(frame.top(), area.top(),
                               std::max(area.top(), area.bottom() + 1 - frame.height()));
    if (left != frame.left() || top != frame.top()) move(left, top);
  }
};

// The messages are English sentences that may quote a field text in any script. The box's label
// takes a paragraph's direction from its first strong letter, looking into the isolates the
// quoted text is wrapped in, so a text starting with an Arabic or Hebrew letter would turn the
// whole sentence round; the paragraph is told its direction instead, whatever the locale. The
// menu bar, not the box, follows the direction of the user's language.
void KeepMessageLeftToRight(const QMessageBox& box) {
  for (auto* paragraph : box.findChildren<QTextDocument*>()) {
    QTextOption option = paragraph->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    paragraph->setDefaultTextOption(option);
  }
}

// In a high-contrast theme the box takes the theme's colours as the window does, its OK button
// outlined as the window's buttons are: Qt's own palette stays light under those themes.
void FollowHighContrast(QMessageBox& box) {
  const auto high_contrast = DesktopHighContrast();
  if (!high_contrast) return;
  box.setPalette(HighContrastPalette(*high_contrast));
  OutlineControls(&box);
}

}  // namespace

QString ApplicationTitleFromPath(const QString& executable_path) {
  return QString::fromStdString(madvik::ApplicationTitleFromPath(executable_path.toStdString(),
                                                                 /*backslash_separates=*/false));
}

void InitializeApplication() {
  SetApplicationTitle(ApplicationTitleFromPath(QCoreApplication::applicationFilePath()));
  UseLeanStyle();
  UseDesktopFontByItsInstalledFamily();
  QApplication::setWindowIcon(QIcon(PixmapOf(kProgramIcon)));
}

void SetApplicationTitle(const QString& title) {
  StoredTitle() = title;
  // The desktop groups and names the program's task-bar entry by the application name.
  QCoreApplication::setApplicationName(title);
}

QString ApplicationTitle() {
  return StoredTitle();
}

QString FitMessageToWidth(const QString& message, const QFont& font, int max_width) {
  const QFontMetricsF metrics(font);
  if (message.size() < 1024 && metrics.horizontalAdvance(message) <= max_width) return message;
  // Measuring goes character by character from each end, so a pasted megabyte costs no more
  // than a line's worth of characters.
  const QString ellipsis(QChar(0x2026));
  const qreal room = max_width - metrics.horizontalAdvance(ellipsis);
  const qsizetype tail = TailThatFits(message, metrics, room * kTailPercent / 100);
  QString kept_tail = message.right(tail);
  qsizetype head = HeadThatFits(message.left(message.size() - tail), metrics,
                                room - metrics.horizontalAdvance(kept_tail));
  if (head + tail == message.size()) return message;
  // A text the core has already shortened keeps one ellipsis: the head stops before its
  // ellipsis and the tail starts after it.
  const qsizetype first_ellipsis = message.indexOf(ellipsis);
  if (first_ellipsis >= 0 && head > first_ellipsis) head = first_ellipsis;
  const qsizetype last_ellipsis = message.lastIndexOf(ellipsis);
  if (last_ellipsis >= 0 && message.size() - tail <= last_ellipsis) {
    kept_tail = message.mid(last_ellipsis + 1);
  }
  // Characters drawn side by side can take a little more room than measured one by one.
  QString fitted = message.left(head) + ellipsis + kept_tail;
  while (head > 0 && metrics.horizontalAdvance(fitted) > max_width) {
    fitted = message.left(--head) + ellipsis + kept_tail;
  }
  return fitted;
}

void ShowErrorBox(const QString& box_text) {
  // Owned by the window in use, so the box opens on its screen; application modal, so every
  // window of the program waits until it is closed.
  QWidget* owner = QApplication::activeWindow();
  ErrorBox box(QMessageBox::Critical, ApplicationTitle(), QString(), QMessageBox::Ok, owner);
  box.setWindowModality(Qt::ApplicationModal);
  // A typed text is quoted as it stands, never read as markup.
  box.setTextFormat(Qt::PlainText);
  // The core's rule first, the one every front end shares; a text still wider than the box,
  // such as 160 digits with no place to wrap, is then elided by the pixel.
  const QString shortened =
      QString::fromStdString(madvik::ShortenedBoxText(box_text.toStdString()));
  box.setText(FitMessageToWidth(shortened, box.font(), ErrorBoxTextWidth(owner)));
  KeepMessageLeftToRight(box);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  FollowHighContrast(box);
  const QPointer<QWidget> active_before(owner);
  box.exec();
  // The user goes on where the box interrupted, without first clicking back into the window.
  if (active_before != nullptr) active_before->activateWindow();
}

void RunEventHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowErrorBox(QString::fromStdString(madvik::ErrorBoxText(error)));
  }
}

}  // namespace madvik::window
