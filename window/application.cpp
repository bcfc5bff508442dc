#include "application.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <exception>

namespace madvik::window {
namespace {

// Windows hands a program at most this many characters of its own path.
constexpr qsizetype kMaxExecutablePath = 255;

// A pasted megabyte is cut down to this much from each end before it is measured, which keeps
// the measuring fast; what finally shows is far shorter.
constexpr qsizetype kMeasuredEndLength = 2048;

QString& StoredTitle() {
  static QString title;
  return title;
}

QString FileNameOf(const QString& path) {
  qsizetype folder_end = path.lastIndexOf(u'/');
#ifdef Q_OS_WIN
  folder_end = std::max(folder_end, path.lastIndexOf(u'\\'));
#endif
  return path.mid(folder_end + 1);
}

// Cuts at a character boundary, never between the two halves of a surrogate pair.
QString LeftCharacters(const QString& text, qsizetype length) {
  if (length > 0 && length < text.size() && text.at(length).isLowSurrogate()) --length;
  return text.left(length);
}

QString RightCharacters(const QString& text, qsizetype length) {
  qsizetype start = text.size() - length;
  if (start > 0 && start < text.size() && text.at(start).isLowSurrogate()) ++start;
  return text.mid(start);
}

QString CutForMeasuring(const QString& message) {
  if (message.size() <= 2 * kMeasuredEndLength) return message;
  return LeftCharacters(message, kMeasuredEndLength) + QChar(0x2026) +
         RightCharacters(message, kMeasuredEndLength);
}

// Wide enough for every message the calculations raise, narrow enough to fit any screen.
int ErrorBoxTextWidth(const QWidget* owner) {
  const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  const int screen_width = screen != nullptr ? screen->availableGeometry().width() : 800;
  return std::max(240, std::min(720, screen_width / 2));
}

}  // namespace

QString ApplicationTitleFromPath(const QString& executable_path) {
  QString name = FileNameOf(executable_path.left(kMaxExecutablePath));
  const qsizetype period = name.indexOf(u'.');
  if (period >= 0) name.truncate(period);
  if (name.isEmpty()) return name;
  return name.left(1) + name.mid(1).toLower();
}

void InitializeApplication() {
  SetApplicationTitle(ApplicationTitleFromPath(QCoreApplication::applicationFilePath()));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/madvik/madvik.png")));
}

void SetApplicationTitle(const QString& title) {
  StoredTitle() = title;
  // The desktop groups and names the program's task-bar entry by the application name.
  QCoreApplication::setApplicationName(title);
}

QString ApplicationTitle() {
  return StoredTitle();
}

QString MessageWithClosingPeriod(const QString& message) {
  if (message.isEmpty() || message.back().unicode() <= u'.') return message;
  return message + u'.';
}

QString FitMessageToWidth(const QString& message, const QFontMetrics& metrics, int max_width) {
  return metrics.elidedText(CutForMeasuring(message), Qt::ElideMiddle, max_width);
}

void ShowErrorMessage(const QString& message) {
  // Owned by the window in use, so the box opens on its screen; application modal, so every
  // window of the program waits until it is closed.
  QWidget* owner = QApplication::activeWindow();
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(), QString(), QMessageBox::Ok, owner);
  box.setWindowModality(Qt::ApplicationModal);
  // A typed text is quoted as it stands, never read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(FitMessageToWidth(MessageWithClosingPeriod(message), box.fontMetrics(),
                                ErrorBoxTextWidth(owner)));
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
}

void RunEventHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowErrorMessage(QString::fromStdString(error.what()));
  }
}

}  // namespace madvik::window
