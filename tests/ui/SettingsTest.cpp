// What the window remembers from one start to the next: the criteria of every page,
// Threaded, the window's size and the column widths; the defaults at a first start; and a
// settings file that cannot be read or holds nonsense, which falls back value by value.
// Every test uses a settings file of its own in a temporary folder, never the user's.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>

#include "UiTestSupport.h"
#include "engine/CharTables.h"
#include "ui/SettingsValues.h"
#include "ui/qt/DatePage.h"
#include "ui/qt/FiltersPage.h"
#include "ui/qt/MainW.h"
#include "ui/qt/NamePage.h"
#include "ui/qt/QtValues.h"
#include "ui/qt/ResultModel.h"
#include "ui/qt/ResultView.h"
#include "ui/qt/SizePage.h"

using namespace vindrel;
using namespace vindrel::ui;

namespace {

// The explicit path together with IniFormat keeps every value in that one file on each platform,
// instead of the registry or the user's preferences.
std::unique_ptr<QSettings> SettingsAt(const QString& path) {
  return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

// Stands for one start of the program: the form is built with its defaults, then UseSettings hands
// it ownership of the store. A second call with the same path plays the next start.
std::unique_ptr<TMainForm> FormWith(const QString& settingsPath) {
  auto form = std::make_unique<TMainForm>();
  form->UseSettings(SettingsAt(settingsPath));
  return form;
}

// Everything a search would be asked, as text, so that two requests compare in one line.
QString Describe(const TSearchRequest& r) {
  // The fixed fields come first and in a set order; the lists of varying length follow, so a
  // missing or extra filter, attribute or bound changes the text too.
  QStringList parts{QString::fromStdU16String(r.FileName),
                    QString::fromStdU16String(r.Location),
                    QString::number(r.Subfolders),
                    QString::fromStdU16String(r.Phrase),
                    QString::number(r.ContentOptions),
                    QString::number(r.MinSize),
                    QString::number(r.MaxSize),
                    QString::number(r.Threaded)};
  for (const auto& f : r.Filters) parts << QString::fromStdU16String(f);
  for (const auto a : r.Attributes) parts << QString::number(int(a));
  // Fixed notation with nine decimals, because the default of six significant digits would hide
  // small differences: 42186.999 would come out as 42187.
  for (const auto b : r.Bounds) parts << QString::number(b, 'f', 9);
  return parts.join(u'|');
}

int ColumnWidth(TMainForm& f, int column) {
  return f.FoundFiles->horizontalHeader()->sectionSize(column);
}

}  // namespace

// QtTest runs each private slot as a test, which is why the helper Path stays outside the slots
// section.
class SettingsTest : public QObject {
  Q_OBJECT

 private:
  // One folder serves all the tests and is removed with this object, so each test needs file names
  // no other test uses.
  QTemporaryDir dir;

  // Only joins the names and creates nothing; a test that wants a file there has to write it
  // first.
  QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }

 private slots:
  // QtTest calls this once before the first test, so the locale and the tables are ready before
  // any form exists. If the check of the folder fails, none of the tests run.
  void initTestCase() {
    test::UseEnglishLocale();
    BuildCharTables();
    QVERIFY(dir.isValid());
  }

  // Compares a form whose settings file does not exist with one that was never given settings, so
  // the defaults need not be spelled out here.
  void firstStartShowsTheDefaults() {
    TMainForm plain;
    const auto form = FormWith(Path("first.ini"));
    QCOMPARE(Describe(form->CollectRequest()), Describe(plain.CollectRequest()));
    QCOMPARE(form->size(), plain.size());
    for (int c = 0; c < TResultModel::ColumnCount; ++c)
      QCOMPARE(ColumnWidth(*form, c), ColumnWidth(plain, c));
    for (const TDatePage::Bound& b : form->DatePage->Bounds) {
      QVERIFY(!b.DateBox->isChecked() && !b.TimeBox->isChecked());
      QCOMPARE(b.Date->date(), QDate::currentDate());
    }
  }

