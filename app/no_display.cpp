// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "no_display.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace madvik::app {
namespace {

constexpr char kNoDisplayLine[] =
    "madvik: cannot open a display; run it in a desktop session, or without one as: "
    "xvfb-run madvik\n";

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

// Qt's platform start-up is the one place that reports a missing display, and it does so with
// a fatal message; a fatal message while it runs therefore means no display could be opened.
// The process ends at once: Qt is half started, so nothing of it may be torn down, and a core
// would help nobody.
void HoldBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fputs(kNoDisplayLine, stderr);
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
