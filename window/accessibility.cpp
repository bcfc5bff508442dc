// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFrame>
#include <QPointer>
#include <QTimer>

#include "clickable_image.h"

namespace madvik::window {
namespace {

// The banner opens the home page when clicked, so screen readers offer it as a link that can be
// pressed. It stays out of the tab order: pressing it through assistive technology needs no focus.
class BannerLinkAccessible : public QAccessibleWidget {
 public:
  explicit BannerLinkAccessible(ClickableImage* banner)
      : QAccessibleWidget(banner, QAccessible::Link) {}

  QAccessible::State state() const override {
    QAccessible::State link_state = QAccessibleWidget::state();
    link_state.linked = true;
    return link_state;
  }

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (widget()->isEnabled()) names.prepend(pressAction());
    return names;
  }

  void doAction(const QString& action_name) override {
    // Pressing goes the way of a mouse click, through the same handler.
    if (action_name == pressAction() && widget()->isEnabled()) {
      emit static_cast<ClickableImage*>(widget())->clicked();
      return;
    }
    QAccessibleWidget::doAction(action_name);
  }
};

// Plain panels read as nothing in particular; the ones holding a group of options, marked so in
// the window definition, announce as a group under their heading's words.
bool IsOptionGroupPanel(QObject* object) {
  return qobject_cast<QFrame*>(object) != nullptr && object->property("optionGroup").toBool();
}

// The property that marks the window's notice of a run's outcome, and the name of what waits to
// show it.
constexpr char kOutcomeNotice[] = "outcomeNotice";
constexpr char kWaitingNotice[] = "waitingOutcomeNotice";

bool IsOutcomeNotice(QObject* object) {
  return object->property(kOutcomeNotice).toBool();
}

QAccessibleInterface* WindowAccessibleInterface(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String("ClickableImage")) {
    return new BannerLinkAccessible(static_cast<ClickableImage*>(object));
  }
  if (class_name == QLatin1String("QWidget") && IsOutcomeNotice(object)) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
  }
  if (class_name == QLatin1String("QFrame") && IsOptionGroupPanel(object)) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
  }
  return nullptr;
}

// The notice a window tells its outcomes through: a child without a face of its own or a place
// in the tab order, made on the first outcome.
QWidget* OutcomeNotice(QWidget* window) {
  for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (IsOutcomeNotice(child)) return child;
  }
  auto* const notice = new QWidget(window);
  notice->setProperty(kOutcomeNotice, true);
  notice->setFocusPolicy(Qt::NoFocus);
  notice->setAttribute(Qt::WA_TransparentForMouseEvents);
  notice->setGeometry(0, 0, 0, 0);
  notice->hide();
  return notice;
}

// Shows the notice once its window is active again, after the focus has come back to it.
class ShowWhenActive : public QObject {
 public:
  ShowWhenActive(QWidget* window, QWidget* notice) : QObject(window), notice_(notice) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) {
      watched->removeEventFilter(this);
      // Queued behind the focus's return, which the activation brings.
      QTimer::singleShot(0, this, [this] {
        if (notice_ != nullptr) notice_->show();
        deleteLater();
      });
    }
    return false;
  }

 private:
  QPointer<QWidget> notice_;
};

// A later run's outcome takes the place of one still waiting, an empty one too.
void StopWaiting(QWidget* window) {
  for (auto* waiting : window->findChildren<QObject*>(kWaitingNotice, Qt::FindDirectChildrenOnly)) {
    window->removeEventFilter(waiting);
    delete waiting;
  }
}

void ShowOnceActive(QWidget* window, QWidget* notice) {
  auto* const waiter = new ShowWhenActive(window, notice);
  waiter->setObjectName(kWaitingNotice);
}

}  // namespace

void AnnounceOutcome(QWidget* window, const QString& text) {
  QWidget* const notice = OutcomeNotice(window);
  StopWaiting(window);
  // Hidden first, so that it shows anew for every run, the same outcome twice in a row too; a run
  // that wrote nothing leaves it hidden, and its error box speaks for it.
  notice->hide();
  if (text.isEmpty()) return;
  notice->setAccessibleName(text);
  if (window->isActiveWindow()) {
    notice->show();
    return;
  }
  // Back from an error box: a screen reader first says where the user is again, and whatever
  // it says next breaks off what it was saying, so the lines wait until the window is active.
  ShowOnceActive(window, notice);
}

void InstallAccessibleInterfaces() {
  static const bool installed = [] {
    QAccessible::installFactory(&WindowAccessibleInterface);
    return true;
  }();
  (void)installed;
}

}  // namespace madvik::window
