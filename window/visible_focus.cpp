// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "visible_focus.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyleOption>
#include <algorithm>

#include "focus_mark.h"

namespace madvik::window {
namespace {

constexpr int kMarkWidth = 2;

// Between a widened field and its caption.
constexpr int kCaptionGap = 3;

Rgb ToRgb(const QColor& colour) {
  return {colour.red(), colour.green(), colour.blue()};
}

QColor MarkColour(const QPalette& palette, QPalette::ColorRole face) {
  const Rgb mark =
      FocusMarkColour(ToRgb(palette.color(QPalette::Highlight)), ToRgb(palette.color(face)));
  return QColor(mark.red, mark.green, mark.blue);
}

void DrawRing(QPainter* painter, const QRect& outer, const QColor& colour) {
  const QRect inner = outer.adjusted(kMarkWidth, kMarkWidth, -kMarkWidth, -kMarkWidth);
  painter->save();
  painter->setClipRegion(QRegion(outer).subtracted(QRegion(inner)));
  painter->fillRect(outer, colour);
  painter->restore();
}

bool Focused(const QStyleOption* option) {
  return option->state.testFlag(QStyle::State_HasFocus) &&
         option->state.testFlag(QStyle::State_Enabled);
}

// The desktop's style, with a focus mark that reads. The ring lies inside each control's own
// edge, on its face, so it covers neither its neighbours nor the edge the style draws.
class FocusMarkStyle : public QProxyStyle {
 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (!Focused(option)) return;
    if (element == CE_PushButton) {
      // Inside the bevel, whose edge and inner light take a pixel each.
      DrawRing(painter, option->rect.adjusted(2, 2, -2, -2),
               MarkColour(option->palette, QPalette::Button));
    } else if (element == CE_RadioButton) {
      // Around the caption, as the style places its own mark, not across the round box.
      const QRect caption = subElementRect(SE_RadioButtonFocusRect, option, widget);
      const QRect ring =
          caption.adjusted(-kMarkWidth, -kMarkWidth, kMarkWidth, kMarkWidth) & option->rect;
      DrawRing(painter, ring, MarkColour(option->palette, QPalette::Window));
    }
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // A field's text is drawn after its panel, and its margins keep the ring off the letters.
    if (element == PE_PanelLineEdit && Focused(option)) {
      DrawRing(painter, option->rect.adjusted(1, 1, -1, -1),
               MarkColour(option->palette, QPalette::Base));
    }
  }
};

bool TakesAFocusMark(const QWidget* widget) {
  return qobject_cast<const QPushButton*>(widget) != nullptr ||
         qobject_cast<const QRadioButton*>(widget) != nullptr ||
         qobject_cast<const QLineEdit*>(widget) != nullptr;
}

// The focused control with the captions that name it, in the coordinates of the scrolled
// controls.
QRect ExtentInArea(QWidget* focused, QWidget* scrolled) {
  QRect extent(focused->mapTo(scrolled, QPoint()), focused->size());
  const QWidget* parent = focused->parentWidget();
  for (const QLabel* caption : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    if (caption->buddy() == focused && caption->isVisible()) {
      extent |= QRect(caption->mapTo(scrolled, QPoint()), caption->size());
    }
  }
  return extent;
}

// A line of text around the control stays in view, so that the viewport's edge never touches
// its mark; nearer than that to the edge of the controls, the view goes to that edge, as it shows
// a control that lies at its designed margin from the window's edge.
void ScrollIntoView(QScrollArea* area, QWidget* focused) {
  QWidget* const scrolled = area->widget();
  if (scrolled == nullptr || !scrolled->isAncestorOf(focused)) return;
  const int margin = QFontMetrics(scrolled->font()).height();
  const QRect wanted =
      ExtentInArea(focused, scrolled).adjusted(-margin, -margin, margin, margin) & scrolled->rect();
  const QPoint centre = wanted.center();
  area->ensureVisible(centre.x(), centre.y(), wanted.width() / 2, wanted.height() / 2);
}

// Grows one narrow field while it has the focus, and shows its caption beside it.
class FieldWidener : public QObject {
 public:
  FieldWidener(QLineEdit* field, int readable_width)
      : QObject(field), field_(field), readable_width_(readable_width) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == field_ && event->type() == QEvent::FocusIn) Widen();
    if (watched == field_ && event->type() == QEvent::FocusOut) Restore();
    return false;
  }

 private:
  void Widen() {
    if (caption_ != nullptr) return;
    designed_ = field_->geometry();
    const int right = designed_.x() + designed_.width();
    const int left = std::max(0, right - readable_width_);
    field_->setGeometry(left, designed_.y(), right - left, designed_.height());
    field_->raise();
    ShowCaption();
  }

  void ShowCaption() {
    caption_ = new QLabel(field_->accessibleName(), field_->parentWidget());
    caption_->setBuddy(field_);
    caption_->setAlignment(Qt::AlignVCenter | Qt::AlignRight);
    caption_->setMargin(kCaptionGap);
    // In the window's own colours, so that it reads as a caption and not as a result line on
    // the tinted panel it covers.
    caption_->setBackgroundRole(QPalette::Window);
    caption_->setForegroundRole(QPalette::WindowText);
    caption_->setAutoFillBackground(true);
    const int width = caption_->sizeHint().width();
    const int right = field_->x() - kCaptionGap;
    caption_->setGeometry(std::max(0, right - width), field_->y(), width, field_->height());
    caption_->raise();
    caption_->show();
  }

  void Restore() {
    if (caption_ == nullptr) return;
    delete caption_;
    field_->setGeometry(designed_);
  }

  QLineEdit* field_;
  int readable_width_;
  QRect designed_;
  QPointer<QLabel> caption_;
};

}  // namespace

void KeepFocusInView(QScrollArea* area) {
  QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget* /*old*/, QWidget* now) {
    if (now != nullptr) ScrollIntoView(area, now);
  });
}

void ShowFocusMarks(QWidget* parent) {
  // Without a style of its own the proxy draws with the application's, whichever it is; one
  // style serves every control and goes with the window.
  auto* const style = new FocusMarkStyle;
  style->setParent(parent->window());
  for (QWidget* control : parent->findChildren<QWidget*>()) {
    if (TakesAFocusMark(control)) control->setStyle(style);
  }
}

void WidenNarrowFieldsWhileFocused(QWidget* parent) {
  const auto fields = parent->findChildren<QLineEdit*>();
  int readable_width = 0;
  for (const QLineEdit* field : fields) readable_width = std::max(readable_width, field->width());
  for (QLineEdit* field : fields) {
    if (field->width() < readable_width) {
      field->installEventFilter(new FieldWidener(field, readable_width));
    }
  }
}

}  // namespace madvik::window
