// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// What a screen reader learns about the window: the name, role and description of every field,
// option, button, group and the banner; result lines that read as their text, and empty ones
// that read as nothing; and that none of this changes what the window shows or how Tab walks it.

#include <QAccessible>
#include <QDesktopServices>
#include <QJsonArray>
#include <QMap>
#include <QMetaEnum>
#include <QTest>
#include <QUrl>

#include "madvik_build_settings.h"
#include "window_test_support.h"

using namespace madvik::window::testing;

class AccessibilityTest : public WindowTest {
  Q_OBJECT

 private slots:
  void controlsAnnounceNameRoleAndDescription_data();
  void controlsAnnounceNameRoleAndDescription();
  void optionsSitInAGroupNamedByItsHeading_data();
  void optionsSitInAGroupNamedByItsHeading();
  void fieldsAreLabelledByTheTextBesideThem_data();
  void fieldsAreLabelledByTheTextBesideThem();
  void bannerIsALinkThatOpensTheHomePageAndTakesNoFocus();
  void emptyResultLinesAnnounceNothing();
  void resultLinesReadAsTheirText_data();
  void resultLinesReadAsTheirText();

 private:
  QAccessibleInterface* Accessible(const QString& widget_name) const;
};

QAccessibleInterface* AccessibilityTest::Accessible(const QString& widget_name) const {
  auto* const widget = form_->findChild<QWidget*>(widget_name);
  return widget != nullptr ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

// The rows the page's twin test checks too, each with the role Qt's accessibility gives it.
void AccessibilityTest::controlsAnnounceNameRoleAndDescription_data() {
  QTest::addColumn<QString>("widget");
  QTest::addColumn<QAccessible::Role>("role");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("description");
  QTest::addColumn<QString>("shown");  // the visible text, which must stay as it is
  const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
  for (const QJsonValue& value : CaseTable("accessible_names.json")["rows"].toArray()) {
    const QJsonObject row = value.toObject();
    if (!row.contains("qtRole")) continue;
    bool known = false;
    const int role = roles.keyToValue(qPrintable(row["qtRole"].toString()), &known);
    QVERIFY2(known, qPrintable("no such role: " + row["qtRole"].toString()));
    const QString widget = row["control"].toString();
    QTest::newRow(qPrintable(widget)) << widget << QAccessible::Role(role) << row["name"].toString()
                                      << row["description"].toString() << row["shown"].toString();
  }
}

void AccessibilityTest::controlsAnnounceNameRoleAndDescription() {
  QFETCH(QString, widget);
  QFETCH(QAccessible::Role, role);
  QFETCH(QString, name);
  QFETCH(QString, description);
  QFETCH(QString, shown);
  Open(CommaLocale());
  QAccessibleInterface* const accessible = Accessible(widget);
  QVERIFY(accessible != nullptr);
  QCOMPARE(accessible->role(), role);
  QCOMPARE(accessible->text(QAccessible::Name), name);
  QCOMPARE(accessible->text(QAccessible::Description), description);
  // Panels and the banner show no text of their own; the rest show exactly what they did.
  QCOMPARE(form_->findChild<QWidget*>(widget)->property("text").toString(), shown);
}

void AccessibilityTest::optionsSitInAGroupNamedByItsHeading_data() {
  QTest::addColumn<QString>("panel");
  QTest::addColumn<QString>("heading");
  QTest::addColumn<QStringList>("options");
  // The headings are the labels above the panels; the options are each panel's in the definition.
  const QMap<QString, QString> headings = {
      {"Panel3", "Label11"}, {"Panel4", "Label12"}, {"Panel5", "Label13"}};
  const QList<DefinedOptionGroup> groups = DefinedOptionGroups();
  QCOMPARE(groups.size(), headings.size());
  for (const DefinedOptionGroup& group : groups) {
    QVERIFY2(headings.contains(group.panel), qPrintable(group.panel));
    QVERIFY(!group.options.isEmpty());
    QTest::newRow(qPrintable(group.panel)) << group.panel << headings[group.panel] << group.options;
  }
}

void AccessibilityTest::optionsSitInAGroupNamedByItsHeading() {
  QFETCH(QString, panel);
  QFETCH(QString, heading);
  QFETCH(QStringList, options);
  Open(CommaLocale());
  QAccessibleInterface* const group = Accessible(panel);
  QVERIFY(group != nullptr);
  // The group is announced in the very words of the heading the user sees above it.
  QCOMPARE(group->text(QAccessible::Name), form_->findChild<QLabel*>(heading)->text());
  QCOMPARE(group->childCount(), options.size());
  for (const QString& option : options) {
    QAccessibleInterface* const accessible = Accessible(option);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->parent(), group);
  }
}

