// The main window: its state at start, pickers, layout rules, real searches in both modes with
// their rows and status texts, Stop, closing during a search, errors, sorting by header
// clicks, the popup menu and the two ways of opening a result.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest>
#include <algorithm>

#include "UiTestSupport.h"
#include "engine/CharTables.h"
#include "ui/AppInfo.h"
#include "ui/Captions.h"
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

// Two kinds of stamp are needed because a time of exactly midnight is shown as the date alone,
// while another time adds the clock.
const QDateTime kMorning(QDate(2021, 3, 4), QTime(5, 6, 7));
const QDateTime kMidnight(QDate(2021, 3, 4), QTime(0, 0));

// Rows of the fixture that the window's default criteria (*.txt, no hidden, no folders) find.
struct ExpectedRow {
  // Appended to the root, which already ends in '/', so it is empty for the root itself and ends
  // in '/' otherwise.
  const char* relativeFolder;
  const char* name;
  const char* size;
  const char* modified;
};
// B.TXT is here because the mask *.txt ignores case. The rows are written in no order that a
// search promises, so the tests sort both sides before comparing.
const ExpectedRow kExpectedRows[] = {
    {"", "a.txt", "10 Bytes", "3/4/21 5:06:07 AM"},
    {"", "B.TXT", "2.0 KB", "3/4/21 5:06:07 AM"},
    {"sub/", "c.txt", "0 Bytes", "3/4/21"},
    {"sub/deeper/", "d.txt", "1,023 Bytes", "3/4/21 5:06:07 AM"},
};

using test::Harness;
using test::Search;

// Many tests rest on the numbers of this tree: a default search reads 3 folders (the root, sub/
// and sub/deeper/) and finds 4 files, two of them in the root. notes.md and .hidden.txt lie in the
// root to be left out, the first by the mask and the second by its hidden state. Adding a file or
// folder here changes the expected counts and status texts throughout the class.
void MakeFixture(test::FixtureTree& tree) {
  tree.AddFile(QStringLiteral("a.txt"), 10, kMorning);
  tree.AddFile(QStringLiteral("B.TXT"), 2048, kMorning);
  tree.AddFile(QStringLiteral("notes.md"), 5, kMorning);
  tree.AddFile(QStringLiteral(".hidden.txt"), 5, kMorning);
  tree.AddFile(QStringLiteral("sub/c.txt"), 0, kMidnight);
  tree.AddFile(QStringLiteral("sub/deeper/d.txt"), 1023, kMorning);
  tree.AddFile(QStringLiteral(".cache/e.txt"), 5, kMorning);  // in a hidden folder: not entered
}

// A caption as shown: without the marks of its mnemonic.
QString Plain(const QString& Caption) {
  return ToQString(PlainCaption(View(Caption)));
}

// Joins the four columns of a row in the order name, folder, size, modified. ExpectedTexts builds
// its strings in the same order, so one string comparison covers a whole row.
QStringList RowTexts(TMainForm& form) {
  QStringList rows;
  const TResultModel& m = form.Model();
  for (int r = 0; r < m.rowCount(); ++r)
    rows << QStringList{m.Text(r, 0), m.Text(r, 1), m.Text(r, 2), m.Text(r, 3)}.join(u'|');
  return rows;
}

QStringList ExpectedTexts(const QString& root) {
  QStringList rows;
  for (const ExpectedRow& e : kExpectedRows)
    rows << QStringList{QLatin1String(e.name), root + QLatin1String(e.relativeFolder),
                        QLatin1String(e.size), QLatin1String(e.modified)}
                .join(u'|');
  return rows;
}

// Works on its own copy, so the caller's list keeps its order. The sort is case-sensitive, which
// puts "B.TXT" before "a.txt"; a list written out by hand must follow that order or be sorted as
// well.
QStringList Sorted(QStringList list) {
  list.sort();
  return list;
}

QStringList Names(TMainForm& form) {
  QStringList names;
  for (int r = 0; r < form.Model().rowCount(); ++r) names << form.Model().Name(r);
  return names;
}

// Gathers the signs that no search is running: buttons, mode box, animation and the search object
// itself. The panel is asked for isHidden() because many tests do not show the window, and in a
// window not shown isVisible() is false for each child, whatever its own state.
bool Idle(TMainForm& form) {
  return form.FindButton->isEnabled() && !form.StopButton->isEnabled() &&
         form.Threaded->isEnabled() && form.ProgressImagePanel->isHidden() &&
         !form.ProgressImageTimer->isActive() && !form.FindFile().Busy();
}

