// The request built from the controls when Find is pressed, read back from the component's
// criteria: attributes by three-state box, sizes times units, date and time bounds, content
// options, names, locations and filters.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>
#include <cmath>

#include "UiTestSupport.h"
#include "engine/CharTables.h"
#include "ui/qt/MainW.h"
#include "ui/qt/NamePage.h"
#include "ui/qt/ResultModel.h"

using namespace vindrel;
using namespace vindrel::ui;

namespace {

constexpr double kDay = 1.0;
// Times are fractions of a day: 14:30 is 14.5 hours of 24, about 0.604.
constexpr double k1430 = 14.5 / 24.0;
constexpr double k20150701 = 42186.0;  // days from 30 December 1899

// Bounds are sums of day counts and fractions, so exact equality is too strict. A billionth of a
// day is under 0.1 ms, so a bound that is off by a single millisecond still fails.
bool Near(double a, double b) {
  return std::fabs(a - b) < 1e-9;
}

}  // namespace

// Each test sets controls on a window of its own, presses Find and reads the criteria held by that
// window's search component. The request is judged and not the hits, so the folder searched can be
// an empty one.
class RequestTest : public QObject {
  Q_OBJECT

 private:
  // Made once in initTestCase and shared by the windows of MakeForm; the folder is deleted with
  // this object, so it outlives them.
  std::unique_ptr<QTemporaryDir> emptyDir;

  // A window whose searches end at once: an empty folder, unthreaded.
  std::unique_ptr<TMainForm> MakeForm() {
    auto form = std::make_unique<TMainForm>();
    // Recording dialogs take the place of the window's own, so a warning is logged and no message
    // box stops the run waiting for an answer.
    form->SetDialogs(
        std::make_unique<test::RecordingDialogs>(std::make_shared<test::RecordingDialogs::Log>()));
    form->NamePage->Location->setText(emptyDir->path() + u'/');
    // Unthreaded, the search is over when click() returns, so tests can read the criteria and
    // count finished searches without waiting.
    form->Threaded->setChecked(false);
    return form;
  }

  // The reference points into the form's own component: it is valid only while the form lives, and
  // a later press on the same form changes what it shows. Copy the criteria first to compare two
  // presses.
  static const TSearchCriteria& Press(TMainForm& form) {
    form.FindButton->click();
    return form.FindFile().Criteria();
  }

  template <typename T>
  static T* Child(TMainForm& form, const char* name) {
    // Looks up by object name among children of type T. A miss ends the whole run at once through
    // qFatal, so callers need no null check.
    T* w = form.findChild<T*>(QLatin1String(name));
    if (!w) qFatal("no control named %s", name);
    return w;
  }

 private slots:
  void initTestCase() {
    test::UseEnglishLocale();
    BuildCharTables();
    emptyDir = std::make_unique<QTemporaryDir>();
    QVERIFY(emptyDir->isValid());
  }

