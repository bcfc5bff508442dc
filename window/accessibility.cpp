// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>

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

QAccessibleInterface* WindowAccessibleInterface(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String("ClickableImage")) {
    return new BannerLinkAccessible(static_cast<ClickableImage*>(object));
  }
  if (class_name == QLatin1String("QFrame") && IsOptionGroupPanel(object)) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
  static const bool installed = [] {
    QAccessible::installFactory(&WindowAccessibleInterface);
    return true;
  }();
  (void)installed;
}

}  // namespace madvik::window