// Clicks the middle of the section, away from its edges, where a press would start resizing the
// column. The event goes to the header's viewport, which is the widget that receives the mouse,
// and the position takes scrolling into account.
void ClickHeader(TMainForm& form, int section) {
  QHeaderView* header = form.FoundFiles->horizontalHeader();
  const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                  header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

// Each test makes its own window, and the tests that search make their own file tree, so no result
// or setting passes from one test to the next. Threaded searches are steered with the controlled
// file system: pause at a folder, look at the window, release. Unthreaded ones run wholly inside
// the click on Find, so whatever has to happen during the walk is queued beforehand.
class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    test::UseEnglishLocale();
    BuildCharTables();
  }

  void startState() {
    // Date and time are taken on both sides of the construction, because the pickers are filled
    // with the current moment while the window is being made.
    const QDate dayBefore = QDate::currentDate();
    const QTime timeBefore = QTime::currentTime();
    Harness h;
    const QTime timeAfter = QTime::currentTime();
    TMainForm& f = *h.form;
    // The blanks at the end belong to the expected texts: one in the window's title, two in the
    // application's.
    QCOMPARE(f.windowTitle(), QStringLiteral("Vindrel utility || https://vindrel.example.org "));
    QCOMPARE(ToQString(ApplicationTitle()),
             QStringLiteral("Vindrel || https://vindrel.example.org  "));
    QCOMPARE(f.objectName(), QStringLiteral("MainForm"));
    // 560 x 400, or more where the controls need more to show their captions whole.
    QVERIFY(f.minimumSize().width() >= 560 && f.minimumSize().height() >= 400);
    QVERIFY(!f.windowIcon().isNull());

    QCOMPARE(f.PageControl->count(), 4);
    // The doubled ampersand is how Qt writes a literal one; a single one would mark a mnemonic.
    const QStringList tabs{"Name && Location", "Date && Time", "Size && Attributes", "Filters"};
    for (int i = 0; i < 4; ++i) QCOMPARE(f.PageControl->tabText(i), tabs[i]);
    QCOMPARE(f.PageControl->currentIndex(), 0);
    QCOMPARE(f.PageControl->tabBar()->focusPolicy(), Qt::NoFocus);

    // Captions are compared without their mnemonic marks, so the choice of shortcut letters can
    // change without touching this test.
    QCOMPARE(Plain(f.FindButton->text()), QStringLiteral("Find"));
    QCOMPARE(Plain(f.StopButton->text()), QStringLiteral("Stop"));
    QCOMPARE(Plain(f.Threaded->text()), QStringLiteral("Threaded Search"));
    QVERIFY(f.FindButton->isEnabled());
    QVERIFY(!f.StopButton->isEnabled());
    QVERIFY(f.Threaded->isChecked());
    QVERIFY(f.ProgressImagePanel->isHidden());
    QVERIFY(!f.ProgressImageTimer->isActive());
    QCOMPARE(f.ProgressImageTimer->interval(), 100);
    QCOMPARE(f.ProgressImage->pixmap().size(), QSize(100, 100));
    QCOMPARE(f.ProgressImagePanel->size(), QSize(104, 104));
    QCOMPARE(f.StatusText(), QString());
    QCOMPARE(f.Model().rowCount(), 0);
    QCOMPARE(f.Folders(), 0);
    // Before the first search the first column counts as the sorted one. Starting a search changes
    // this to -1, meaning arrival order.
    QCOMPARE(f.SortedColumn(), 0);
    QVERIFY(!f.Descending());
    QVERIFY(f.FoundFiles->horizontalHeader()->sectionsClickable());
    QCOMPARE(f.FoundFiles->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(f.FoundFiles->selectionMode(), QAbstractItemView::ExtendedSelection);
    QVERIFY(!f.FoundFiles->tabKeyNavigation());
    QCOMPARE(f.FoundFiles->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(f.FoundFiles->horizontalHeader()->sectionSize(0) >= 130, true);

    // Name & Location.
    const TNamePage& n = *f.NamePage;
    QCOMPARE(Plain(n.Label1->text()),
             QStringLiteral("File Name (Separate multiple names with semicolon):"));
    QCOMPARE(Plain(n.Label2->text()),
             QStringLiteral("Location (Separate multiple directories with semicolon):"));
    QCOMPARE(Plain(n.Label3->text()), QStringLiteral("Content:"));
    QCOMPARE(n.FileName->text(), QStringLiteral("*.txt"));
    // The home path comes without a closing '/' unless it is the root itself, while the window's
    // location ends in one.
    QString home = QDir::homePath();
    if (!home.endsWith(u'/')) home += u'/';
    QCOMPARE(n.Location->text(), home);
    QCOMPARE(n.SpeedButton1->text(), QStringLiteral("..."));
    QCOMPARE(n.SpeedButton1->focusPolicy(), Qt::NoFocus);
    QVERIFY(n.Subfolders->isChecked());
    QCOMPARE(Plain(n.Subfolders->text()), QStringLiteral("Include subfolders"));
    QVERIFY(n.Phrase->text().isEmpty());
    QCOMPARE(Plain(n.Negate->text()), QStringLiteral("Excluded"));
    QCOMPARE(Plain(n.WholeWord->text()), QStringLiteral("Whole Word"));
    QCOMPARE(Plain(n.CaseSenstitive->text()), QStringLiteral("Case Sensitive"));
    QVERIFY(!n.Negate->isChecked() && !n.WholeWord->isChecked() && !n.CaseSenstitive->isChecked());

    // Date & Time: all boxes clear, all pickers disabled, today's date, the creation time.
    const TDatePage& d = *f.DatePage;
    QCOMPARE(d.PageControl1->count(), 3);
    QCOMPARE(d.PageControl1->tabText(0), QStringLiteral("Created"));
    QCOMPARE(d.PageControl1->tabText(1), QStringLiteral("Modified"));
    QCOMPARE(d.PageControl1->tabText(2), QStringLiteral("Accessed"));
    QCOMPARE(d.PageControl1->currentIndex(), 0);
    // Names in the order of Bounds, two for each bound: entry i has its date box at 2 * i and its
    // time box at 2 * i + 1. Bound 3, for instance, is MAD and MAT. Even bounds are Before and odd
    // ones After, which the caption checks below rely on.
    const QStringList boxes{"CBD", "CBT", "CAD", "CAT", "MBD", "MBT",
                            "MAD", "MAT", "ABD", "ABT", "AAD", "AAT"};
    for (std::size_t i = 0; i < d.Bounds.size(); ++i) {
      const TDatePage::Bound& b = d.Bounds[i];
      QCOMPARE(b.DateBox->objectName(), boxes[qsizetype(i * 2)]);
      QCOMPARE(b.TimeBox->objectName(), boxes[qsizetype(i * 2 + 1)]);
      QCOMPARE(Plain(b.DateBox->text()),
               i % 2 == 0 ? QStringLiteral("Before Date:") : QStringLiteral("After Date:"));
      QCOMPARE(Plain(b.TimeBox->text()),
               i % 2 == 0 ? QStringLiteral("Before Time:") : QStringLiteral("After Time:"));
      QVERIFY(!b.DateBox->isChecked() && !b.TimeBox->isChecked());
      QVERIFY(!b.Date->isEnabled() && !b.Time->isEnabled());
      QVERIFY(b.Date->calendarPopup());
      // A range rather than one day, so that a midnight passing during the test does not make it
      // fail.
      QVERIFY(b.Date->date() >= dayBefore && b.Date->date() <= QDate::currentDate());
      const QTime t = b.Time->time();
      // The picker holds whole seconds, so the lower limit is cut to seconds too. With
      // 10:00:00.700 taken before and the window made at 10:00:00.900, the picker shows 10:00:00,
      // which is earlier than the uncut limit.
      QVERIFY2(
          t >= QTime(timeBefore.hour(), timeBefore.minute(), timeBefore.second()) && t <= timeAfter,
          qPrintable(t.toString()));
      QCOMPARE(t.msec(), 0);
    }
    // Finding a picker by its object name must lead to the same widget as the index into Bounds;
    // this ties the names and the index constants together.
    QCOMPARE(f.findChild<QDateEdit*>(QStringLiteral("AccessedAfterDate")),
             d.Bounds[biAccessedAfter].Date);
    QCOMPARE(f.findChild<QTimeEdit*>(QStringLiteral("CreatedBeforeTime")),
             d.Bounds[biCreatedBefore].Time);

    // Size & Attributes.
    const TSizePage& s = *f.SizePage;
    QCOMPARE(s.FileSize->title(), QStringLiteral(" Size "));
    QCOMPARE(s.Attributes->title(), QStringLiteral(" Attributes "));
    QCOMPARE(Plain(s.Label11->text()), QStringLiteral("At Least:"));
    QCOMPARE(Plain(s.Label10->text()), QStringLiteral("At Most:"));
    for (const QSpinBox* spin : {s.SizeMin, s.SizeMax}) {
      QCOMPARE(spin->value(), 0);
      QCOMPARE(spin->minimum(), 0);
    }
    for (const QComboBox* unit : {s.SizeMinUnit, s.SizeMaxUnit}) {
      QCOMPARE(unit->count(), 4);
      QCOMPARE(unit->itemText(0), QStringLiteral("Bytes"));
      QCOMPARE(unit->itemText(3), QStringLiteral("GB"));
      QCOMPARE(unit->currentText(), QStringLiteral("KB"));
      QVERIFY(!unit->isEditable());
    }
    struct Box {
      const char* name;
      const char* caption;
      Qt::CheckState state;
    };
    // A grayed box accepts entries with or without the attribute, a ticked one demands it and a
    // clear one shuts it out. At the start, therefore, only system entries, hidden entries and
    // folders are excluded, and the other attributes do not matter.
    const Box attributeBoxes[] = {
        {"Archive", "Archive", Qt::PartiallyChecked},
        {"System", "System", Qt::Unchecked},
        {"Compressed", "Compressed", Qt::PartiallyChecked},
        {"ReparsePoint", "Reparse Point", Qt::PartiallyChecked},
        {"Readonly", "Readonly", Qt::PartiallyChecked},
        {"Hidden", "Hidden", Qt::Unchecked},
        {"Encrypted", "Encrypted", Qt::PartiallyChecked},
        {"SparseFile", "Sparse File", Qt::PartiallyChecked},
        {"Directory", "Directory", Qt::Unchecked},
        {"Offline", "Offline", Qt::PartiallyChecked},
        {"Temporary", "Temporary", Qt::PartiallyChecked},
        {"Device", "Device", Qt::PartiallyChecked},
        {"Normal", "Normal", Qt::PartiallyChecked},
        {"Virtual", "Virtual", Qt::PartiallyChecked},
        {"NotContentIndexed", "Not Content Indexed", Qt::PartiallyChecked},
    };
    for (const Box& b : attributeBoxes) {
      const QCheckBox* box = f.findChild<QCheckBox*>(QLatin1String(b.name));
      // Stops the test with the box's name when it is not found, before the pointer is used below.
      QVERIFY2(box, b.name);
      QCOMPARE(box->text(), QLatin1String(b.caption));
      QCOMPARE(box->checkState(), b.state);
      QVERIFY(box->isTristate());
    }

    // Filters.
    const TFiltersPage& fl = *f.FiltersPage;
    QCOMPARE(Plain(fl.Label4->text()), QStringLiteral("Enter each file mask on a separate line:"));
    QCOMPARE(fl.Label6->text(),
             QStringLiteral("As default, all file masks will be considered as exclusion filter. "));
    QCOMPARE(fl.Label5->text(), QStringLiteral("Insert a greater than sign (>) in front of a file "
                                               "mask to mark it as inclusion filter."));
    // The text contains a '>', so the label is set to plain text instead of leaving Qt to guess
    // whether it holds markup.
    QCOMPARE(fl.Label5->textFormat(), Qt::PlainText);
    QVERIFY(fl.Filters->toPlainText().isEmpty());
    // Each line is one mask, and a wrapped long mask would look like two.
    QCOMPARE(fl.Filters->lineWrapMode(), QPlainTextEdit::NoWrap);

    // The menu.
    QCOMPARE(f.OpenFileItem->text(), QStringLiteral("Open"));
    QCOMPARE(f.OpenFileLocationItem->text(), QStringLiteral("Open File Location"));
    QCOMPARE(f.PopupMenu->defaultAction(), f.OpenFileItem);
    QVERIFY(f.OpenFileItem->font().bold());
    QCOMPARE(f.CopyPathItem->text(), QStringLiteral("Copy Path"));
    QCOMPARE(f.CopyPathItem->shortcut(), QKeySequence(QKeySequence::Copy));
    QCOMPARE(f.ExportResultsItem->text(), QStringLiteral("Export Results..."));
  }

  // The folder comes from TEMP, or from TMPDIR when TEMP is unset, and is cut to its first three
  // characters: "/var/tmp" gives "/va". A shorter value such as "C:" is kept whole, and with
  // neither variable set the result is empty.
  void tempFolderAtStart() {
    struct Case {
      const char* temp;  // nullptr: unset
      const char* tmpdir;
      const char* expected;
    };
    const Case cases[] = {
        {"/var/tmp", "/tmp/x", "/va"},
        {nullptr, "/tmp/run", "/tm"},
        {"C:", nullptr, "C:"},
        {nullptr, nullptr, ""},
    };
    // The environment belongs to the whole process, so it is put back for the tests that follow.
    // Whether a variable was set is kept apart from its value, because qgetenv returns an empty
    // array for an unset variable as well as for an empty one.
    const QByteArray savedTemp = qgetenv("TEMP"), savedTmpdir = qgetenv("TMPDIR");
    const bool hadTemp = qEnvironmentVariableIsSet("TEMP"),
               hadTmpdir = qEnvironmentVariableIsSet("TMPDIR");
    for (const Case& c : cases) {
      // The variables have to be in place before the window is made, since the folder is expected
      // right after construction, with no further call.
      c.temp ? qputenv("TEMP", c.temp) : qunsetenv("TEMP");
      c.tmpdir ? qputenv("TMPDIR", c.tmpdir) : qunsetenv("TMPDIR");
      TMainForm form;
      QCOMPARE(form.DossierEnCours(), QString::fromLatin1(c.expected));
    }
    hadTemp ? qputenv("TEMP", savedTemp) : qunsetenv("TEMP");
    hadTmpdir ? qputenv("TMPDIR", savedTmpdir) : qunsetenv("TMPDIR");
  }

  // Checks each box against the pickers of all bounds, not just its own, so two boxes wired to
  // each other's pickers would be noticed. Every box is clicked twice, which leaves the window as
  // it was for the next round.
  void eachBoxEnablesItsPicker() {
    Harness h;
    const TDatePage& d = *h.form->DatePage;
    for (std::size_t i = 0; i < d.Bounds.size(); ++i) {
      const TDatePage::Bound& b = d.Bounds[i];
      // Kept to show that enabling and disabling the picker leaves its date alone.
      const QDate date = b.Date->date();
      b.DateBox->click();
      // Only its own picker follows the box.
      for (std::size_t j = 0; j < d.Bounds.size(); ++j) {
        QCOMPARE(d.Bounds[j].Date->isEnabled(), j == i);
        QVERIFY(!d.Bounds[j].Time->isEnabled());
      }
      b.DateBox->click();
      QVERIFY(!b.Date->isEnabled());
      QCOMPARE(b.Date->date(), date);

      b.Time->setTime(QTime(1, 2, 3));  // a value set while disabled survives
      b.TimeBox->click();
      for (std::size_t j = 0; j < d.Bounds.size(); ++j) {
        QCOMPARE(d.Bounds[j].Time->isEnabled(), j == i);
        QVERIFY(!d.Bounds[j].Date->isEnabled());
      }
      b.TimeBox->click();
      QVERIFY(!b.Time->isEnabled());
      QCOMPARE(b.Time->time(), QTime(1, 2, 3));
    }
  }

  void attributeBoxCycle() {
    Harness h;
    QCheckBox* box = h.form->findChild<QCheckBox*>(QStringLiteral("Directory"));
    // The Directory box starts clear, so the cycle is clear, grayed, ticked and clear again. The
    // fourth click proves that it starts over. Other tests count on this order when they click the
    // box once or twice.
    const Qt::CheckState cycle[] = {Qt::PartiallyChecked, Qt::Checked, Qt::Unchecked,
                                    Qt::PartiallyChecked};
    for (Qt::CheckState next : cycle) {
      // Clicks near the left edge, where the indicator is. A check box can be wider than its
      // caption, and a click on the empty part to the right does not toggle it.
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
      QCOMPARE(box->checkState(), next);
    }
  }

  void browseButton() {
    Harness h;
    TMainForm& f = *h.form;
    struct Case {
      const char* answer;
      const char* location;
    };
    // The cases run in this order on one window, and the last depends on the one before it: a
    // cancelled dialog must leave the "/data/" already there. A missing '/' is added at the end,
    // but "/" and "/data/" do not get a second one.
    const Case cases[] = {
        {"/", "/"},
        {"/data", "/data/"},
        {"/data/", "/data/"},
        {"", "/data/"},  // cancelled: nothing changes
    };
    // With two locations in the field, the first dialog must start in "/a/", and the first choice
    // then replaces both.
    f.NamePage->Location->setText(QStringLiteral("/a/;/b/"));
    for (const Case& c : cases) {
      h.dialogs->folderAnswer = QString::fromLatin1(c.answer);
      QTest::mouseClick(f.NamePage->SpeedButton1, Qt::LeftButton);
      QCOMPARE(f.NamePage->Location->text(), QString::fromLatin1(c.location));
      QCOMPARE(f.DossierEnCours(), QString::fromLatin1(c.location));
    }
    QCOMPARE(h.dialogs->folderInstructions.size(), 4);
    QCOMPARE(h.dialogs->folderInstructions.first(), QStringLiteral("Select a directory"));
    // The dialog starts in the first folder Location names.
    QCOMPARE(h.dialogs->folderStarts, (QStringList{"/a/", "/", "/data/", "/data/"}));

    // A folder whose name holds ';' would be split into other locations: said, not taken.
    test::FixtureTree tree;
    // Both folders exist, so a location split at the ';' would begin with semi, a real folder, and
    // a wrong search would go unnoticed.
    tree.AddFile(QStringLiteral("semi;colon/x.txt"), 1, kMorning);
    tree.AddFile(QStringLiteral("semi/x.txt"), 1, kMorning);
    // The "2>" in front is not part of the path: the dialog must start in the root without it.
    // After the refusal the whole text, prefix included, must still be there.
    f.NamePage->Location->setText(QStringLiteral("2>") + tree.Root());
    h.dialogs->folderAnswer = tree.Root() + QStringLiteral("semi;colon");
    QTest::mouseClick(f.NamePage->SpeedButton1, Qt::LeftButton);
    QCOMPARE(h.dialogs->folderStarts.last(), tree.Root());
    QCOMPARE(h.dialogs->warnings.size(), 1);
    QVERIFY2(h.dialogs->warnings[0].contains(QStringLiteral("semi;colon/\" cannot be searched")),
             qPrintable(h.dialogs->warnings[0]));
    QCOMPARE(f.NamePage->Location->text(), QStringLiteral("2>") + tree.Root());
  }

  void resizing() {
    Harness h;
    TMainForm& f = *h.form;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // A widget's own position is relative to its parent and stays the same when the parent moves,
    // so positions are mapped to the window before they are compared.
    const auto geometryIn = [&](QWidget* w) { return QRect(w->mapTo(&f, QPoint()), w->size()); };
    // Extra width goes to these controls while their left edge stays. Those in the next list keep
    // their width and move right by the same amount.
    QWidget* stretching[] = {f.PageControl, f.NamePage->FileName, f.NamePage->Location,
                             f.NamePage->Phrase, f.FoundFiles};
    QWidget* moving[] = {f.FindButton,
                         f.StopButton,
                         f.Threaded,
                         f.NamePage->SpeedButton1,
                         f.NamePage->Subfolders,
                         f.NamePage->Negate,
                         f.NamePage->WholeWord,
                         f.NamePage->CaseSenstitive};
    // Holds the stretching controls first and the moving ones after them. The two loops below
    // share the index i and must visit the widgets in this same order.
    std::vector<QRect> before;
    for (QWidget* w : stretching) before.push_back(geometryIn(w));
    for (QWidget* w : moving) before.push_back(geometryIn(w));
    const QRect listBefore = geometryIn(f.FoundFiles);
    const QSize start = f.size();

    f.resize(start.width() + 200, start.height());
    // A shown window may take its new size only after events have been handled, so the size is
    // polled rather than read once.
    QTRY_COMPARE(f.size(), QSize(start.width() + 200, start.height()));
    std::size_t i = 0;
    for (QWidget* w : stretching) {
      const QRect now = geometryIn(w);
      QVERIFY2(now.width() == before[i].width() + 200 && now.x() == before[i].x(),
               qPrintable(w->objectName()));
      ++i;
    }
    for (QWidget* w : moving) {
      const QRect now = geometryIn(w);
      QVERIFY2(now.x() == before[i].x() + 200 && now.width() == before[i].width(),
               qPrintable(w->objectName()));
      ++i;
    }

    f.resize(start.width() + 200, start.height() + 150);
    QTRY_COMPARE(f.size().height(), start.height() + 150);
    // All of the extra height goes to the result list: the tabs keep their height and the buttons
    // their place. Entry 0 of before is the tab control, and the entry at the size of the
    // stretching list is the Find button, the first of the moving ones.
    QCOMPARE(geometryIn(f.FoundFiles).height(), listBefore.height() + 150);
    QCOMPARE(geometryIn(f.PageControl).height(), before[0].height());
    QCOMPARE(geometryIn(f.FindButton).y(), before[std::size(stretching)].y());

    // The other pages' stretching controls follow too.
    f.PageControl->setCurrentIndex(3);
    // The page is brought to the front before it is measured, so that it has been laid out for the
    // present size. The window is still 200 wider than at the start here, which is why going back
    // to the starting width takes 200 away.
    const int filtersWide = f.FiltersPage->Filters->width();
    f.resize(start.width(), start.height());
    QTRY_COMPARE(f.FiltersPage->Filters->width(), filtersWide - 200);
    f.PageControl->setCurrentIndex(2);
    const int groupNarrow = f.SizePage->Attributes->width();
    f.resize(start.width() + 100, start.height());
    QTRY_COMPARE(f.SizePage->Attributes->width(), groupNarrow + 100);
    QCOMPARE(f.SizePage->FileSize->width(), f.SizePage->Attributes->width());

    // Never below 560 x 400.
    f.resize(100, 100);
    QVERIFY(f.width() >= 560 && f.height() >= 400);
  }

  void captionsFitTheirControls() {
    Harness h;
    TMainForm& f = *h.form;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // At the first size, and made as small as the window goes.
    for (const bool smallest : {false, true}) {
      if (smallest) {
        f.resize(f.minimumSize());
        QTRY_COMPARE(f.size(), f.minimumSize());
      }
      for (int page = 0; page < f.PageControl->count(); ++page) {
        f.PageControl->setCurrentIndex(page);
        // Lets the page just chosen be laid out before its controls are measured.
        QCoreApplication::processEvents();
        for (QWidget* w : f.PageControl->currentWidget()->findChildren<QWidget*>()) {
          // Skips controls on inner tabs that are not in front, such as the other two tabs of the
          // date page, as these may not have been laid out yet.
          if (!w->isVisible()) continue;
          const QByteArray what = w->objectName().toUtf8() + (smallest ? " at the least size" : "");
          if (auto* box = qobject_cast<QCheckBox*>(w)) {
            QVERIFY2(box->width() >= box->sizeHint().width(), what.constData());
          }
          // A label that wraps may be narrower than its size hint and simply use more lines, so
          // only labels of one line are held to it.
          if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap())
            QVERIFY2(label->width() >= label->sizeHint().width(), what.constData());
        }
      }
      for (QWidget* w : QList<QWidget*>{f.FindButton, f.StopButton, f.Threaded})
        QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(w->objectName()));
    }
  }

  void filtersExplanationsStandOnOneLine() {
    // At the size the window opens with, each explanation is one line.
    Harness h;
    TMainForm& f = *h.form;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.PageControl->setCurrentIndex(3);
    QCoreApplication::processEvents();
    for (const QLabel* label : {f.FiltersPage->Label6, f.FiltersPage->Label5}) {
      const QFontMetrics metrics = label->fontMetrics();
      // One of the texts ends in a blank, which need not fit.
      const QString text = label->text().trimmed();
      QVERIFY2(label->contentsRect().width() >= metrics.horizontalAdvance(text),
               qPrintable(QStringLiteral("%1: %2 for %3")
                              .arg(label->objectName())
                              .arg(label->contentsRect().width())
                              .arg(metrics.horizontalAdvance(text))));
      // A second check from the height: a label that had room for two lines would be at least
      // twice the line spacing.
      QVERIFY2(label->height() < 2 * metrics.lineSpacing(), qPrintable(label->objectName()));
    }
  }

  void searchInBothModes() {
    for (const bool threaded : {false, true}) {
      test::FixtureTree tree;
      MakeFixture(tree);
      Harness h;
      TMainForm& f = *h.form;
      Search(f, tree.Root(), threaded);
      // The order of files inside a folder is up to the file system, so both lists are sorted. The
      // parts of the order that are fixed are checked separately below.
      QCOMPARE(Sorted(RowTexts(f)), Sorted(ExpectedTexts(tree.Root())));
      QCOMPARE(f.Folders(), 3);  // the root, sub and sub/deeper; the hidden folder is skipped
      static const QRegularExpression summary(QStringLiteral(
          "^3 folder\\(s\\) searched and 4 file\\(s\\) found - \\d+\\.\\d{3} second\\(s\\)$"));
      QVERIFY2(summary.match(f.StatusText()).hasMatch(), qPrintable(f.StatusText()));
      QVERIFY(Idle(f));
      // A finished search leaves the list in arrival order, with no column counted as sorted.
      QCOMPARE(f.SortedColumn(), -1);
      QVERIFY(h.dialogs->errorTexts.isEmpty());
      // A folder's matches come before its subfolders' (the list is in arrival order).
      const QStringList names = Names(f);
      QVERIFY(names.indexOf(QStringLiteral("c.txt")) < names.indexOf(QStringLiteral("d.txt")));
      QVERIFY(names.indexOf(QStringLiteral("a.txt")) < names.indexOf(QStringLiteral("c.txt")));
    }
  }

  void unreadableAndMissingLocationsAreSaid() {
    test::FixtureTree tree;
    MakeFixture(tree);
    for (const bool threaded : {true, false}) {
      Harness h;
      TMainForm& f = *h.form;
      // A folder met on the way is counted; a location the user named is named, with why.
      h.files->DenyFolderNamed("deeper");
      const QString missing = tree.Root() + QStringLiteral("nope");
      Search(f, tree.Root() + u';' + missing, threaded);
      // Folders that cannot be read still count as searched: the root, sub/, sub/deeper/ and the
      // missing one make 4. Without d.txt 3 files remain. Both failures are in the count of 2, but
      // only the missing location is named, as the user typed it. Its path is escaped because it
      // may hold characters with a meaning in a regular expression.
      const QRegularExpression summary(
          QStringLiteral("^4 folder\\(s\\) searched and 3 file\\(s\\) found - [0-9.]+ "
                         "second\\(s\\) - 2 folder\\(s\\) could not be read \\(") +
          QRegularExpression::escape(missing) + QStringLiteral(": No such file or directory\\)$"));
      QVERIFY2(summary.match(f.StatusText()).hasMatch(), qPrintable(f.StatusText()));
      QCOMPARE(f.Model().rowCount(), 3);
    }
  }

  void fileAtATimeBoundIsInside() {
    // Files stamped at, just before and just after the bounds; both bounds are inclusive, to
    // the millisecond.
    const QDate day(2021, 3, 4);
    test::FixtureTree tree;
    struct Stamp {
      const char* name;
      QDateTime when;
    };
    const Stamp stamps[] = {
        {"midnight.txt", QDateTime(day, QTime(0, 0))},
        {"before1430.txt", QDateTime(day, QTime(14, 29, 59, 999))},
        {"at1430.txt", QDateTime(day, QTime(14, 30))},
        {"after1430.txt", QDateTime(day, QTime(14, 30, 0, 1))},
        {"lastms.txt", QDateTime(day, QTime(23, 59, 59, 999))},
        {"nextday.txt", QDateTime(day.addDays(1), QTime(0, 0))},
    };
    for (const Stamp& s : stamps) tree.AddFile(QLatin1String(s.name), 1, s.when);

    struct Case {
      const char* name;
      bool before;  // the Before or the After bound of Modified
      QDate date;   // ticked when valid
      QTime time;   // ticked when valid
      QStringList found;
    };
    // Collected over all cases and reported together, so that one run shows every bound that is
    // off instead of stopping at the first.
    QStringList mismatches;
    // The five files stamped on the day itself. nextday.txt is added where a bound reaches past
    // it.
    const QStringList onTheDay{"after1430.txt", "at1430.txt", "before1430.txt", "lastms.txt",
                               "midnight.txt"};
    // With only a time ticked, the file's time of day counts, whatever its date: nextday.txt at
    // 00:00 is before 14:30 and not after it. With a date too, both form one moment, so "after the
    // day at 14:30" includes nextday.txt although 00:00 is earlier than 14:30. A Before bound with
    // a date and 00:00 takes in that whole day, up to 23:59:59.999, and so gives the same files as
    // the case written with that time.
    const Case cases[] = {
        {"before 14:30",
         true,
         {},
         QTime(14, 30),
         {"at1430.txt", "before1430.txt", "midnight.txt", "nextday.txt"}},
        {"after 14:30", false, {}, QTime(14, 30), {"after1430.txt", "at1430.txt", "lastms.txt"}},
        {"after 23:59:59.999", false, {}, QTime(23, 59, 59, 999), {"lastms.txt"}},
        {"before 23:59:59.999",
         true,
         {},
         QTime(23, 59, 59, 999),
         onTheDay + QStringList{"nextday.txt"}},
        {"after the day at 00:00", false, day, QTime(0, 0), onTheDay + QStringList{"nextday.txt"}},
        {"before the day at 00:00", true, day, QTime(0, 0), onTheDay},
        {"before the day at 23:59:59.999", true, day, QTime(23, 59, 59, 999), onTheDay},
        {"after the day at 14:30",
         false,
         day,
         QTime(14, 30),
         {"after1430.txt", "at1430.txt", "lastms.txt", "nextday.txt"}},
        {"after the next day at 00:00", false, day.addDays(1), QTime(0, 0), {"nextday.txt"}},
    };
    // A new window for each case, so that no box ticked by an earlier case narrows the next
    // search.
    for (const Case& c : cases) {
      Harness h;
      TMainForm& f = *h.form;
      const TDatePage::Bound& b = f.DatePage->Bounds[c.before ? biModifiedBefore : biModifiedAfter];
      if (c.date.isValid()) {
        b.Date->setDate(c.date);
        b.DateBox->setChecked(true);
      }
      if (c.time.isValid()) {
        b.Time->setTime(c.time);
        b.TimeBox->setChecked(true);
      }
      // Makes sure the picker kept the milliseconds; otherwise the 23:59:59.999 cases would test a
      // different bound. A case without a time compares the picker with itself.
      QCOMPARE(b.Time->time(), c.time.isValid() ? c.time : b.Time->time());
      Search(f, tree.Root(), false);
      QStringList expected = c.found;
      expected.sort();
      if (Sorted(Names(f)) != expected)
        mismatches << QStringLiteral("%1: found %2")
                          .arg(QLatin1String(c.name), Sorted(Names(f)).join(u' '));
    }
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QLatin1String("; "))));
  }

  void directoryBoxTickedListsFolders() {
    test::FixtureTree tree;
    MakeFixture(tree);
    Harness h;
    TMainForm& f = *h.form;
    // Folder names have to match the mask as well, and neither sub nor deeper fits the default
    // *.txt.
    f.NamePage->FileName->setText(QStringLiteral("*"));
    QCheckBox* directory = f.findChild<QCheckBox*>(QStringLiteral("Directory"));
    // The first click takes the box from clear to grayed, which would list files and folders
    // together; the second ticks it.
    directory->click();
    directory->click();  // ticked: folders only
    Search(f, tree.Root(), false);
    QCOMPARE(Sorted(Names(f)), (QStringList{"deeper", "sub"}));
    QCOMPARE(f.Model().Text(0, 2), QStringLiteral("Folder"));
  }

  void progressWhileSearching() {
    test::FixtureTree tree;
    MakeFixture(tree);
    Harness h;
    TMainForm& f = *h.form;
    // Held while reading the third folder (sub/deeper/): the root and sub/ are announced.
    h.files->PauseAtFolder(3);
    f.NamePage->Location->setText(tree.Root());
    // The animation goes on from the frame left by the last search, so the test compares with the
    // frame before the click instead of expecting a fixed one.
    const int frameBefore = f.ProgressFrame();
    f.FindButton->click();
    QVERIFY(h.files->WaitUntilPaused());
    // Searching: the buttons switch, the animation turns, the folder shows.
    QVERIFY(!f.FindButton->isEnabled());
    QVERIFY(f.StopButton->isEnabled());
    QVERIFY(!f.Threaded->isEnabled());
    QVERIFY(!f.ProgressImagePanel->isHidden());
    QVERIFY(f.ProgressImageTimer->isActive());
    // The checks that retry also handle events, which is what lets the timer turn the animation
    // and the worker's queued reports reach the window while the worker is held.
    QTRY_VERIFY(f.ProgressFrame() != frameBefore);
    // A folder is counted after it has been read, so the third one, in which the worker is held,
    // is not included yet.
    QTRY_COMPARE(f.Folders(), 2);
    QTRY_COMPARE(f.Model().rowCount(), 3);  // the root's two matches and sub/c.txt
    // The matches so far beside the folder in hand, so that a long search never looks frozen.
    QTRY_COMPARE(f.StatusText(),
                 QStringLiteral("3 file(s) found - ") + tree.Root() + QStringLiteral("sub/"));

    // Enter does not start a second search; a header click only warns.
    QTest::keyClick(&f, Qt::Key_Return);
    ClickHeader(f, 0);
    // Exactly one warning, from the header click: the Enter before it must pass silently.
    QCOMPARE(h.dialogs->warnings,
             QStringList{"Cannot sort the list while a search is in progress."});
    QCOMPARE(f.SortedColumn(), -1);
    QVERIFY(!f.FoundFiles->horizontalHeader()->isSortIndicatorShown());

    // Made before the release, since the search may end at any moment after it.
    QSignalSpy finished(&f, &TMainForm::SearchFinished);
    h.files->Release();
    QVERIFY(finished.wait(30000));
    // A second search started by the Enter above would show up here as a second signal.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(f.Model().rowCount(), 4);
    // The frame on show is kept for the next search.
    const int frameAfter = f.ProgressFrame();
    // Longer than two steps of the 100 ms timer, so an animation still running would have moved
    // on.
    QTest::qWait(250);
    QCOMPARE(f.ProgressFrame(), frameAfter);
  }

  void stopThreaded() {
    test::FixtureTree tree;
    MakeFixture(tree);
    Harness h;
    TMainForm& f = *h.form;
    // The second folder is sub/: by then the root's two matches have been found, and sub/ is still
    // unread when Stop is pressed.
    h.files->PauseAtFolder(2);
    f.NamePage->Location->setText(tree.Root());
    QSignalSpy finished(&f, &TMainForm::SearchFinished);
    f.FindButton->click();
    QVERIFY(h.files->WaitUntilPaused());
    QTest::keyClick(&f, Qt::Key_Escape);  // Esc presses Stop
    // The message must appear at once, while the worker is still held and cannot have reacted.
    QCOMPARE(f.StatusText(), QStringLiteral("Cancelling search, please wait..."));
    QVERIFY(f.FindFile().Aborted());
    // Reports that were still on their way do not replace the cancelling message.
    QTest::qWait(100);
    QCOMPARE(f.StatusText(), QStringLiteral("Cancelling search, please wait..."));
    h.files->Release();
    QVERIFY(finished.wait(30000));
    // The summary counts what was done before the stop: the root with a.txt and B.TXT. sub/ was
    // being read at the time and is not counted, even though that read goes on after the release.
    static const QRegularExpression cancelled(
        QStringLiteral("^Search cancelled - 1 folder\\(s\\) searched and 2 file\\(s\\) found - "
                       "\\d+\\.\\d{3} second\\(s\\)$"));
    QVERIFY2(cancelled.match(f.StatusText()).hasMatch(), qPrintable(f.StatusText()));
    QVERIFY(Idle(f));
  }

  void stopUnthreaded() {
    test::FixtureTree tree;
    MakeFixture(tree);
    Harness h;
    TMainForm& f = *h.form;
    f.NamePage->Location->setText(tree.Root());
    f.Threaded->setChecked(false);
    // The click waits in the event queue and is handled by the first processing of pending
    // events inside the walk, as a user's click would be.
    QMetaObject::invokeMethod(f.StopButton, &QPushButton::click, Qt::QueuedConnection);
    // Returns only when the search is over, so the checks below need no waiting.
    f.FindButton->click();
    // One folder but no files: the root is already counted when the walk first handles events, and
    // its matches have not been added to the list by then.
    static const QRegularExpression cancelled(
        QStringLiteral("^Search cancelled - 1 folder\\(s\\) searched and 0 file\\(s\\) found - "
                       "\\d+\\.\\d{3} second\\(s\\)$"));
    QVERIFY2(cancelled.match(f.StatusText()).hasMatch(), qPrintable(f.StatusText()));
    QCOMPARE(f.Model().rowCount(), 0);
    QVERIFY(Idle(f));
  }

  void secondSearchClearsTheFirst() {
    for (const bool threaded : {false, true}) {
      test::FixtureTree tree;
      MakeFixture(tree);
      Harness h;
      TMainForm& f = *h.form;
      Search(f, tree.Root(), threaded);
      QCOMPARE(f.Model().rowCount(), 4);
      // Sorting the first result gives the second search something to reset; without it the check
      // for -1 below would say nothing.
      ClickHeader(f, 0);
      QCOMPARE(f.SortedColumn(), 0);
      const QString firstSummary = f.StatusText();

      // Holds the worker before the first folder is read, so the cleared list can be seen before a
      // new report arrives. Without threads the pause has to stay off (0 is no folder's number):
      // it would block the window's own thread, which is the one that must call Release.
      h.files->PauseAtFolder(threaded ? 1 : 0);
      f.NamePage->FileName->setText(QStringLiteral("*.md"));
      QSignalSpy finished(&f, &TMainForm::SearchFinished);
      f.FindButton->click();
      if (threaded) {
        QVERIFY(h.files->WaitUntilPaused());
        // The old rows are gone at once; the old summary stays until the first folder.
        QCOMPARE(f.Model().rowCount(), 0);
        QCOMPARE(f.SortedColumn(), -1);
        QCOMPARE(f.StatusText(), firstSummary);
        h.files->Release();
        QVERIFY(finished.wait(30000));
      }
      // In the unthreaded mode the signal came during the click; in the other it came during the
      // wait above.
      QCOMPARE(finished.size(), 1);
      QCOMPARE(Names(f), QStringList{"notes.md"});
      QVERIFY(
          f.StatusText().startsWith(QLatin1String("3 folder(s) searched and 1 file(s) found - ")));
    }
  }

  void closingDuringThreadedSearch() {
    test::FixtureTree tree;
    MakeFixture(tree);
    Harness h;
    // Becomes null by itself when the window is destroyed, which is checked after the reset below.
    QPointer<TMainForm> form = h.form.get();
    h.files->PauseAtFolder(2);
    form->NamePage->Location->setText(tree.Root());
    form->show();
    QSignalSpy finished(form.data(), &TMainForm::SearchFinished);
    form->FindButton->click();
    QVERIFY(h.files->WaitUntilPaused());
    QVERIFY(form->close());  // never refused
    QVERIFY(form->isHidden());
    QVERIFY(form->FindFile().Aborted());
    // Let the worker go on while the window is torn down: it must wait for the worker, and
    // nothing the worker queued may reach the destroyed window.
    h.files->Release();
    h.form.reset();
    QVERIFY(form.isNull());
    // Events are handled twice with a short wait between them, to give a late report from the
    // worker the chance to arrive and do harm here, inside this test.
    QCoreApplication::processEvents();
    QTest::qWait(50);
    QCoreApplication::processEvents();
    // The spy outlives the window and must have seen nothing: a search cut off by destruction does
    // not announce its end.
    QCOMPARE(finished.size(), 0);
  }

  void closingDuringUnthreadedSearch() {
    test::FixtureTree tree;
    MakeFixture(tree);
    Harness h;
    TMainForm& f = *h.form;
    f.NamePage->Location->setText(tree.Root());
    f.Threaded->setChecked(false);
    // Shown first, so that being hidden afterwards is the work of the close.
    f.show();
    // Waits in the event queue until the walk handles events, so the close falls in the middle of
    // the search. The window is not destroyed by it and can still be examined afterwards.
    QMetaObject::invokeMethod(&f, &QWidget::close, Qt::QueuedConnection);
    f.FindButton->click();
    QVERIFY(f.isHidden());
    QVERIFY(f.FindFile().Aborted());
    QVERIFY(f.StatusText().startsWith(QLatin1String("Search cancelled - 1 folder(s)")));
    QVERIFY(Idle(f));
  }

  void errorInThreadedSearch() {
    test::FixtureTree tree;
    MakeFixture(tree);
    Harness h;
    TMainForm& f = *h.form;
    // Fails on sub/ itself. The root is read before it, so its two matches are already found, and
    // sub/deeper/ is not reached.
    h.files->FailOnFolderNamed("sub");
    QSignalSpy finished(&f, &TMainForm::SearchFinished);
    // While the box is open the search is still on: nothing finishes behind it, however long
    // the user takes to read it.
    bool sawOpenBox = false;
    // Called from within the recorded error box, as if the user had not closed it yet. Waiting
    // there handles events, so a finish running behind the box would show. A failed check leaves
    // just this function, but Qt Test still records the failure.
    h.dialogs->whileErrorOpen = [&] {
      sawOpenBox = true;
      QTest::qWait(300);
      QVERIFY(f.FindFile().Busy());
      QVERIFY(!f.FindButton->isEnabled());
      QVERIFY(f.StopButton->isEnabled());
      QVERIFY(!f.Threaded->isEnabled());
      QVERIFY(!f.StatusText().contains(QLatin1String("folder(s) searched")));
      QCOMPARE(finished.size(), 0);
    };
    Search(f, tree.Root(), true);
    // Without this the test would pass even if no box had opened and none of the checks above had
    // run.
    QVERIFY(sawOpenBox);
    QCOMPARE(h.dialogs->errorTitles, QStringList{"Application Error"});
    QVERIFY2(h.dialogs->errorTexts[0].contains(QLatin1String("FolderFault")) &&
                 h.dialogs->errorTexts[0].contains(QLatin1String("the folder sub cannot be read")),
             qPrintable(h.dialogs->errorTexts[0]));
    // The search still ends as usual, with what was found before the failure.
    QVERIFY(Idle(f));
    QCOMPARE(f.Model().rowCount(), 2);
    // sub/ failed while being read, before it was announced.
    QVERIFY(
        f.StatusText().startsWith(QLatin1String("1 folder(s) searched and 2 file(s) found - ")));
  }

  void errorInUnthreadedSearch() {
    test::FixtureTree tree;
    MakeFixture(tree);
    Harness h;
    TMainForm& f = *h.form;
    h.files->FailOnFolderNamed("sub");
    Search(f, tree.Root(), false);
    // One failure gives one box, and the walk does not go on to other folders after it.
    QCOMPARE(h.dialogs->errorTexts.size(), 1);
    QVERIFY(h.dialogs->errorTexts[0].contains(QLatin1String("the folder sub cannot be read")));
    QVERIFY(Idle(f));
    // sub/ failed while being read, before it was announced.
    QVERIFY(
        f.StatusText().startsWith(QLatin1String("1 folder(s) searched and 2 file(s) found - ")));
    // And the window searches again.
    h.files->FailOnFolderNamed("");
    Search(f, tree.Root(), false);
    QCOMPARE(f.Model().rowCount(), 4);
  }

  void headerClicks() {
    test::FixtureTree tree;
    // The sizes are chosen so that sorting by the shown text would go wrong: as text, "10.0 KB"
    // comes before "2.0 KB", while by bytes 2048 comes before 10240. A.txt and a.TXT are equal
    // when case is ignored, which is needed to test how ties are kept.
    tree.AddFile(QStringLiteral("b.txt"), 2048, kMorning);              // 2.0 KB
    tree.AddFile(QStringLiteral("A.txt"), 10240, kMorning.addDays(1));  // 10.0 KB
    tree.AddFile(QStringLiteral("a.TXT"), 1023, kMorning.addDays(-1));  // 1,023 Bytes
    tree.AddFolder(QStringLiteral("dir.txt"), kMorning.addDays(2));     // a folder that matches
    Harness h;
    TMainForm& f = *h.form;
    // One click takes the box from clear to grayed.
    f.findChild<QCheckBox*>(QStringLiteral("Directory"))->click();  // grayed: files and folders
    // Keeps the search in the root, so dir.txt is listed as an entry but not entered.
    f.NamePage->Subfolders->setChecked(false);
    Search(f, tree.Root(), false);
    QCOMPARE(f.Model().rowCount(), 4);

    struct Click {
      int column;
      int sortedColumn;
      bool descending;
      QStringList names;
    };
    // Each click sorts the order left by the one before. After the second, A.txt stands before
    // a.TXT, and sorting by name keeps them so because the names tie. Descending by name still has
    // A.txt first, so it is a sort of its own and not the ascending list turned round. A click on
    // the column already sorted flips the direction, and another column starts ascending.
    const Click clicks[] = {
        {2, 2, false, {"a.TXT", "b.txt", "A.txt", "dir.txt"}},  // by bytes, folders last
        {2, 2, true, {"dir.txt", "A.txt", "b.txt", "a.TXT"}},
        {0, 0, false, {"A.txt", "a.TXT", "b.txt", "dir.txt"}},  // equal names keep their order
        {0, 0, true, {"dir.txt", "b.txt", "A.txt", "a.TXT"}},
        {3, 3, false, {"a.TXT", "b.txt", "A.txt", "dir.txt"}},  // by time stamp
        {1, 1, false, {}},                                      // one location: order kept
    };
    for (const Click& c : clicks) {
      // Used when a case names no order: with one location all rows tie, and the list must stay as
      // it is.
      const QStringList before = Names(f);
      ClickHeader(f, c.column);
      QCOMPARE(f.SortedColumn(), c.sortedColumn);
      QCOMPARE(f.Descending(), c.descending);
      QCOMPARE(Names(f), c.names.isEmpty() ? before : c.names);
      QHeaderView* header = f.FoundFiles->horizontalHeader();
      QVERIFY(header->isSortIndicatorShown());
      QCOMPARE(header->sortIndicatorSection(), c.column);
      QCOMPARE(header->sortIndicatorOrder(),
               c.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    QVERIFY(h.dialogs->warnings.isEmpty());

    // A new search shows its rows in arrival order, and the first click sorts ascending.
    f.FoundFiles->horizontalHeader();
    Search(f, tree.Root(), false);
    QCOMPARE(f.SortedColumn(), -1);
    QVERIFY(!f.FoundFiles->horizontalHeader()->isSortIndicatorShown());
    // Column 1 was also the last one clicked before this search, ascending. If it were still
    // remembered, this click would turn it to descending.
    ClickHeader(f, 1);
    QCOMPARE(f.SortedColumn(), 1);
    QVERIFY(!f.Descending());
  }

  void popupAndOpening() {
    test::FixtureTree tree;
    MakeFixture(tree);
    Harness h;
    TMainForm& f = *h.form;
    f.show();
    Search(f, tree.Root(), false);
    // Arrival order depends on the file system; sorting by name gives the rows fixed numbers for
    // the selections below.
    ClickHeader(f, 0);  // a.txt, B.TXT, c.txt, d.txt

    // Nothing selected: both items disabled, opening does nothing.
    f.PopupMenuPopup();
    QVERIFY(!f.OpenFileItem->isEnabled());
    QVERIFY(!f.OpenFileLocationItem->isEnabled());
    // The handlers are called directly, since triggering a disabled item would do nothing and
    // prove nothing about them.
    f.OpenFileItemClick();
    f.OpenFileLocationItemClick();
    QVERIFY(h.shell->opened.isEmpty() && h.shell->shown.isEmpty());

    f.FoundFiles->selectRow(3);
    f.PopupMenuPopup();
    QVERIFY(f.OpenFileItem->isEnabled());
    QVERIFY(f.OpenFileLocationItem->isEnabled());
    f.OpenFileItem->trigger();
    QCOMPARE(h.shell->opened, QStringList{tree.Root() + QStringLiteral("sub/deeper/d.txt")});
    f.OpenFileLocationItem->trigger();
    QCOMPARE(h.shell->shown, QStringList{tree.Root() + QStringLiteral("sub/deeper/d.txt")});

    // Several rows: each is opened, and the file manager is asked to show them all at once.
    f.FoundFiles->selectionModel()->select(
        QItemSelection(f.Model().index(0, 0), f.Model().index(1, 3)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Adds row 3 to rows 0 and 1 without clearing them, which leaves a gap at c.txt. The selection
    // as a whole must be used, not the range between its ends.
    f.FoundFiles->selectionModel()->select(f.Model().index(3, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    h.shell->opened.clear();
    h.shell->shown.clear();
    f.OpenFileItem->trigger();
    const QStringList three{tree.Root() + QStringLiteral("a.txt"),
                            tree.Root() + QStringLiteral("B.TXT"),
                            tree.Root() + QStringLiteral("sub/deeper/d.txt")};
    QCOMPARE(h.shell->opened, three);
    f.OpenFileLocationItem->trigger();
    // The recorder writes one entry for each call, with the paths of that call on separate lines.
    // A single entry therefore shows that the file manager was asked once for all three, whereas
    // opening gave three entries.
    QCOMPARE(h.shell->shown, QStringList{three.join(u'\n')});
    h.shell->opened.clear();
    f.FoundFiles->clearSelection();

    // A double-click on a row opens it.
    const QRect cell = f.FoundFiles->visualRect(f.Model().index(1, 0));
    // A user's double-click begins with a single one. The one entry expected below also shows that
    // the single click opens nothing.
    QTest::mouseClick(f.FoundFiles->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(f.FoundFiles->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(h.shell->opened, QStringList{tree.Root() + QStringLiteral("B.TXT")});

    f.FoundFiles->clearSelection();
    f.PopupMenuPopup();
    QVERIFY(!f.OpenFileItem->isEnabled());
    // With no row selected a double-click must open nothing, so the count stays at the one entry
    // from before.
    f.FoundFilesDblClick();
    QCOMPARE(h.shell->opened.size(), 1);
  }
};

// QTEST_MAIN creates the application object before the tests run, which widgets need. The moc
// output is included after the class because the class is declared in this .cpp file.
QTEST_MAIN(WindowTest)
#include "WindowTest.moc"
