// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Decodes the window's pictures with Qt when the program is built and writes them as a header
// of PreparedPicture constants (prepared_picture.h), so the window shows them without reading an
// image file at start. The header holds no path and no time: two builds write the same bytes.
//
//   madvik_prepare_pictures <header> <constant>=<image file>...
//
// Bytes a row holds beyond its pixels are written as zeros, which QImage leaves unset.

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>
#include <cstdio>

namespace {

void WriteBytes(QTextStream& out, const QImage& image) {
  const auto used = static_cast<qsizetype>((image.width() * image.depth() + 7) / 8);
  qsizetype written = 0;
  for (int row = 0; row < image.height(); ++row) {
    const uchar* const line = image.constScanLine(row);
    for (qsizetype column = 0; column < image.bytesPerLine(); ++column) {
      const unsigned value = column < used ? line[column] : 0U;
      out << (written++ % 16 == 0 ? "\n    " : " ") << value << ',';
    }
  }
}

void WriteColours(QTextStream& out, const QList<QRgb>& colours) {
  for (qsizetype i = 0; i < colours.size(); ++i) {
    out << (i % 8 == 0 ? "\n    " : " ") << "0x" << Qt::hex << colours[i] << Qt::dec << "U,";
  }
}

bool WritePicture(QTextStream& out, const QString& constant, const QString& file) {
  const QImage image(file);
  if (image.isNull()) {
    std::fprintf(stderr, "madvik_prepare_pictures: cannot decode %s\n", qPrintable(file));
    return false;
  }
  const QString name = QFileInfo(file).fileName();
  out << "\n// " << name << " as Qt decodes it.\n";
  out << "inline constexpr uchar " << constant << "Bytes[] = {";
  WriteBytes(out, image);
  out << "\n};\n";
  const QList<QRgb> colours = image.colorTable();
  if (!colours.isEmpty()) {
    out << "inline constexpr QRgb " << constant << "Colours[] = {";
    WriteColours(out, colours);
    out << "\n};\n";
  }
  out << "inline constexpr PreparedPicture " << constant << "{" << image.width() << ", "
      << image.height() << ", " << image.bytesPerLine() << ", QImage::Format("
      << int(image.format()) << "), " << image.dotsPerMeterX() << ", " << image.dotsPerMeterY()
      << ", " << constant << "Bytes, "
      << (colours.isEmpty() ? QStringLiteral("nullptr") : constant + QStringLiteral("Colours"))
      << ", " << colours.size() << "};\n";
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  const QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() < 3) {
    std::fprintf(stderr, "usage: madvik_prepare_pictures <header> <constant>=<image file>...\n");
    return 2;
  }
  QString text;
  QTextStream out(&text);
  out << "// Written by madvik_prepare_pictures when the program is built.\n"
         "#pragma once\n\n#include \"prepared_picture.h\"\n\nnamespace madvik::window {\n";
  for (const QString& argument : arguments.mid(2)) {
    const qsizetype equals = argument.indexOf(u'=');
    if (equals <= 0 || !WritePicture(out, argument.left(equals), argument.mid(equals + 1))) {
      return 1;
    }
  }
  out << "\n}  // namespace madvik::window\n";
  out.flush();
  QFile header(arguments.at(1));
  if (!header.open(QIODevice::WriteOnly) || header.write(text.toUtf8()) < 0) {
    std::fprintf(stderr, "madvik_prepare_pictures: cannot write %s\n", qPrintable(arguments.at(1)));
    return 1;
  }
  return 0;
}