  void untouchedWindow() {
    // Built directly and not by MakeForm, which overwrites the location and the Threaded box and
    // would hide their defaults.
    auto form = std::make_unique<TMainForm>();
    const TSearchRequest request = form->CollectRequest();
    QCOMPARE(request.FileName, std::u16string(u"*.txt"));
    QVERIFY(request.Location.ends_with(u'/'));
    QVERIFY(request.Subfolders);
    QVERIFY(request.Threaded);

    form = MakeForm();
    const TSearchCriteria& c = Press(*form);
    QCOMPARE(c.Files().FileName(), std::u16string(u"*.txt"));
    QVERIFY(c.Files().Subfolders());
    QCOMPARE(c.Files().Filters().Count(), 0);
    QCOMPARE(c.Files().Paths().Count(), 0);
    QCOMPARE(c.Files().MinLevel(), 0);
    QCOMPARE(c.Files().MaxLevel(), 0);
    QVERIFY(c.Content().Phrase().empty());
    QCOMPARE(int(c.Content().Options()), 0);
    QCOMPARE(c.Size().Min(), 0);
    QCOMPARE(c.Size().Max(), 0);
    // Six getters share one check through member pointers; 0.0 is how the criteria say that no
    // bound is set.
    for (auto get : {&TDateTimeCriteria::CreatedBefore, &TDateTimeCriteria::CreatedAfter,
                     &TDateTimeCriteria::ModifiedBefore, &TDateTimeCriteria::ModifiedAfter,
                     &TDateTimeCriteria::AccessedBefore, &TDateTimeCriteria::AccessedAfter})
      QCOMPARE((c.TimeStamp().*get)(), 0.0);
    // Hidden, System and Directory must be off; everything else does not matter.
    QCOMPARE(c.Attributes().fOffAttributes, platform::FILE_ATTRIBUTE_HIDDEN |
                                                platform::FILE_ATTRIBUTE_SYSTEM |
                                                platform::FILE_ATTRIBUTE_DIRECTORY);
    QCOMPARE(c.Attributes().fOnAttributes, 0u);
    QCOMPARE(c.Attributes().fAnyOnAttributes, 0u);
    QCOMPARE(c.Attributes().fAnyOffAttributes, 0u);
    QCOMPARE(form->FindFile().ThreadPriority(), tpNormal);
  }

  // A click moves a box from unset to ignore to set and back to unset, so the result depends on
  // where the box starts. Directory starts unset and needs two clicks to be set, Archive starts at
  // ignore and needs one.
  void attributeBoxes() {
    struct Case {
      const char* box;
      int clicks;
      int index;
      TFileAttributeStatus status;
    };
    const Case cases[] = {
        {"Directory", 0, aiDirectory, fsUnset},
        {"Directory", 1, aiDirectory, fsIgnore},
        {"Directory", 2, aiDirectory, fsSet},
        {"Directory", 3, aiDirectory, fsUnset},
        {"Archive", 0, aiArchive, fsIgnore},
        {"Archive", 1, aiArchive, fsSet},
        {"Archive", 2, aiArchive, fsUnset},
        {"Hidden", 1, aiHidden, fsIgnore},
        {"System", 2, aiSystem, fsSet},
        {"Readonly", 1, aiReadonly, fsSet},
        {"Device", 2, aiDevice, fsUnset},
        {"Normal", 1, aiNormal, fsSet},
        {"Temporary", 2, aiTemporary, fsUnset},
        {"SparseFile", 1, aiSparseFile, fsSet},
        {"ReparsePoint", 2, aiReparsePoint, fsUnset},
        {"Compressed", 1, aiCompressed, fsSet},
        {"Offline", 2, aiOffline, fsUnset},
        {"NotContentIndexed", 1, aiNotContentIndexed, fsSet},
        {"Encrypted", 2, aiEncrypted, fsUnset},
        {"Virtual", 1, aiVirtual, fsSet},
    };
    for (const Case& c : cases) {
      // A fresh window per case, since clicks count from the default state.
      auto form = MakeForm();
      QCheckBox* box = Child<QCheckBox>(*form, c.box);
      for (int i = 0; i < c.clicks; ++i) box->click();
      const TSearchCriteria& criteria = Press(*form);
      QVERIFY2(criteria.Attributes().GetAttributeStatus(c.index) == c.status,
               qPrintable(
                   QStringLiteral("%1 after %2 click(s)").arg(QLatin1String(c.box)).arg(c.clicks)));
    }
    // The defaults of all fifteen, by property.
    auto form = MakeForm();
    const TAttributesCriteria& a = Press(*form).Attributes();
    QCOMPARE(a.Readonly(), fsIgnore);
    QCOMPARE(a.Hidden(), fsUnset);
    QCOMPARE(a.System(), fsUnset);
    QCOMPARE(a.Directory(), fsUnset);
    QCOMPARE(a.Archive(), fsIgnore);
    QCOMPARE(a.Device(), fsIgnore);
    QCOMPARE(a.Normal(), fsIgnore);
    QCOMPARE(a.Temporary(), fsIgnore);
    QCOMPARE(a.SparseFile(), fsIgnore);
    QCOMPARE(a.ReparsePoint(), fsIgnore);
    QCOMPARE(a.Compressed(), fsIgnore);
    QCOMPARE(a.Offline(), fsIgnore);
    QCOMPARE(a.NotContentIndexed(), fsIgnore);
    QCOMPARE(a.Encrypted(), fsIgnore);
    QCOMPARE(a.Virtual(), fsIgnore);
  }

