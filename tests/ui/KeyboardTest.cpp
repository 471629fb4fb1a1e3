// The keyboard in the window: the Tab cycle on each of the four pages (forwards and back,
// with and without rows, with pickers enabled), the pickers as single stops whose fields the
// arrows walk, the focus marks of Find and the list, and the folder picker's buttons.
#include <QAbstractButton>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QtTest>
#include <memory>

#include "UiTestSupport.h"
#include "engine/CharTables.h"
#include "ui/qt/DatePage.h"
#include "ui/qt/FiltersPage.h"
#include "ui/qt/MainW.h"
#include "ui/qt/NamePage.h"
#include "ui/qt/ResultModel.h"
#include "ui/qt/ResultView.h"
#include "ui/qt/SizePage.h"

using namespace vindrel;
using namespace vindrel::ui;
using test::Focused;
using test::ShownAndActive;

namespace {

// Presses Tab (or Shift+Tab) from Find until the focus is back on Find; the controls passed.
QList<QWidget*> WalkCycle(TMainForm& form, bool forwards) {
  form.FindButton->setFocus(Qt::OtherFocusReason);
  QList<QWidget*> seen{Focused(form)};
  for (int guard = 0; guard < 80; ++guard) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                    forwards ? Qt::NoModifier : Qt::ShiftModifier);
    QWidget* now = Focused(form);
    if (now == form.FindButton) return seen;
    seen << now;
  }
  return seen;  // never came back: the comparison shows where it got stuck
}

const QDateTime kWhen(QDate(2021, 3, 4), QTime(5, 6, 7));

QList<QWidget*> Reversed(QList<QWidget*> list) {
  std::reverse(list.begin() + 1, list.end());  // Find stays first
  return list;
}