  // Plays two starts on one file: the first form is changed and closed inside its own block, so it
  // is destroyed before the second one reads the settings.
  void everythingComesBack() {
    const QString path = Path("round.ini");
    TSearchRequest before;
    QSize sizeBefore;
    {
      const auto f = FormWith(path);
      // The window is really shown, and the test waits for it, before any width or size is set, so
      // that the first layout cannot undo them afterwards.
      f->show();
      QVERIFY(QTest::qWaitForWindowExposed(f.get()));
      f->NamePage->FileName->setText(QStringLiteral("*.c; *.h"));
      f->NamePage->Location->setText(QStringLiteral("/src/;/usr/include/"));
      f->NamePage->Subfolders->setChecked(false);
      // Comma, quotes and equals sign all have a meaning in an INI file, so the phrase comes back
      // whole only if they are escaped on writing.
      f->NamePage->Phrase->setText(QStringLiteral("needle, \"quoted\" = yes"));
      f->NamePage->Negate->setChecked(true);
      f->NamePage->CaseSenstitive->setChecked(true);
      TDatePage& d = *f->DatePage;
      d.Bounds[biModifiedBefore].Date->setDate(QDate(2015, 7, 1));
      d.Bounds[biModifiedBefore].DateBox->setChecked(true);
      // The last millisecond of the day shows whether milliseconds are kept; seconds alone would
      // give 23:59:59.000.
      d.Bounds[biModifiedBefore].Time->setTime(QTime(23, 59, 59, 999));
      d.Bounds[biModifiedBefore].TimeBox->setChecked(true);
      // Here only the time is ticked, without its date, and midnight is a real value that must not
      // be taken for "no time".
      d.Bounds[biAccessedAfter].Time->setTime(QTime(0, 0));
      d.Bounds[biAccessedAfter].TimeBox->setChecked(true);
      d.Bounds[biCreatedAfter].Date->setDate(QDate(2001, 2, 3));  // its box stays clear
      f->SizePage->SizeMin->setValue(10);
      f->SizePage->SizeMinUnit->setCurrentIndex(0);
      f->SizePage->SizeMax->setValue(32767);
      f->SizePage->SizeMaxUnit->setCurrentIndex(3);
      // The three boxes take the three check states between them. They are looked up by object
      // name, and findChild gives null if a name changes.
      f->findChild<QCheckBox*>(QStringLiteral("Hidden"))->setCheckState(Qt::PartiallyChecked);
      f->findChild<QCheckBox*>(QStringLiteral("Archive"))->setCheckState(Qt::Checked);
      f->findChild<QCheckBox*>(QStringLiteral("Normal"))->setCheckState(Qt::Unchecked);
      f->FiltersPage->Filters->setPlainText(QStringLiteral(">*.txt\n*/build/*\n"));
      f->Threaded->setChecked(false);
      // Three different widths, so that columns swapped on saving or loading would be noticed.
      f->FoundFiles->horizontalHeader()->resizeSection(TResultModel::ColName, 211);
      f->FoundFiles->horizontalHeader()->resizeSection(TResultModel::ColSize, 99);
      f->FoundFiles->horizontalHeader()->resizeSection(TResultModel::ColModified, 177);
      f->resize(f->width() + 37, f->height() + 23);
      QTRY_COMPARE(f->width(), f->size().width());
      sizeBefore = f->size();
      // Taken while the first form is still open, as the yardstick for the second.
      before = f->CollectRequest();
      QVERIFY(f->close());  // closing writes the settings
    }
    const auto f = FormWith(path);
    // Compares the whole request at once; the checks below add what its text does not show by
    // itself, such as enabled pickers, unit indexes, widths and the window's size.
    QCOMPARE(Describe(f->CollectRequest()), Describe(before));
    QCOMPARE(f->NamePage->Phrase->text(), QStringLiteral("needle, \"quoted\" = yes"));
    QCOMPARE(f->DatePage->Bounds[biModifiedBefore].Time->time(), QTime(23, 59, 59, 999));
    // Enabled pickers show that restoring a tick also updates the state of the control beside it.
    QVERIFY(f->DatePage->Bounds[biModifiedBefore].Date->isEnabled());
    QVERIFY(f->DatePage->Bounds[biAccessedAfter].Time->isEnabled());
    // An unticked picker starts at today, as at a first start.
    QCOMPARE(f->DatePage->Bounds[biCreatedAfter].Date->date(), QDate::currentDate());
    QVERIFY(!f->DatePage->Bounds[biCreatedAfter].Date->isEnabled());
    QCOMPARE(f->SizePage->SizeMinUnit->currentIndex(), 0);
    QCOMPARE(f->SizePage->SizeMax->value(), 32767);
    QVERIFY(!f->Threaded->isChecked());
    QCOMPARE(ColumnWidth(*f, TResultModel::ColName), 211);
    QCOMPARE(ColumnWidth(*f, TResultModel::ColSize), 99);
    QCOMPARE(ColumnWidth(*f, TResultModel::ColModified), 177);
    QCOMPARE(f->size(), sizeBefore);
  }

