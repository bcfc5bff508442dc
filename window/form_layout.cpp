// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "form_layout.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>

#include "form_rules.h"

namespace madvik::window {

FormRect ToFormRect(const QRect& rect) {
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QRect ToQRect(const FormRect& rect) {
  return QRect(rect.left, rect.top, rect.width, rect.height);
}

int TextHeight(const QFont& font) {
  return QFontMetrics(font).height();
}

void ScaleControls(QWidget* parent, int numerator, int denominator) {
  const auto children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* child : children) {
    child->setGeometry(ToQRect(ScaledRect(ToFormRect(child->geometry()), numerator, denominator)));
    ScaleControls(child, numerator, denominator);
  }
}

namespace {

// Only the width can cut a line short: the rows are placed by design, the top one overlapping
// its panel's bevel by a pixel of the empty space above its letters.
bool RunsPastItsParent(const QLabel* label) {
  const QWidget* parent = label->parentWidget();
  if (parent == nullptr) return false;
  const QRect inner = parent->contentsRect();
  return label->x() < inner.left() || label->geometry().right() > inner.right();
}

}  // namespace

void FitLabelToText(QLabel* label) {
  const QFontMetrics metrics(label->font());
  const QString text = label->text();
  const int width = metrics.horizontalAdvance(text.isEmpty() ? QStringLiteral(" ") : text);
  label->resize(width, metrics.height());
  label->setToolTip(RunsPastItsParent(label) ? text : QString());
}

void FitLabelsToText(QWidget* parent) {
  const auto labels = parent->findChildren<QLabel*>();
  for (QLabel* label : labels) {
    if (label->pixmap().isNull()) FitLabelToText(label);
  }
}

namespace {

// The first pixel to the right of the option that it may not cover: the nearest control that
// shares its row, else the first pixel past its parent's inner edge.
int RightLimitOf(const QWidget* option) {
  const QWidget* parent = option->parentWidget();
  if (parent == nullptr) return option->geometry().right() + 1;
  int limit = parent->contentsRect().right() + 1;
  const QRect place = option->geometry();
  const auto siblings = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (const QWidget* sibling : siblings) {
    const QRect other = sibling->geometry();
    const bool same_row = other.top() <= place.bottom() && other.bottom() >= place.top();
    if (sibling != option && same_row && other.left() > place.left()) {
      limit = std::min(limit, other.left());
    }
  }
  return limit;
}

}  // namespace

void FitOptionToCaption(QRadioButton* option) {
  const int width = OptionWidthForCaption(option->x(), option->width(), option->sizeHint().width(),
                                          RightLimitOf(option));
  if (width != option->width()) option->resize(width, option->height());
}

void FitOptionsToCaptions(QWidget* parent) {
  const auto options = parent->findChildren<QRadioButton*>();
  for (QRadioButton* option : options) FitOptionToCaption(option);
}

}  // namespace madvik::window