  void attributesAreRewrittenOnEveryPress() {
    auto form = MakeForm();
    // Something a previous request left in the criteria that no box stands for any more.
    form->FindFile().Criteria().Attributes().SetAttributeStatus(aiHidden, fsAnySet);
    form->FindFile().Criteria().Attributes().SetAttributeStatus(aiArchive, fsAnyUnset);
    const TAttributesCriteria& a = Press(*form).Attributes();
    // The press sets each status from its box, replacing both planted values: Hidden returns to
    // unset and Archive to ignore, and with them the bits in the two fAny masks are gone.
    QCOMPARE(a.Hidden(), fsUnset);
    QCOMPARE(a.Archive(), fsIgnore);
    QCOMPARE(a.fAnyOnAttributes, 0u);
    QCOMPARE(a.fAnyOffAttributes, 0u);
  }

  void sizes() {
    struct Case {
      int min, minUnit, max, maxUnit;
      std::int64_t expectedMin, expectedMax;
    };
    // The factor is 1024 to the power of the unit's index: 2 with index 2 is 2 x 1048576 =
    // 2097152. The top value, 32767 x 1073741824 = 35183298347008, needs 64 bits. A maximum of 0
    // means no upper limit, so the second case, with its far larger minimum, is still searched.
    const Case cases[] = {
        {1, 1, 2, 2, 1024, 2097152},
        {32767, 3, 0, 1, 35183298347008, 0},
        {0, 0, 0, 3, 0, 0},
        {7, 0, 3, 3, 7, 3221225472},
        {5, -1, 9, -1, 5, 9},  // no unit selected: factor 1
        {32767, 2, 32767, 3, 34358689792, 35183298347008},
    };
    for (const Case& c : cases) {
      auto form = MakeForm();
      Child<QSpinBox>(*form, "SizeMin")->setValue(c.min);
      Child<QComboBox>(*form, "SizeMinUnit")->setCurrentIndex(c.minUnit);
      Child<QSpinBox>(*form, "SizeMax")->setValue(c.max);
      Child<QComboBox>(*form, "SizeMaxUnit")->setCurrentIndex(c.maxUnit);
      const TSizeCriteria& s = Press(*form).Size();
      QCOMPARE(s.Min(), c.expectedMin);
      QCOMPARE(s.Max(), c.expectedMax);
    }
  }

  void sizeEditKeepsItsLastValidNumber() {
    auto form = MakeForm();
    QSpinBox* spin = Child<QSpinBox>(*form, "SizeMin");
    spin->setValue(12);
    // Neither key can be part of a number from 0 to 32767, so the spin box refuses both and keeps
    // 12.
    QTest::keyClicks(spin, "x-");
    QCOMPARE(spin->value(), 12);
    // The arrows stop at the top of the range.
    spin->setValue(32766);
    QTest::keyClick(spin, Qt::Key_Up);
    QTest::keyClick(spin, Qt::Key_Up);
    QCOMPARE(spin->value(), 32767);
    // The unit was not touched, so this also fixes KB as the default: 32767 x 1024 bytes.
    QCOMPARE(Press(*form).Size().Min(), 32767 * 1024);
  }

