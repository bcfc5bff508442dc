// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "prepared_picture.h"

#include <QList>

namespace madvik::window {

// Rebuilds a QImage from build-time constants, adding the colour table and resolution its
// constructor does not take; the pixmap is made from that image.
QImage ImageOf(const PreparedPicture& picture) {
  QImage image(picture.bytes, picture.width, picture.height, picture.bytes_per_line,
               picture.format);
  // Without a colour table the generator writes nullptr and 0, so there is nothing to set.
  if (picture.colour_count > 0) {
    image.setColorTable(QList<QRgb>(picture.colours, picture.colours + picture.colour_count));
  }
  image.setDotsPerMeterX(picture.dots_per_metre_x);
  image.setDotsPerMeterY(picture.dots_per_metre_y);
  return image;
}

QPixmap PixmapOf(const PreparedPicture& picture) {
  return QPixmap::fromImage(ImageOf(picture));
}

}  // namespace madvik::window
