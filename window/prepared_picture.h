// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// Pictures the window shows from its first frame, decoded by Qt when the program is built
// (prepare_pictures.cpp) instead of at every start: reading an image file makes Qt load each of
// its image format plugins and, for the banner, libjpeg, which costs more than the whole rest of
// the window's own set-up. The pixels are exactly those Qt decodes from the files.

#include <QImage>
#include <QPixmap>
#include <cstddef>

namespace madvik::window {

// A decoded image as QImage holds it: rows of bytes_per_line bytes, a colour table for the
// indexed formats.
struct PreparedPicture {
  int width;
  int height;
  qsizetype bytes_per_line;
  QImage::Format format;
  int dots_per_metre_x;
  int dots_per_metre_y;
  const uchar* bytes;
  const QRgb* colours;
  int colour_count;
};

// The picture as an image over the compiled-in bytes, without copying them.
QImage ImageOf(const PreparedPicture& picture);

// The picture as the window draws it, converted as QPixmap converts a file it loads.
QPixmap PixmapOf(const PreparedPicture& picture);

}  // namespace madvik::window
