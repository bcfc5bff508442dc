// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "no_display.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace madvik::app {
namespace {

constexpr char kNoDisplayLine[] =
    "madvik: cannot open a display; run it in a desktop session, or without one as: "
    "xvfb-run madvik\n";

// How Qt begins its warning when the platform asked for (-platform, QT_QPA_PLATFORM) is not
// installed at all, the name following in double quotes. That start is no display problem:
// telling a user on a desktop to try xvfb-run would send them the wrong way.
constexpr char kPluginNotFound[] = "Could not find the Qt platform plugin \"";

// A message as Qt logged it; the context's texts are copied, as Qt owns them only for the call.
struct HeldMessage {
  QtMsgType type;
  std::string file;
  int line;
  std::string function;
  std::string category;
  QString text;
};

std::mutex held_mutex;
std::vector<HeldMessage> held_messages;
QtMessageHandler previous_handler = nullptr;

// The platform named in Qt's warning that it has no such plugin, if Qt gave one.
std::optional<QString> MissingPlatform(const QString& text) {
  const QString start = QString::fromLatin1(kPluginNotFound);
  if (!text.startsWith(start)) return std::nullopt;
  const qsizetype end = text.indexOf(u'"', start.size());
  if (end < 0) return std::nullopt;
  return text.mid(start.size(), end - start.size());
}

// The one line for a start that failed: a platform that is not installed, or no display.
std::string FailedStartLine() {
  const std::lock_guard lock(held_mutex);
  for (const HeldMessage& message : held_messages) {
    if (const auto platform = MissingPlatform(message.text)) {
      return "madvik: Qt has no platform plugin named '" + platform->toStdString() +
             "' (asked for by -platform or QT_QPA_PLATFORM)\n";
    }
  }
  return kNoDisplayLine;
}

// Qt's platform start-up is the one place that reports a missing display or platform, and it
// does so with a fatal message; a fatal message while it runs therefore means one of the two.
// The process ends at once: Qt is half started, so nothing of it may be torn down, and a core
// would help nobody.
void HoldBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fputs(FailedStartLine().c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  }
  const auto copy = [](const char* text_or_null) {
    return std::string(text_or_null != nullptr ? text_or_null : "");
  };
  // The X11 platform starts its event thread while the application starts.
  const std::lock_guard lock(held_mutex);
  held_messages.push_back(HeldMessage{type, copy(context.file), context.line,
                                      copy(context.function), copy(context.category), text});
}

// Through whatever handler is installed now, as if Qt had just said it.
void PassOn(const HeldMessage& message) {
  const QMessageLogContext context(message.file.c_str(), message.line, message.function.c_str(),
                                   message.category.c_str());
  qt_message_output(message.type, context, message.text);
}

}  // namespace

NoDisplayGuard::NoDisplayGuard() {
  previous_handler = qInstallMessageHandler(HoldBack);
}

NoDisplayGuard::~NoDisplayGuard() {
  Release();
}

void NoDisplayGuard::Release() {
  if (!watching_) return;
  watching_ = false;
  qInstallMessageHandler(previous_handler);
  std::vector<HeldMessage> messages;
  {
    const std::lock_guard lock(held_mutex);
    messages.swap(held_messages);
  }
  for (const HeldMessage& message : messages) PassOn(message);
}

}  // namespace madvik::app