  void impossibleSizesAreSaidNotSearched() {
    struct Case {
      const char* typedMin;
      int max;
      const char* warning;
    };
    const Case cases[] = {
        // Every digit typed stays, and Find says what is wrong instead of searching.
        {"40000", 0, "At Least must be a number from 0 to 32767; 40000 is not."},
        {"10", 5, "At Least (10 KB) is more than At Most (5 KB): no file could match."},
    };
    for (const Case& c : cases) {
      auto form = MakeForm();
      // The log is shared, because the form owns the dialogs and the test still has to read what
      // they were told.
      auto log = std::make_shared<test::RecordingDialogs::Log>();
      form->SetDialogs(std::make_unique<test::RecordingDialogs>(log));
      QSpinBox* spin = Child<QSpinBox>(*form, "SizeMin");
      spin->clear();
      QTest::keyClicks(spin, c.typedMin);
      Child<QSpinBox>(*form, "SizeMax")->setValue(c.max);
      QSignalSpy finished(form.get(), &TMainForm::SearchFinished);
      form->FindButton->click();
      QCOMPARE(log->warnings, QStringList{QString::fromLatin1(c.warning)});
      // An unthreaded search would have finished inside the click, so a count of 0 proves that
      // none ran.
      QCOMPARE(finished.size(), 0);
      QVERIFY(form->FindButton->isEnabled());
      // The text is read and not value(), to see that 40000 was neither cut short nor changed to
      // 32767.
      QCOMPARE(spin->text(), QString::fromLatin1(c.typedMin));
    }
  }