  // Good and bad entries are mixed within the same groups, so one bad value must not drag its good
  // neighbours back to their defaults.
  void nonsenseFallsBackValueByValue() {
    const QString path = Path("nonsense.ini");
    {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      // Written as raw bytes, since QSettings would never produce such entries itself. The block
      // closes the file, and so flushes it, before the form reads it.
      file.write(
          "[Name]\n"
          "FileName=*.log\n"    // good
          "Location=a, b, c\n"  // a list, not a text
          "Subfolders=banana\n"
          "WholeWord=true\n"  // good
          "[DateTime]\n"
          "MBD=true\n"
          "ModifiedBeforeDate=2021-13-45\n"  // no such day: the box stays clear
          "MAT=yes\n"
          "ModifiedAfterTime=12:00:00.000\n"
          "[Size]\n"
          "AtLeast=99999\n"  // above the spinner's range
          "AtLeastUnit=2\n"  // good
          "AtMost=-4\n"
          "AtMostUnit=7\n"
          "[Attributes]\n"
          "Hidden=purple\n"
          "System=ticked\n"  // good
          "[Window]\n"
          "Threaded=0\n"  // good
          "Width=wide\n"
          "Height=100\n"  // below the window's least height
          "NameColumn=1e9\n");
    }
    TMainForm plain;
    const auto f = FormWith(path);
    QCOMPARE(f->NamePage->FileName->text(), QStringLiteral("*.log"));
    // QSettings splits an unquoted value at its commas, so "a, b, c" arrives as a list and the
    // default text stays.
    QCOMPARE(f->NamePage->Location->text(), plain.NamePage->Location->text());
    QVERIFY(f->NamePage->Subfolders->isChecked());
    QVERIFY(f->NamePage->WholeWord->isChecked());
    // MBD=true alone does not tick the box: without a valid date there is nothing to tick it for.
    QVERIFY(!f->DatePage->Bounds[biModifiedBefore].DateBox->isChecked());
    QVERIFY(!f->DatePage->Bounds[biModifiedBefore].Date->isEnabled());
    QCOMPARE(f->DatePage->Bounds[biModifiedBefore].Date->date(), QDate::currentDate());
    // The reverse case: the time 12:00:00.000 is valid, but "yes" is not a recognised true.
    QVERIFY(!f->DatePage->Bounds[biModifiedAfter].TimeBox->isChecked());
    // 99999 gives the default 0 and is not clamped to the spinner's maximum, while the unit index
    // 2 next to it is still taken.
    QCOMPARE(f->SizePage->SizeMin->value(), 0);
    QCOMPARE(f->SizePage->SizeMinUnit->currentIndex(), 2);
    QCOMPARE(f->SizePage->SizeMax->value(), 0);
    // Index 7 is out of range and gives the default 1, not the last unit.
    QCOMPARE(f->SizePage->SizeMaxUnit->currentIndex(), 1);
    QCOMPARE(f->findChild<QCheckBox*>(QStringLiteral("Hidden"))->checkState(), Qt::Unchecked);
    QCOMPARE(f->findChild<QCheckBox*>(QStringLiteral("System"))->checkState(), Qt::Checked);
    QVERIFY(!f->Threaded->isChecked());
    // Neither dimension is usable: "wide" is no number, and 100 is replaced by the default height,
    // not raised to the least one.
    QCOMPARE(f->size(), plain.size());
    // "1e9" is not accepted as a whole number, so the column keeps its default width.
    QCOMPARE(ColumnWidth(*f, TResultModel::ColName), ColumnWidth(plain, TResultModel::ColName));
  }

