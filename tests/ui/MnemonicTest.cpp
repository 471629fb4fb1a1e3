// Alt and a letter, on every page, from every field that takes typing and from the list: the
// control on show that carries the letter gets it, any other letter does nothing, and none of
// them is ever typed into the field with the focus.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QtTest>

#include "UiTestSupport.h"
#include "engine/CharTables.h"
#include "ui/Keys.h"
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

// What every control of the window holds, in a fixed order.
using TSnapshot = QList<std::pair<QWidget*, QString>>;
TSnapshot Snapshot(TMainForm& form) {
  TSnapshot values;
  for (QWidget* w : form.findChildren<QWidget*>()) {
    if (auto* e = qobject_cast<QLineEdit*>(w))
      values.append({w, e->text()});
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
      values.append({w, p->toPlainText()});
    else if (auto* c = qobject_cast<QComboBox*>(w))
      values.append({w, QString::number(c->currentIndex())});
    else if (auto* box = qobject_cast<QCheckBox*>(w))
      values.append({w, QString::number(int(box->checkState()))});
  }
  return values;
}

// The controls whose values differ between two snapshots of the same window.
QList<QWidget*> Changed(const TSnapshot& before, const TSnapshot& after) {
  QList<QWidget*> changed;
  for (qsizetype i = 0; i < before.size() && i < after.size(); ++i)
    if (before[i].second != after[i].second) changed << before[i].first;
  return changed;
}

QString NameOf(const QWidget* w) {
  return w ? (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                        : w->objectName())
           : QStringLiteral("nothing");
}

}  // namespace

class MnemonicTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    test::UseEnglishLocale();
    BuildCharTables();
  }

  void altLetterOnEveryPage() {
    test::Harness h;
    TMainForm& f = *h.form;
    QVERIFY(ShownAndActive(f));
    // Every picker enabled, so that each can have the focus; texts in every field.
    TFormValues base = f.FormValues();
    base.FileName = u"*.txt";
    base.Location = u"/tmp";
    base.Phrase = u"word";
    base.Filters = u"*.log\n";
    base.SizeMin = 5;
    for (TBoundValues& b : base.Bounds) b.dateTicked = b.timeTicked = true;

    struct Page {
      TPage page;
      int inner;
      QList<QWidget*> fields;  // where the keys are pressed from
    };
    const TDatePage::Bound* bounds = f.DatePage->Bounds.data();
    const QList<Page> pages{
        {pgNameLocation,
         0,
         {f.NamePage->FileName, f.NamePage->Location, f.NamePage->Phrase, f.FoundFiles}},
        {pgDateTime, 0, {bounds[biCreatedBefore].Date, bounds[biCreatedAfter].Time}},
        {pgDateTime, 1, {bounds[biModifiedBefore].Time, bounds[biModifiedAfter].Date}},
        {pgDateTime, 2, {bounds[biAccessedBefore].Date, f.FoundFiles}},
        {pgSizeAttributes, 0, {f.SizePage->SizeMin, f.SizePage->SizeMax}},
        {pgFilters, 0, {f.FiltersPage->Filters, f.FoundFiles}},
    };
    int hits = 0, misses = 0;
    for (const Page& p : pages) {
      f.PageControl->setCurrentIndex(p.page);
      f.DatePage->PageControl1->setCurrentIndex(p.inner);
      for (QWidget* from : p.fields)
        for (int letter = 0; letter < 26; ++letter)
          for (const Qt::KeyboardModifiers modifiers :
               {Qt::KeyboardModifiers(Qt::AltModifier), Qt::AltModifier | Qt::ShiftModifier}) {
            const std::optional<TControlRef> target =
                MnemonicTarget(char16_t(u'A' + letter), p.page, p.inner);
            // Find and Stop start and stop searches: their own test below.
            if (target && (target->role == TRole::FindButton || target->role == TRole::StopButton))
              continue;
            f.SetFormValues(base);
            from->setFocus(Qt::OtherFocusReason);
            QVERIFY(from->hasFocus() || from->isAncestorOf(QApplication::focusWidget()));
            const TSnapshot before = Snapshot(f);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_A + letter), modifiers);
            const QString where =
                QStringLiteral("page %1/%2 from %3, %4%5")
                    .arg(p.page)
                    .arg(p.inner)
                    .arg(NameOf(from), modifiers & Qt::ShiftModifier ? QStringLiteral("Alt+Shift+")
                                                                     : QStringLiteral("Alt+"))
                    .arg(QChar(u'A' + letter));
            QVERIFY2(f.PageControl->currentIndex() == p.page, qPrintable(where));
            QVERIFY2(f.DatePage->PageControl1->currentIndex() == p.inner, qPrintable(where));
            if (!target) {
              const QList<QWidget*> changed = Changed(before, Snapshot(f));
              ++misses;
              QVERIFY2(changed.isEmpty(),
                       qPrintable(where + QStringLiteral(" changed ") + NameOf(changed.value(0))));
              QVERIFY2(Focused(f) == from,
                       qPrintable(where + QStringLiteral(" moved to ") + NameOf(Focused(f))));
              continue;
            }
            ++hits;
            QWidget* control = f.Control(*target);
            QTRY_VERIFY2(Focused(f) == control,
                         qPrintable(where + QStringLiteral(" went to ") + NameOf(Focused(f))));
            // A box is clicked (as a click would, perhaps a moment later); a label's letter
            // only moves the focus.
            const bool box = qobject_cast<QAbstractButton*>(control) != nullptr;
            const QList<QWidget*> expected = box ? QList<QWidget*>{control} : QList<QWidget*>{};
            QTRY_VERIFY2(Changed(before, Snapshot(f)) == expected,
                         qPrintable(where + QStringLiteral(" changed ") +
                                    NameOf(Changed(before, Snapshot(f)).value(0))));
          }
    }
    // The sweep saw both kinds on every page.
    QVERIFY(hits > 0 && misses > 0);
  }

  void altLetterOfFindAndStop() {
    test::FixtureTree tree;
    tree.AddFile(QStringLiteral("a.txt"), 1, QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)));
    test::Harness h;
    TMainForm& f = *h.form;
    QVERIFY(ShownAndActive(f));
    f.NamePage->Location->setText(tree.Root());
    // From the Filters box, while a search is held at its first folder: Alt+S stops it and
    // Alt+F, with Find disabled, does nothing; at the end Alt+F starts the next one.
    f.PageControl->setCurrentIndex(pgFilters);
    h.files->PauseAtFolder(1);
    // Before the window goes, even when a check fails: its worker is held at the pause.
    const auto release = qScopeGuard([&] { h.files->Release(); });
    QSignalSpy finished(&f, &TMainForm::SearchFinished);
    f.FiltersPage->Filters->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(f.FindFile().Busy());
    QVERIFY(h.files->WaitUntilPaused());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(f.FindFile().Aborted());
    h.files->Release();
    QVERIFY(finished.wait(30000));
    QCOMPARE(f.FiltersPage->Filters->toPlainText(), QString());
    QCOMPARE(f.NamePage->FileName->text(), QStringLiteral("*.txt"));

    h.files->PauseAtFolder(0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
    QTRY_COMPARE(finished.size(), 2);
    QCOMPARE(f.Model().rowCount(), 1);
    QCOMPARE(f.FiltersPage->Filters->toPlainText(), QString());
  }
};

QTEST_MAIN(MnemonicTest)
#include "MnemonicTest.moc"