void AccessibilityTest::fieldsAreLabelledByTheTextBesideThem_data() {
  QTest::addColumn<QString>("label");
  QTest::addColumn<QString>("field");
  QTest::newRow("wrist") << "Label1"
                         << "Edit2";
  QTest::newRow("weight") << "Label7"
                          << "Edit1";
}

void AccessibilityTest::fieldsAreLabelledByTheTextBesideThem() {
  QFETCH(QString, label);
  QFETCH(QString, field);
  Open(CommaLocale());
  auto* const label_widget = form_->findChild<QLabel*>(label);
  auto* const field_widget = form_->findChild<QLineEdit*>(field);
  QCOMPARE(label_widget->buddy(), field_widget);
  const auto relations =
      QAccessible::queryAccessibleInterface(field_widget)->relations(QAccessible::Label);
  QCOMPARE(relations.size(), 1);
  QCOMPARE(relations.first().first, QAccessible::queryAccessibleInterface(label_widget));
  // The label's text holds no mnemonic, so the buddy adds no key: Alt with the label's first
  // letter leaves the focus where it is.
  const QString first_letter = label_widget->text().left(1).toLower();
  QTest::keyClick(form_.get(), first_letter.at(0).toLatin1(), Qt::AltModifier);
  QCOMPARE(QApplication::focusWidget(), form_->Button1);
}

void AccessibilityTest::bannerIsALinkThatOpensTheHomePageAndTakesNoFocus() {
  Open(CommaLocale());
  QAccessibleInterface* const banner = Accessible("Image1");
  QVERIFY(banner != nullptr);
  QVERIFY(banner->state().linked);
  QVERIFY(!banner->state().focusable);
  QAccessibleActionInterface* const actions = banner->actionInterface();
  QVERIFY(actions != nullptr);
  QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

  ShellRecorder shell;
  QDesktopServices::setUrlHandler("http", &shell, "open");
  actions->doAction(QAccessibleActionInterface::pressAction());
  QDesktopServices::unsetUrlHandler("http");
  QCOMPARE(shell.opened, QList<QUrl>{QUrl("http://" MADVIK_SITE_HOST "/")});

  // Pressing it took no focus, and it is still no stop on the way Tab goes.
  QCOMPARE(QApplication::focusWidget(), form_->Button1);
  QCOMPARE(form_->Image1->focusPolicy(), Qt::NoFocus);
}

void AccessibilityTest::emptyResultLinesAnnounceNothing() {
  Open(CommaLocale());
  for (QLabel* line : form_->ResultLabels()) {
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(line);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->role(), QAccessible::StaticText);
    QCOMPARE(accessible->text(QAccessible::Name), QString());
    QCOMPARE(accessible->text(QAccessible::Description), QString());
  }
}

void AccessibilityTest::resultLinesReadAsTheirText_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("wrist");
  QTest::addColumn<QString>("weight");
  QTest::addColumn<QStringList>("options");
  QTest::newRow("comma") << CommaLocale() << "17"
                         << "80" << QStringList{"RadioButton2", "RadioButton5", "RadioButton8"};
  QTest::newRow("period, fractions")
      << PeriodLocale() << "16.5"
      << "72.3" << QStringList{"RadioButton3", "RadioButton6", "RadioButton7"};
}

void AccessibilityTest::resultLinesReadAsTheirText() {
  QFETCH(QString, locale);
  QFETCH(QString, wrist);
  QFETCH(QString, weight);
  QFETCH(QStringList, options);
  Open(locale);
  QCOMPARE(GoWith(*form_, wrist, weight, options).size(), 0);

  for (QLabel* line : form_->ResultLabels()) {
    QVERIFY2(!line->text().isEmpty(), qPrintable(line->objectName()));
    QCOMPARE(QAccessible::queryAccessibleInterface(line)->text(QAccessible::Name), line->text());
  }

  // Cleared, the lines go back to announcing nothing.
  QTest::mouseClick(form_->Button2, Qt::LeftButton);
  for (QLabel* line : form_->ResultLabels()) {
    QCOMPARE(QAccessible::queryAccessibleInterface(line)->text(QAccessible::Name), QString());
  }
}

QTEST_MAIN(AccessibilityTest)
#include "window_accessibility_test.moc"
