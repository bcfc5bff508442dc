// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The desktop's style, drawing the same pixels with less work where the window's first frame
// spends most of its time, so that the window opens nearly as fast as an empty one:
// - the icon of the menu bar's button for menus that do not fit is made when it is first drawn:
//   Qt gives the button its icon as the bar is made, and reading that icon loads every image
//   format plugin, for a button that shows only on a window narrower than its menus;
// - a box frame of one line with a bevel (QFrame::Box, Raised or Sunken, as the window's panels
//   are) is drawn as eight fills of its colours, not as stroked lines.
// Wherever the fills cannot be sure of giving the desktop style's pixels (a scaled or rotated
// painter, another kind of frame), the desktop style draws.

#include <QIcon>
#include <QProxyStyle>

namespace madvik::window {

class LeanStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};

// Makes LeanStyle the application's style, once; before the first window exists, so that no
// widget is polished twice.
void UseLeanStyle();

// The bevel of a box frame one line wide, as fills: light over the top and left edges and dark
// under the bottom and right ones where raised, the other way round where sunken. False, with
// nothing drawn, where the painter is not at whole pixels without scaling or the box is smaller
// than 5 x 5 pixels.
bool FillBoxBevel(QPainter* painter, const QRect& rect, const QPalette& palette, bool sunken);

}  // namespace madvik::window
