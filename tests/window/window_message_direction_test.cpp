// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The error box's English sentence reads left to right whatever script the quoted field text is
// in, in an English and in an Arabic locale alike: on the pixels the box draws, the quoted text
// lies left of "is not a valid floating point value" and only the closing period right of it.
// Read the other way round the sentence turns: ".is not a valid floating point value 'مرحبا'".

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <limits>

#include "window_test_support.h"

using namespace madvik::window::testing;

namespace {

// The words that read the same in either order of the sentence, so that they can be found on the
// drawn line by their own picture: the core's sentence after the quoted text, without the
// closing quote and period.
QString EnglishWords() {
  QString words = NotANumberBoxTextEnding();
  words = words.mid(words.indexOf(u'\'') + 1).trimmed();
  if (words.endsWith(u'.')) words.chop(1);
  return words;
}

// A pixel is ink where it stands this far (in grey levels) from the label's background.
constexpr int kInkDistance = 96;

int Grey(QRgb pixel) {
  return qGray(pixel);
}

bool IsInk(QRgb pixel, int background_grey) {
  return std::abs(Grey(pixel) - background_grey) >= kInkDistance;
}

// The smallest rectangle holding every ink pixel of the picture.
QRect InkBounds(const QImage& image, int background_grey) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (IsInk(image.pixel(x, y), background_grey)) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

// The words drawn alone in the label's font and colours, cut to their ink.
QImage DrawnAlone(const QString& words, const QLabel& label) {
  const QFontMetrics metrics(label.font());
  QImage image(metrics.horizontalAdvance(words) + 8, metrics.height() + 8, QImage::Format_RGB32);
  image.fill(label.palette().color(QPalette::Window));
  QPainter painter(&image);
  painter.setFont(label.font());
  painter.setPen(label.palette().color(QPalette::WindowText));
  painter.drawText(4, 4 + metrics.ascent(), words);
  painter.end();
  const int background = Grey(label.palette().color(QPalette::Window).rgb());
  return image.copy(InkBounds(image, background));
}

// How much ink each column of the picture holds, in grey levels away from the background, summed
// with its neighbours. Columns stay put when a line is drawn a pixel higher or lower, as a taller
// script beside the words may make it; the neighbours even out words placed at a fraction of a
// pixel, whose one-pixel stems then spread over two columns.
QList<long> ColumnInk(const QImage& image, int background_grey) {
  QList<long> columns(image.width(), 0);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const long ink = std::abs(Grey(image.pixel(x, y)) - background_grey);
      for (int near = std::max(0, x - 1); near <= std::min(image.width() - 1, x + 1); ++near) {
        columns[near] += ink;
      }
    }
  }
  return columns;
}

struct Found {
  int left = 0;
  double mismatch = std::numeric_limits<double>::max();  // share of the words' ink not matched
};

// Where on the drawn line the columns of the words' picture match best.
Found FindPicture(const QImage& line, const QImage& picture, int background_grey) {
  const QList<long> line_ink = ColumnInk(line, background_grey);
  const QList<long> picture_ink = ColumnInk(picture, background_grey);
  long picture_total = 0;
  for (const long ink : picture_ink) picture_total += ink;
  Found best;
  for (qsizetype x = 0; x + picture_ink.size() <= line_ink.size(); ++x) {
    long difference = 0;
    for (qsizetype i = 0; i < picture_ink.size(); ++i) {
      difference += std::abs(line_ink[x + i] - picture_ink[i]);
    }
    const double mismatch = double(difference) / double(std::max(picture_total, 1L));
    if (mismatch < best.mismatch) best = {int(x), mismatch};
  }
  return best;
}

// The label of the box that shows its text: the message paragraph.
QLabel* MessageLabel(const QMessageBox& box) {
  for (QLabel* label : box.findChildren<QLabel*>()) {
    if (label->isVisible() && label->text() == box.text()) return label;
  }
  return nullptr;
}

}  // namespace

class MessageDirectionTest : public WindowTest {
  Q_OBJECT

 private slots:
  void englishWordsRunLeftToRight_data();
  void englishWordsRunLeftToRight();
};

void MessageDirectionTest::englishWordsRunLeftToRight_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("wrist");
  const QStringList texts = {QStringLiteral("مرحبا"), QStringLiteral("80 كغ"),
                             QStringLiteral("שלום 17")};
  for (const QString& locale : {PeriodLocale(), ArabicLocale()}) {
    for (const QString& text : texts) {
      QTest::addRow("%s: %s", qPrintable(locale.left(5)), qPrintable(text)) << locale << text;
    }
  }
}

void MessageDirectionTest::englishWordsRunLeftToRight() {
  QFETCH(QString, locale);
  QFETCH(QString, wrist);
  Open(locale);
  TypeInto(form_->Edit2, wrist);

  QImage line;
  QImage words;
  QString shown;
  QFont box_font;
  QTimer watcher;
  watcher.setInterval(5);
  connect(&watcher, &QTimer::timeout, &watcher, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    if (QLabel* label = MessageLabel(*box); label != nullptr) {
      shown = box->text();
      line = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
      line.setDevicePixelRatio(1);
      words = DrawnAlone(EnglishWords(), *label);
      box_font = label->font();
    }
    QTest::keyClick(box, Qt::Key_Return);
  });
  watcher.start();
  QTest::mouseClick(form_->Button1, Qt::LeftButton);
  watcher.stop();

  QCOMPARE(shown, NotANumberBoxText(wrist));
  QVERIFY2(!line.isNull(), "no message paragraph found in the box");
  const int background = Grey(line.pixel(0, 0));
  const QRect ink = InkBounds(line, background);
  const Found english = FindPicture(line, words, background);
  // A match this close is the words themselves, not some other stretch of the line.
  QVERIFY2(english.mismatch < 0.25,
           qPrintable(QString("the English words are not on the line (%1 of their ink unmatched)")
                          .arg(english.mismatch)));
  const int ink_left_of_words = english.left - ink.left();
  const int ink_right_of_words = ink.right() + 1 - (english.left + words.width());
  const QFontMetrics metrics(box_font);
  const int quoted_width = metrics.horizontalAdvance("'" + wrist + "' ");
  const QString found = QString("%1 pixels of ink left of the English words, %2 right of them")
                            .arg(ink_left_of_words)
                            .arg(ink_right_of_words);
  // Left: the opening quote, the field text and the closing quote. Right: the period alone.
  QVERIFY2(ink_left_of_words >= quoted_width / 2, qPrintable(found));
  QVERIFY2(ink_right_of_words < ink_left_of_words, qPrintable(found));
  QVERIFY2(ink_right_of_words <= metrics.horizontalAdvance(". "), qPrintable(found));
}

QTEST_MAIN(MessageDirectionTest)
#include "window_message_direction_test.moc"
