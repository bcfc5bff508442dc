// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Hostile texts pasted into each of the five entry fields, then Go. Every one must end either in
// the error box quoting the field's text or in the very lines the plain number gives; the lines
// the calculation reached before the field stay written and the rest stay empty; and the window
// goes on working with the next plain input.

#include <QTest>
#include <iterator>
#include <memory>

#include "window_test_support.h"

namespace {

using namespace madvik::window::testing;

// The fields in the order Go reads them, with the plain text each holds in every row but its own.
struct Field {
  const char* name;
  QLineEdit* Ui::TForm1::*edit;
  const char* plain;
  int lines_before;  // result lines written before this field is read
};

constexpr int kProportionLines = static_cast<int>(madvik::kProportionLineCount);
const Field kFields[] = {
    {"wrist", &Ui::TForm1::Edit2, "17", 0},
    {"weight", &Ui::TForm1::Edit1, "80", kProportionLines},
    {"body type", &Ui::TForm1::Edit4, "17", kProportionLines},
    {"protein", &Ui::TForm1::Edit3, "1,2", kProportionLines + 1},
    {"goal", &Ui::TForm1::Edit5, "-497", kProportionLines + 3},
};

// The plain text with its sign kept in front and padding put after it: "-497" -> "-000497".
QString AfterSign(const QString& plain, const QString& padding) {
  const bool signed_text = plain.startsWith('-') || plain.startsWith('+');
  return signed_text ? plain.left(1) + padding + plain.mid(1) : padding + plain;
}

// The box shows the whole message, or, for a message too wide for it, its start and its end
// around an ellipsis.
bool ShowsMessage(const QString& shown, const QString& message) {
  if (shown == message) return true;
  const qsizetype ellipsis = shown.indexOf(QChar(0x2026));
  if (ellipsis < 0) return false;
  const QString start = shown.left(ellipsis);
  const QString end = shown.mid(ellipsis + 1);
  return !start.isEmpty() && message.startsWith(start) && message.endsWith(end) &&
         end.endsWith(NotANumberBoxTextEnding()) && start.size() + end.size() < message.size();
}

}  // namespace

class HostileInputTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void pastedText_data();
  void pastedText();

 private:
  void FillPlainFields();
  QList<ShownBox> PressGo();

  std::unique_ptr<TForm1> form_;
  QStringList plain_lines_;
};

// Clear, then the plain texts in every field; Clear leaves the coefficient fields alone.
void HostileInputTest::FillPlainFields() {
  QTest::mouseClick(form_->Button2, Qt::LeftButton);
  for (const Field& field : kFields) TypeInto(form_.get()->*field.edit, field.plain);
}

QList<ShownBox> HostileInputTest::PressGo() {
  return CloseBoxesDuring([this] { QTest::mouseClick(form_->Button1, Qt::LeftButton); });
}

void HostileInputTest::initTestCase() {
  form_ = OpenWindow(CommaLocale());
  QVERIFY(form_ != nullptr);

  FillPlainFields();
  QVERIFY(PressGo().isEmpty());
  plain_lines_ = ResultLines(*form_);
  for (const QString& line : plain_lines_) QVERIFY(!line.isEmpty());
}

void HostileInputTest::cleanupTestCase() {
  form_.reset();
  RestoreSystemSettings();
}

void HostileInputTest::pastedText_data() {
  QTest::addColumn<int>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("accepted");  // when accepted, the field reads as its plain text

  constexpr qsizetype kMegabyte = 1 << 20;
  for (int i = 0; i < static_cast<int>(std::size(kFields)); ++i) {
    const QString plain = QString::fromLatin1(kFields[i].plain);
    const auto row = [&](const char* what, const QString& text, bool accepted) {
      QTest::addRow("%s: %s", kFields[i].name, what) << i << text << accepted;
    };
    row("a megabyte of digits", QString(kMegabyte, '9'), false);
    row("a megabyte of zeros, then the number", AfterSign(plain, QString(kMegabyte, '0')), true);
    row("a thousand-digit exponent", plain + "E" + QString(1000, '9'), false);
    row("a thousand-digit exponent of zeros", plain + "E" + QString(1000, '0'), true);
    row("format directives", "%s%n%x", false);
    row("braces", "{}", false);
    row("apostrophes around", "'" + plain + "'", false);
    row("double quotes around", "\"" + plain + "\"", false);
    row("Arabic-Indic digits", QString::fromUtf8("\u0661\u0667"), false);
    row("Devanagari digits", QString::fromUtf8("\u0967\u096D"), false);
    row("fullwidth digits", QString::fromUtf8("\uFF11\uFF17"), false);
    row("a right-to-left mark before", QString::fromUtf8("\u200F") + plain, false);
    row("a right-to-left mark after", plain + QString::fromUtf8("\u200F"), false);
    row("a tab before", "\t" + plain, false);
    row("a newline after", plain + "\n", false);
    row("an embedded NUL", plain.left(1) + QChar(0) + plain.mid(1), false);
    row("an emoji after", plain + QString::fromUtf8("\U0001F4AA"), false);
    row("only an emoji", QString::fromUtf8("\U0001F600"), false);
  }
}

void HostileInputTest::pastedText() {
  QFETCH(int, field);
  QFETCH(QString, text);
  QFETCH(bool, accepted);
  const Field& hostile = kFields[field];
  QLineEdit* edit = form_.get()->*hostile.edit;

  FillPlainFields();
  PasteInto(edit, text);
  QCOMPARE(edit->text(), text);
  const QList<ShownBox> boxes = PressGo();

  const QStringList lines = ResultLines(*form_);
  if (accepted) {
    QVERIFY(boxes.isEmpty());
    QCOMPARE(lines, plain_lines_);
  } else {
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.front().icon, QMessageBox::Critical);
    const QString message = NotANumberBoxText(text);
    QVERIFY2(ShowsMessage(boxes.front().text, message),
             qPrintable("the box shows: " +
                        boxes.front().text.left(200).replace(QChar(0), QStringLiteral("\\0"))));
    QCOMPARE(lines, FirstLinesOnly(plain_lines_, hostile.lines_before));
  }

  // The window goes on working: the plain text again gives the plain lines.
  FillPlainFields();
  QVERIFY(PressGo().isEmpty());
  QCOMPARE(ResultLines(*form_), plain_lines_);
}

QTEST_MAIN(HostileInputTest)
#include "window_hostile_test.moc"
