// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>

// A picture that reports a click: a left press and release inside it, as a button would.
class ClickableImage : public QLabel {
  Q_OBJECT

 public:
  explicit ClickableImage(QWidget* parent = nullptr);

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};