  void unreadableSettingsGiveTheDefaults() {
    // A folder where the file should be, and a file of binary junk.
    const QString folder = Path("folder.ini");
    QVERIFY(QDir().mkpath(folder));
    const QString junk = Path("junk.ini");
    {
      QFile file(junk);
      QVERIFY(file.open(QIODevice::WriteOnly));
      QByteArray bytes;
      // A fixed pattern, the same on each run: 0x00, 0xEF, 0xDE and so on. As 7919 is odd, all 256
      // byte values occur, 16 times each, zero bytes and line ends included.
      for (int i = 0; i < 4096; ++i) bytes.append(char((i * 7919) & 0xFF));
      file.write(bytes);
    }
    TMainForm plain;
    for (const QString& path : {folder, junk}) {
      const auto f = FormWith(path);
      QCOMPARE(Describe(f->CollectRequest()), Describe(plain.CollectRequest()));
      QCOMPARE(f->size(), plain.size());
      f->close();  // writing back fails quietly for the folder
    }
  }

  // Tests the reading functions without a window. Fallbacks are mostly chosen to differ from the
  // stored value, so a result tells which of the two was used.
  void readers() {
    const QString path = Path("readers.ini");
    QSettings s(path, QSettings::IniFormat);
    s.setValue(QStringLiteral("b1"), QStringLiteral("true"));
    s.setValue(QStringLiteral("b2"), QStringLiteral("TRUE"));
    s.setValue(QStringLiteral("i1"), QStringLiteral(" 42 "));
    s.setValue(QStringLiteral("i2"), QStringLiteral("42abc"));
    s.setValue(QStringLiteral("d1"), QStringLiteral("2024-02-29"));
    s.setValue(QStringLiteral("d2"), QStringLiteral("2023-02-29"));
    s.setValue(QStringLiteral("t1"), QStringLiteral("23:59:59.999"));
    s.setValue(QStringLiteral("t2"), QStringLiteral("14:30:00"));
    s.setValue(QStringLiteral("t3"), QStringLiteral("24:00:00"));
    s.setValue(QStringLiteral("c1"), QStringLiteral("grayed"));
    s.setValue(QStringLiteral("list"), QStringList{"a", "b"});
    // Through the adapter the window uses: typed lists are neither text nor number.
    const TQtKeyValues kv(s);
    QCOMPARE(ReadBoolSetting(kv, u"b1", false), true);
    // Case matters: "TRUE" is not recognised, so the fallback false is returned.
    QCOMPARE(ReadBoolSetting(kv, u"b2", false), false);
    QCOMPARE(ReadBoolSetting(kv, u"missing", true), true);
    // The blanks around " 42 " are ignored, and 42 lies within 0 to 100.
    QCOMPARE(ReadIntSetting(kv, u"i1", 0, 100, 7), 42);
    // The same 42 is above the limit 41 and gives the fallback 7, not 41.
    QCOMPARE(ReadIntSetting(kv, u"i1", 0, 41, 7), 7);
    // Trailing letters spoil the whole number; the leading 42 is not used.
    QCOMPARE(ReadIntSetting(kv, u"i2", 0, 100, 7), 7);
    // 29 February exists in 2024, a leap year, but not in 2023, so d2 below gives no date.
    QVERIFY(ReadDateSetting(kv, u"d1") == (TPickerDate{2024, 2, 29}));
    QVERIFY(!ReadDateSetting(kv, u"d2"));
    QVERIFY(ReadTimeSetting(kv, u"t1") == (TPickerTime{23, 59, 59, 999}));
    // The milliseconds may be left out and then count as 0.
    QVERIFY(ReadTimeSetting(kv, u"t2") == (TPickerTime{14, 30, 0, 0}));
    // Hours end at 23; 24:00:00 is not read as midnight.
    QVERIFY(!ReadTimeSetting(kv, u"t3"));
    QVERIFY(ReadBoxStateSetting(kv, u"c1", TBoxState::Ticked) == TBoxState::Grayed);
    QVERIFY(ReadTextSetting(kv, u"list", u"x") == u"x");
    QCOMPARE(ReadIntSetting(kv, u"list", 0, 9, 3), 3);
  }
};

// Widgets need a QApplication, which this macro creates before running the tests.
QTEST_MAIN(SettingsTest)
#include "SettingsTest.moc"
