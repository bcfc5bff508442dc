// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "lean_style.h"

#include <QApplication>
#include <QFrame>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>
#include <cmath>
#include <memory>
#include <optional>

namespace madvik::window {
namespace {

// The real icon, asked of the style when first needed and then kept. Copies of the icon share it.
class MadeOnFirstUse {
 public:
  MadeOnFirstUse(const QStyle* style, QStyle::StandardPixmap which, const QStyleOption* option,
                 const QWidget* widget)
      : style_(const_cast<QStyle*>(style)), which_(which), widget_(const_cast<QWidget*>(widget)) {
    if (option != nullptr) option_ = *option;
  }

  const QIcon& Icon() {
    if (!made_ && style_ != nullptr) {
      icon_ = style_->standardIcon(which_, option_ ? &*option_ : nullptr, widget_);
      made_ = true;
    }
    return icon_;
  }

 private:
  QPointer<QStyle> style_;
  QStyle::StandardPixmap which_;
  QPointer<QWidget> widget_;
  std::optional<QStyleOption> option_;
  bool made_ = false;
  QIcon icon_;
};

class DeferredIconEngine : public QIconEngine {
 public:
  explicit DeferredIconEngine(std::shared_ptr<MadeOnFirstUse> icon) : icon_(std::move(icon)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon_->Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon_->Icon().pixmap(size, 1.0, mode, state);
  }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return icon_->Icon().pixmap(size / scale, scale, mode, state);
  }

  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon_->Icon().actualSize(size, mode, state);
  }

  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon_->Icon().availableSizes(mode, state);
  }

  // The style's icons are never null; answering so asks for nothing.
  bool isNull() override { return false; }

  QString key() const override { return QStringLiteral("madvik_deferred"); }

  QIconEngine* clone() const override { return new DeferredIconEngine(icon_); }

 private:
  std::shared_ptr<MadeOnFirstUse> icon_;
};

// Whole device pixels, unscaled and unrotated, where a fill covers exactly the pixels a one
// pixel pen covers and a copied picture lands pixel on pixel.
bool AtWholePixels(const QPainter* painter) {
  const QTransform& transform = painter->deviceTransform();
  return transform.type() <= QTransform::TxTranslate &&
         transform.dx() == std::floor(transform.dx()) &&
         transform.dy() == std::floor(transform.dy()) &&
         !painter->testRenderHint(QPainter::Antialiasing);
}

bool IsOneLineBevelledBox(const QStyleOption* option) {
  const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
  return frame != nullptr && frame->frameShape == QFrame::Box && frame->lineWidth == 1 &&
         frame->midLineWidth == 0 &&
         (frame->state & (QStyle::State_Sunken | QStyle::State_Raised)) != 0;
}

}  // namespace

bool FillBoxBevel(QPainter* painter, const QRect& rect, const QPalette& palette, bool sunken) {
  // Smaller, the style's lines meet themselves end to end.
  if (!AtWholePixels(painter) || rect.width() < 5 || rect.height() < 5) return false;
  const QColor lit = sunken ? palette.dark().color() : palette.light().color();
  const QColor shaded = sunken ? palette.light().color() : palette.dark().color();
  const int x = rect.x();
  const int y = rect.y();
  const int w = rect.width();
  const int h = rect.height();
  // The outer edge of the lit side and the inner edge of the shaded one, as an outline a pixel
  // short of the right and bottom...
  painter->fillRect(x, y, w - 1, 1, lit);
  painter->fillRect(x, y + h - 2, w - 1, 1, lit);
  painter->fillRect(x, y + 1, 1, h - 3, lit);
  painter->fillRect(x + w - 2, y + 1, 1, h - 3, lit);
  // ...and the other colour inside it at the top and left and outside it at the bottom and right.
  painter->fillRect(x + 1, y + 1, w - 3, 1, shaded);
  painter->fillRect(x + 1, y + 2, 1, h - 4, shaded);
  painter->fillRect(x, y + h - 1, w, 1, shaded);
  painter->fillRect(x + w - 1, y, 1, h - 1, shaded);
  return true;
}

QIcon LeanStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                              const QWidget* widget) const {
  if (icon != SP_ToolBarHorizontalExtensionButton) {
    return QProxyStyle::standardIcon(icon, option, widget);
  }
  return QIcon(
      new DeferredIconEngine(std::make_shared<MadeOnFirstUse>(baseStyle(), icon, option, widget)));
}

void LeanStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
  if (element == CE_ShapedFrame && IsOneLineBevelledBox(option) &&
      FillBoxBevel(painter, option->rect, option->palette, option->state.testFlag(State_Sunken))) {
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

void UseLeanStyle() {
  static const bool used = [] {
    QApplication::setStyle(new LeanStyle);
    return true;
  }();
  (void)used;
}

}  // namespace madvik::window
