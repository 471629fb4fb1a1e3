// Typing a whole date or time into a picker, key by key in the locale's own order and
// separators: the value lands whole, the focus stays in the picker and no box beside it changes.
#include <QCheckBox>
#include <QDateEdit>
#include <QTabWidget>
#include <QTimeEdit>
#include <QtTest>

#include "UiTestSupport.h"
#include "engine/CharTables.h"
#include "ui/qt/DatePage.h"
#include "ui/qt/MainW.h"

using namespace vindrel;
using namespace vindrel::ui;
using test::ShownAndActive;

namespace {

// The ticks of every box of the date page, in order.
QList<bool> Ticks(const TDatePage& page) {
  QList<bool> ticks;
  for (const TDatePage::Bound& b : page.Bounds)
    ticks << b.DateBox->isChecked() << b.TimeBox->isChecked();
  return ticks;
}

}  // namespace

class PickerTypingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { BuildCharTables(); }
  void cleanup() { test::UseEnglishLocale(); }

  void typedWhole_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("time");  // the time picker, else the date picker
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("clock");

    const QLocale c = QLocale::c();
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QDate noDate;
    const QTime noTime;
    // The locale's own separators, with and without leading zeros; a separator typed after a
    // field the picker has already left is absorbed.
    QTest::newRow("C date") << c << false << "1 Jan 2021" << QDate(2021, 1, 1) << noTime;
    QTest::newRow("C date, zeros") << c << false << "01 Jan 2021" << QDate(2021, 1, 1) << noTime;
    QTest::newRow("C date, two-digit day")
        << c << false << "15 Jul 2015" << QDate(2015, 7, 15) << noTime;
    QTest::newRow("C time") << c << true << "14:30" << noDate << QTime(14, 30, 45);
    QTest::newRow("C time, seconds") << c << true << "7:05:09" << noDate << QTime(7, 5, 9);
    QTest::newRow("de date") << german << false << "1.7.2015" << QDate(2015, 7, 1) << noTime;
    QTest::newRow("de date, zeros")
        << german << false << "01.07.2015" << QDate(2015, 7, 1) << noTime;
    QTest::newRow("de date, late")
        << german << false << "31.12.1999" << QDate(1999, 12, 31) << noTime;
    QTest::newRow("de time") << german << true << "14:30" << noDate << QTime(14, 30, 45);
    QTest::newRow("en date") << english << false << "7/1/2015" << QDate(2015, 7, 1) << noTime;
    QTest::newRow("en date, zeros")
        << english << false << "07/01/2015" << QDate(2015, 7, 1) << noTime;
  }

  void typedWhole() {
    QFETCH(QLocale, locale);
    QFETCH(bool, time);
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    QFETCH(QTime, clock);
    // The pickers take their formats from the locale when the window is built.
    QLocale::setDefault(locale);
    test::Harness h;
    TMainForm& f = *h.form;
    QVERIFY(ShownAndActive(f));
    f.PageControl->setCurrentIndex(1);
    TDatePage& d = *f.DatePage;
    TDatePage::Bound& b = d.Bounds[biCreatedBefore];
    b.DateBox->setChecked(true);
    b.TimeBox->setChecked(true);
    b.Date->setDate(QDate(2026, 12, 18));
    b.Time->setTime(QTime(9, 15, 45));
    const QList<bool> ticks = Ticks(d);

    // Reached as the keyboard reaches it: Tab from its box, its first field selected.
    QDateTimeEdit* picker = time ? static_cast<QDateTimeEdit*>(b.Time) : b.Date;
    (time ? b.TimeBox : b.DateBox)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(picker->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QVERIFY2(picker->hasFocus(), qPrintable(picker->text()));
    // A space or a separator more (as after a typed date) never leaves the picker: it would
    // tick the box beside it with the next space.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY2(picker->hasFocus(), qPrintable(picker->text()));
    QCOMPARE(Ticks(d), ticks);
    // Leaving by Tab keeps what was typed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(!picker->hasFocus());
    if (time) {
      QCOMPARE(b.Time->time(), clock);
      QCOMPARE(b.Date->date(), QDate(2026, 12, 18));
    } else {
      QCOMPARE(b.Date->date(), date);
      QCOMPARE(b.Time->time(), QTime(9, 15, 45));
    }
    QCOMPARE(Ticks(d), ticks);
  }
};

QTEST_MAIN(PickerTypingTest)
#include "PickerTypingTest.moc"
