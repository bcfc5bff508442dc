// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "form_layout.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <cstdint>

namespace madvik::window {

int MulDiv(int value, int numerator, int denominator) {
  const std::int64_t product = std::int64_t{value} * numerator;
  const std::int64_t half = denominator / 2;
  const std::int64_t rounded =
      product >= 0 ? (product + half) / denominator : (product - half) / denominator;
  return static_cast<int>(rounded);
}

QFont DesignedWindowFont(int dots_per_inch) {
  static const QString kDesignedFamily = QStringLiteral("MS Sans Serif");
  QFont font = QFontDatabase::families().contains(kDesignedFamily)
                   ? QFont(kDesignedFamily)
                   : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(MulDiv(kDesignedFontPixels, dots_per_inch, kDesignedDotsPerInch));
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  return font;
}

int TextHeight(const QFont& font) {
  return QFontMetrics(font).height();
}

void ScaleControls(QWidget* parent, int numerator, int denominator) {
  const auto children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* child : children) {
    const QRect designed = child->geometry();
    const int left = MulDiv(designed.x(), numerator, denominator);
    const int top = MulDiv(designed.y(), numerator, denominator);
    const int right = MulDiv(designed.x() + designed.width(), numerator, denominator);
    const int bottom = MulDiv(designed.y() + designed.height(), numerator, denominator);
    child->setGeometry(left, top, right - left, bottom - top);
    ScaleControls(child, numerator, denominator);
  }
}

void FitLabelToText(QLabel* label) {
  const QFontMetrics metrics(label->font());
  const QString text = label->text();
  const int width = metrics.horizontalAdvance(text.isEmpty() ? QStringLiteral(" ") : text);
  label->resize(width, metrics.height());
}

void FitLabelsToText(QWidget* parent) {
  const auto labels = parent->findChildren<QLabel*>();
  for (QLabel* label : labels) {
    if (label->pixmap().isNull()) FitLabelToText(label);
  }
}

}  // namespace madvik::window