  void timeBounds() {
    // One box to tick and the picker beside it. A tick fills either date or time; the other is
    // left as an invalid {} and is not applied.
    struct Tick {
      const char* box;
      const char* picker;
      QDate date;
      QTime time;
    };
    struct Case {
      const char* name;
      std::vector<Tick> ticks;
      std::array<double, 6> bounds;  // CB, CA, MB, MA, AB, AA
    };
    const QDate july(2015, 7, 1);
    // A date gives whole days, a time a fraction, and both together their sum: 1 July 2015 at
    // 14:30 is 42186 + 0.604. A time without a date is therefore a bound on day 0, and midnight
    // alone comes to 0, which is the same as no bound. 1 March 1900 is day 61 and 31 December 1999
    // is day 36525.
    const Case cases[] = {
        {"time only", {{"MBT", "ModifiedBeforeTime", {}, QTime(14, 30)}}, {0, 0, k1430, 0, 0, 0}},
        {"date only", {{"MBD", "ModifiedBeforeDate", july, {}}}, {0, 0, k20150701, 0, 0, 0}},
        {"date and time",
         {{"MBD", "ModifiedBeforeDate", july, {}},
          {"MBT", "ModifiedBeforeTime", {}, QTime(14, 30)}},
         {0, 0, k20150701 + k1430, 0, 0, 0}},
        {"midnight alone is no bound",
         {{"CAT", "CreatedAfterTime", {}, QTime(0, 0)}},
         {0, 0, 0, 0, 0, 0}},
        {"date with midnight",
         {{"CAD", "CreatedAfterDate", july, {}}, {"CAT", "CreatedAfterTime", {}, QTime(0, 0)}},
         {0, k20150701, 0, 0, 0, 0}},
        {"created before",
         {{"CBD", "CreatedBeforeDate", QDate(1999, 12, 31), {}},
          {"CBT", "CreatedBeforeTime", {}, QTime(23, 59, 59)}},
         {36525 + (86399.0 / 86400.0), 0, 0, 0, 0, 0}},
        {"modified after",
         {{"MAD", "ModifiedAfterDate", QDate(2024, 2, 29), {}}},
         {0, 0, 0, 45351, 0, 0}},
        {"accessed pair",
         {{"ABD", "AccessedBeforeDate", QDate(2000, 1, 1), {}},
          {"AAT", "AccessedAfterTime", {}, QTime(6, 0)}},
         {0, 0, 0, 0, 36526, 0.25}},
        {"accessed before time",
         {{"ABT", "AccessedBeforeTime", {}, QTime(12, 0)}},
         {0, 0, 0, 0, 0.5, 0}},
        {"accessed after date",
         {{"AAD", "AccessedAfterDate", QDate(1900, 3, 1), {}}},
         {0, 0, 0, 0, 0, 61}},
        {"last millisecond of the day",
         {{"MAT", "ModifiedAfterTime", {}, QTime(23, 59, 59, 999)}},
         {0, 0, 0, 86399.999 / 86400.0, 0, 0}},
        {"date and last millisecond",
         {{"MBD", "ModifiedBeforeDate", july, {}},
          {"MBT", "ModifiedBeforeTime", {}, QTime(23, 59, 59, 999)}},
         {0, 0, k20150701 + 86399.999 / 86400.0, 0, 0, 0}},
        {"half past two after",
         {{"CAT", "CreatedAfterTime", {}, QTime(14, 30)}},
         {0, k1430, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
      auto form = MakeForm();
      for (const Tick& t : c.ticks) {
        if (t.date.isValid()) Child<QDateEdit>(*form, t.picker)->setDate(t.date);
        // QTime(0, 0) is valid and is set, unlike an empty QTime, so the midnight cases do reach
        // the picker.
        if (t.time.isValid()) Child<QTimeEdit>(*form, t.picker)->setTime(t.time);
        Child<QCheckBox>(*form, t.box)->click();
      }
      const TDateTimeCriteria& ts = Press(*form).TimeStamp();
      // Same order as Case::bounds, as the two are compared by position; checking all six shows
      // that no tick leaks into a neighbouring bound.
      const std::array<double, 6> got{ts.CreatedBefore(), ts.CreatedAfter(),   ts.ModifiedBefore(),
                                      ts.ModifiedAfter(), ts.AccessedBefore(), ts.AccessedAfter()};
      for (std::size_t i = 0; i < 6; ++i)
        QVERIFY2(Near(got[i], c.bounds[i]),
                 qPrintable(QStringLiteral("%1: bound %2 is %3, expected %4")
                                .arg(QLatin1String(c.name))
                                .arg(i)
                                .arg(got[i], 0, 'f', 9)
                                .arg(c.bounds[i], 0, 'f', 9)));
    }
    Q_UNUSED(kDay);
  }

  void untickedBoxDropsItsBoundAndKeepsThePicker() {
    auto form = MakeForm();
    QCheckBox* box = Child<QCheckBox>(*form, "MBD");
    QDateEdit* picker = Child<QDateEdit>(*form, "ModifiedBeforeDate");
    picker->setDate(QDate(2015, 7, 1));
    box->click();
    QVERIFY(Near(Press(*form).TimeStamp().ModifiedBefore(), k20150701));
    box->click();
    // Same window as before, so the 0.0 also shows the earlier bound being overwritten; the picker
    // keeps its date for the next tick.
    QCOMPARE(Press(*form).TimeStamp().ModifiedBefore(), 0.0);
    QCOMPARE(picker->date(), QDate(2015, 7, 1));
  }

  void boxIsReadByItsTickAlone() {
    // A ticked box whose picker was disabled behind its back still gives its bound.
    auto form = MakeForm();
    Child<QCheckBox>(*form, "ABT")->click();
    Child<QTimeEdit>(*form, "AccessedBeforeTime")->setTime(QTime(12, 0));
    // Disabled last, so that neither the click nor setTime can enable it again before Find reads
    // it.
    Child<QTimeEdit>(*form, "AccessedBeforeTime")->setEnabled(false);
    QVERIFY(Near(Press(*form).TimeStamp().AccessedBefore(), 0.5));
  }

  void content() {
    struct Case {
      const char* phrase;
      bool caseSensitive, wholeWord, negate;
      int options;
    };
    const Case cases[] = {
        {"", false, false, false, 0},
        {"needle", true, false, false, csoCaseSensitive},
        {"needle", false, true, false, csoWholeWord},
        {"", false, false, true, csoNegate},  // kept even with no phrase
        {"two words", true, true, true, csoCaseSensitive | csoWholeWord | csoNegate},
    };
    for (const Case& c : cases) {
      auto form = MakeForm();
      Child<QLineEdit>(*form, "Phrase")->setText(QString::fromUtf8(c.phrase));
      Child<QCheckBox>(*form, "CaseSenstitive")->setChecked(c.caseSensitive);
      Child<QCheckBox>(*form, "WholeWord")->setChecked(c.wholeWord);
      Child<QCheckBox>(*form, "Negate")->setChecked(c.negate);
      const TContentCriteria& cc = Press(*form).Content();
      QCOMPARE(cc.Phrase(), QString::fromUtf8(c.phrase).toStdU16String());
      QCOMPARE(int(cc.Options()), c.options);
    }
  }

  void namesLocationsAndFilters() {
    auto form = MakeForm();
    // The spaces at both ends and the second entry are there to show that the criteria keep the
    // text unchanged, neither trimmed nor split.
    const QString location = QStringLiteral(" %1; >2 /nowhere/ ").arg(emptyDir->path());
    Child<QLineEdit>(*form, "FileName")->setText(QStringLiteral("*.c; *.h"));
    Child<QLineEdit>(*form, "Location")->setText(location);
    Child<QCheckBox>(*form, "Subfolders")->setChecked(false);
    // The line break at the end must not give a third, empty filter.
    Child<QPlainTextEdit>(*form, "Filters")->setPlainText(QStringLiteral(">*.txt\n*.bak\n"));
    const TFileCriteria& f = Press(*form).Files();
    QCOMPARE(f.FileName(), std::u16string(u"*.c; *.h"));  // as typed
    QCOMPARE(f.Location(), location.toStdU16String());
    QVERIFY(!f.Subfolders());
    QCOMPARE(f.Filters().Count(), 2);
    QCOMPARE(f.Filters()[0], std::u16string(u">*.txt"));
    QCOMPARE(f.Filters()[1], std::u16string(u"*.bak"));
  }

  void twoPressesGiveTheSameRequest() {
    auto form = MakeForm();
    Child<QCheckBox>(*form, "MBT")->click();
    Child<QSpinBox>(*form, "SizeMax")->setValue(3);
    const TSearchCriteria& first = Press(*form);
    TSearchCriteria copy;
    // Press returns the same object twice, so without a copy the second result would be compared
    // with itself.
    copy.Assign(first);
    const TSearchCriteria& second = Press(*form);
    QCOMPARE(second.TimeStamp().ModifiedBefore(), copy.TimeStamp().ModifiedBefore());
    QCOMPARE(second.Size().Max(), copy.Size().Max());
    QCOMPARE(second.Attributes().fOffAttributes, copy.Attributes().fOffAttributes);
    QCOMPARE(second.Attributes().fOnAttributes, copy.Attributes().fOnAttributes);
    QCOMPARE(second.Files().FileName(), copy.Files().FileName());
    QCOMPARE(second.Files().Location(), copy.Files().Location());
  }

  void threadedBoxChoosesTheMode() {
    auto form = MakeForm();
    QSignalSpy finished(form.get(), &TMainForm::SearchFinished);
    form->Threaded->setChecked(true);
    Press(*form);
    QVERIFY(form->FindFile().Threaded());
    // The threaded search may end before the wait begins, and wait() sees only later signals, so
    // the count is looked at first; otherwise it waits up to 30 seconds.
    QVERIFY(finished.size() == 1 || finished.wait(30000));
    form->Threaded->setChecked(false);
    Press(*form);
    QVERIFY(!form->FindFile().Threaded());
    QCOMPARE(finished.size(), 2);
  }

  void emptyLocationSearchesNothing() {
    auto form = MakeForm();
    form->NamePage->Location->clear();
    QSignalSpy finished(form.get(), &TMainForm::SearchFinished);
    Press(*form);
    QCOMPARE(finished.size(), 1);
    // The search still runs to its end and reports zero counts; the text after the dash is left
    // unchecked.
    QVERIFY(form->StatusText().startsWith(
        QLatin1String("0 folder(s) searched and 0 file(s) found - ")));
    QCOMPARE(form->Model().rowCount(), 0);
  }
};

QTEST_MAIN(RequestTest)
#include "RequestTest.moc"