QStringList NamesOf(const QList<QWidget*>& widgets) {
  QStringList names;
  for (const QWidget* w : widgets)
    names << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                        : w->objectName());
  return names;
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    test::UseEnglishLocale();
    BuildCharTables();
  }

  void tabCycleOnEveryPage() {
    test::FixtureTree tree;
    tree.AddFile(QStringLiteral("a.txt"), 1, kWhen);
    tree.AddFile(QStringLiteral("b.txt"), 1, kWhen);
    test::Harness h;
    TMainForm& f = *h.form;
    QVERIFY(ShownAndActive(f));
    // Pickers are stops only while their boxes are ticked: tick the two before-pickers of the
    // Created page (at bounds that every fixture file passes) and one after-box alone.
    TDatePage& d = *f.DatePage;
    d.Bounds[biCreatedBefore].Date->setDate(QDate(2100, 1, 1));
    d.Bounds[biCreatedBefore].DateBox->setChecked(true);
    d.Bounds[biCreatedBefore].TimeBox->setChecked(true);
    d.Bounds[biCreatedAfter].DateBox->setChecked(true);
    d.Bounds[biCreatedAfter].Date->setDate(QDate(2000, 1, 1));

    const auto box = [&](const char* name) { return f.findChild<QCheckBox*>(QLatin1String(name)); };
    const QList<QWidget*> name{
        f.NamePage->FileName, f.NamePage->Location,  f.NamePage->Subfolders,    f.NamePage->Phrase,
        f.NamePage->Negate,   f.NamePage->WholeWord, f.NamePage->CaseSenstitive};
    const TDatePage::Bound& cb = d.Bounds[biCreatedBefore];
    const TDatePage::Bound& ca = d.Bounds[biCreatedAfter];
    const QList<QWidget*> date{d.PageControl1->tabBar(),
                               cb.DateBox,
                               cb.Date,
                               cb.TimeBox,
                               cb.Time,
                               ca.DateBox,
                               ca.Date,
                               ca.TimeBox};
    QList<QWidget*> size{f.SizePage->SizeMin, f.SizePage->SizeMinUnit, f.SizePage->SizeMax,
                         f.SizePage->SizeMaxUnit};
    for (const char* n : {"Archive", "System", "Compressed", "ReparsePoint", "Readonly", "Hidden",
                          "Encrypted", "SparseFile", "Directory", "Offline", "Temporary", "Device",
                          "Normal", "Virtual", "NotContentIndexed"})
      size << box(n);
    const QList<QWidget*> filters{f.FiltersPage->Filters};
    const QList<QList<QWidget*>> pages{name, date, size, filters};

    for (const bool withRows : {false, true}) {
      if (withRows) {
        test::Search(f, tree.Root(), false);
        QCOMPARE(f.Model().rowCount(), 2);
      }
      for (int page = 0; page < 4; ++page) {
        f.PageControl->setCurrentIndex(page);
        QCoreApplication::processEvents();
        // Stop is disabled while no search runs, so it is passed over.
        QList<QWidget*> expected{f.FindButton};
        expected << pages[page] << f.Threaded << f.FoundFiles;
        const QList<QWidget*> forwards = WalkCycle(f, true);
        QVERIFY2(
            forwards == expected,
            qPrintable(QStringLiteral("page %1: %2").arg(page).arg(NamesOf(forwards).join(u' '))));
        const QList<QWidget*> backwards = WalkCycle(f, false);
        QVERIFY2(
            backwards == Reversed(expected),
            qPrintable(
                QStringLiteral("page %1 back: %2").arg(page).arg(NamesOf(backwards).join(u' '))));
      }
    }
    // The cycle the window reports is the one the keys walk.
    f.PageControl->setCurrentIndex(1);
    QList<QWidget*> reported = f.TabCycle();
    QCOMPARE(reported, (QList<QWidget*>{f.FindButton} << date << f.Threaded << f.FoundFiles));
  }

  void stopIsAStopWhileSearching() {
    test::FixtureTree tree;
    tree.AddFile(QStringLiteral("a.txt"), 1, kWhen);
    test::Harness h;
    TMainForm& f = *h.form;
    QVERIFY(ShownAndActive(f));
    h.files->PauseAtFolder(1);
    f.NamePage->Location->setText(tree.Root());
    QSignalSpy finished(&f, &TMainForm::SearchFinished);
    f.FindButton->click();
    QVERIFY(h.files->WaitUntilPaused());
    // Find is disabled now: the cycle starts at Stop.
    f.StopButton->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(Focused(f), f.FoundFiles);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(Focused(f), f.StopButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(Focused(f), f.NamePage->FileName);
    h.files->Release();
    QVERIFY(finished.wait(30000));
  }

  void mnemonicsAndPagesFromAnywhere() {
    test::Harness h;
    TMainForm& f = *h.form;
    QVERIFY(ShownAndActive(f));
    // Alt and a label's letter go to the control it names, whatever has the focus.
    f.FoundFiles->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(Focused(f), static_cast<QWidget*>(f.NamePage->FileName));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
    QTRY_COMPARE(Focused(f), static_cast<QWidget*>(f.NamePage->Location));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(Focused(f), static_cast<QWidget*>(f.NamePage->Phrase));

    // Ctrl+Tab and Ctrl+PgDn go on to the next page, from the list and from inside a page
    // (the Date & Time page's own tabs included), wrapping round; Ctrl+Shift+Tab and Ctrl+PgUp
    // go back.
    struct Step {
      QWidget* from;
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      int page;
    };
    const Step steps[] = {
        {f.FoundFiles, Qt::Key_Tab, Qt::ControlModifier, 1},
        {f.DatePage->PageControl1->tabBar(), Qt::Key_Tab, Qt::ControlModifier, 2},
        {f.SizePage->SizeMin, Qt::Key_PageDown, Qt::ControlModifier, 3},
        {f.FiltersPage->Filters, Qt::Key_Tab, Qt::ControlModifier, 0},
        {f.NamePage->FileName, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 3},
        {f.FindButton, Qt::Key_PageUp, Qt::ControlModifier, 2},
    };
    for (const Step& s : steps) {
      s.from->setFocus();
      QTest::keyClick(s.from, s.key, s.modifiers);
      QCOMPARE(f.PageControl->currentIndex(), s.page);
    }
    QCOMPARE(f.DatePage->PageControl1->currentIndex(), 0);  // the inner tabs stayed

    // On the size page Alt+L goes to At Least.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
    QTRY_COMPARE(Focused(f), static_cast<QWidget*>(f.SizePage->SizeMin));
  }

  void calendarByKeyboard() {
    test::Harness h;
    TMainForm& f = *h.form;
    QVERIFY(ShownAndActive(f));
    f.PageControl->setCurrentIndex(1);
    const TDatePage::Bound& b = f.DatePage->Bounds[0];
    b.DateBox->setChecked(true);
    const QDate before = b.Date->date();
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Down, Qt::AltModifier}, std::pair{Qt::Key_F4, Qt::NoModifier}}) {
      b.Date->setFocus();
      QTest::keyClick(b.Date, key, modifiers);
      // The calendar opens, and the date is as it was (Alt+Down used to change the year).
      QTRY_VERIFY(b.Date->calendarWidget()->isVisible());
      QCOMPARE(b.Date->date(), before);
      b.Date->calendarWidget()->window()->hide();
    }
  }

  void pickerFieldsAndTab() {
    test::Harness h;
    TMainForm& f = *h.form;
    QVERIFY(ShownAndActive(f));
    f.PageControl->setCurrentIndex(1);
    TDatePage::Bound& b = f.DatePage->Bounds[biCreatedBefore];
    b.DateBox->setChecked(true);
    b.TimeBox->setChecked(true);
    b.Date->setDate(QDate(2021, 3, 4));  // shown as 3/4/2021: month, day, year
    b.Time->setTime(QTime(14, 30, 15));

    struct Step {
      Qt::Key key;
      QDateTimeEdit::Section section;  // where the keys leave the date picker
    };
    b.Date->setFocus(Qt::TabFocusReason);
    b.Date->setCurrentSectionIndex(0);
    const Step steps[] = {
        {Qt::Key_Right, QDateTimeEdit::DaySection},  {Qt::Key_Right, QDateTimeEdit::YearSection},
        {Qt::Key_Right, QDateTimeEdit::YearSection},  // the last field stays
        {Qt::Key_Left, QDateTimeEdit::DaySection},   {Qt::Key_Left, QDateTimeEdit::MonthSection},
        {Qt::Key_Left, QDateTimeEdit::MonthSection},
    };
    for (const Step& s : steps) {
      QTest::keyClick(QApplication::focusWidget(), s.key);
      QCOMPARE(b.Date->currentSection(), s.section);
    }
    // Up changes the field the arrows reached.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(b.Date->date(), QDate(2021, 3, 5));
    // Tab leaves the picker from any field, forwards and back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(Focused(f), b.TimeBox);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(Focused(f), b.Time);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(b.Time->currentSection(), QDateTimeEdit::MinuteSection);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(Focused(f), b.TimeBox);
    QCOMPARE(b.Time->time(), QTime(14, 30, 15));
  }

  void focusMarks() {
    // Find and the list look different with the keyboard focus on them, the list even when
    // it is empty.
    test::Harness h;
    TMainForm& f = *h.form;
    QVERIFY(ShownAndActive(f));
    // Each is reached by the keyboard from the control before it in the cycle.
    const std::pair<QWidget*, QWidget*> steps[] = {{f.Threaded, f.FoundFiles},
                                                   {f.FoundFiles, f.FindButton}};
    for (const auto& [before, w] : steps) {
      before->setFocus(Qt::TabFocusReason);
      QTRY_VERIFY(before->hasFocus());
      const QImage without = w->grab().toImage();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QTRY_VERIFY(w->hasFocus());
      const QImage with = w->grab().toImage();
      if (qEnvironmentVariableIsSet("VINDREL_KEEP_FOCUS_SHOTS")) {
        without.save(QStringLiteral("/tmp/focus-%1-without.png").arg(w->objectName()));
        with.save(QStringLiteral("/tmp/focus-%1-with.png").arg(w->objectName()));
      }
      QVERIFY2(with != without, qPrintable(w->objectName()));
    }
  }

  void folderPickerHasNoNewFolderButton() {
    const std::unique_ptr<QFileDialog> dialog(
        MakeFolderDialog(nullptr, QStringLiteral("Select a directory")));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Select a directory"));
    QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
    QVERIFY(dialog->testOption(QFileDialog::ShowDirsOnly));
    QVERIFY(dialog->testOption(QFileDialog::ReadOnly));
    QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
    QVERIFY(dialog->isSizeGripEnabled());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
      const bool makesFolders =
          button->objectName() == QLatin1String("newFolderButton") ||
          button->text().contains(QLatin1String("Folder"), Qt::CaseInsensitive);
      QVERIFY2(!makesFolders || !button->isVisible(), qPrintable(button->objectName()));
    }
    QVERIFY(dialog->findChild<QAbstractButton*>(QStringLiteral("newFolderButton")));
  }
};

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
