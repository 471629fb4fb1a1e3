// What both windows share, in the Qt one: an impossible date range warned about at Find,
// names with control and direction characters shown by their codes, the status bar cut with
// an ellipsis and whole in its tip with the unreadable folders on a click, and a long list
// sorted off the window's thread.
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>

#include "UiTestSupport.h"
#include "engine/CharTables.h"
#include "platform/FindData.h"
#include "ui/SearchStatus.h"
#include "ui/qt/MainW.h"
#include "ui/qt/NamePage.h"
#include "ui/qt/ResultModel.h"
#include "ui/qt/ResultView.h"
#include "ui/qt/StatusLabel.h"

using namespace vindrel;
using namespace vindrel::ui;

namespace {

const QDateTime kWhen(QDate(2021, 3, 4), QTime(5, 6, 7, 890));

QStringList Names(const TResultModel& Model) {
  QStringList names;
  for (int r = 0; r < Model.rowCount(); ++r) names << Model.Name(r);
  return names;
}

}  // namespace

class StatusSortTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    test::UseEnglishLocale();
    BuildCharTables();
  }

  void anImpossibleDateRangeIsSaidAtFind() {
    test::FixtureTree tree;
    tree.AddFile(QStringLiteral("a.txt"), 1, kWhen);
    test::Harness h;
    TMainForm& f = *h.form;
    TFormValues form = f.FormValues();
    TBoundValues& before = form.Bounds[biModifiedBefore];
    TBoundValues& after = form.Bounds[biModifiedAfter];
    before.dateTicked = after.dateTicked = true;
    before.date = {2021, 1, 1};
    after.date = {2021, 1, 2};
    f.SetFormValues(form);
    f.NamePage->Location->setText(tree.Root());
    f.FindButtonClick();
    QCOMPARE(h.dialogs->warnings,
             QStringList{"Modified: After (2021-01-02) is later than Before (2021-01-01): no "
                         "file could match."});
    QVERIFY(!f.FindFile().Busy());
    QCOMPARE(f.Folders(), 0);
    QCOMPARE(f.Model().rowCount(), 0);
  }

  void controlCharactersOfNamesAreShownByTheirCodes() {
    test::FixtureTree tree;
    tree.AddFileNamedBytes(QByteArray("rtl\xE2\x80\xAEtxt.exe"), 1, kWhen);
    tree.AddFileNamedBytes(QByteArray("new\nline.txt"), 1, kWhen);
    test::Harness h;
    TMainForm& f = *h.form;
    f.NamePage->FileName->setText(QStringLiteral("*"));
    test::Search(f, tree.Root(), true);
    f.FoundFilesColumnClick(TResultModel::ColName);
    QCOMPARE(f.Model().rowCount(), 2);
    const auto shown = [&](int r, int c) { return f.Model().data(f.Model().index(r, c)); };
    QCOMPARE(shown(0, 0).toString(), QStringLiteral("new<U+000A>line.txt"));
    QCOMPARE(shown(1, 0).toString(), QStringLiteral("rtl<U+202E>txt.exe"));
    QCOMPARE(f.Model().data(f.Model().index(1, 0), Qt::ToolTipRole).toString(),
             QStringLiteral("rtl<U+202E>txt.exe"));
    // Copying and dragging go by the exact names.
    QCOMPARE(f.Model().Name(1), QString::fromStdU16String(u"rtl\u202Etxt.exe"));
    f.FoundFiles->selectRow(0);
    f.CopyPathItem->trigger();
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->text(),
             tree.Root() + QStringLiteral("new\nline.txt"));
    std::unique_ptr<QMimeData> drag(f.Model().mimeData({f.Model().index(1, 0)}));
    QVERIFY(drag);
    QCOMPARE(drag->urls().value(0).toLocalFile(),
             tree.Root() + QString::fromStdU16String(u"rtl\u202Etxt.exe"));
  }

  void theStatusBarIsCutWithAnEllipsisAndWholeInItsTip() {
    test::FixtureTree tree;
    tree.AddFile(QStringLiteral("a.txt"), 1, kWhen);
    test::Harness h;
    TMainForm& f = *h.form;
    f.resize(f.minimumSize());
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const QString missing =
        tree.Root() + QStringLiteral("this-folder-is-not-there-and-its-name-is-rather-long");
    test::Search(f, tree.Root() + u';' + missing, true);
    const QString text = f.StatusText();
    QVERIFY2(text.contains(QStringLiteral("1 folder(s) could not be read")), qPrintable(text));
    const QString shown = f.StatusLabel->ShownText();
    QVERIFY2(shown.size() < text.size() && shown.endsWith(QChar(0x2026)), qPrintable(shown));
    QVERIFY(text.startsWith(shown.chopped(1)));
    QCOMPARE(f.StatusLabel->toolTip(),
             text + u'\n' + QString::fromStdU16String(std::u16string(kUnreadableListHint)));
    // A click lists the folders that could not be read, with why.
    QTest::mouseClick(f.StatusLabel, Qt::LeftButton);
    QCOMPARE(h.dialogs->infoTexts.size(), 1);
    QVERIFY2(
        h.dialogs->infoTexts[0].startsWith(QStringLiteral("1 folder(s) could not be read:\n") +
                                           missing + QStringLiteral(": No such file or directory")),
        qPrintable(h.dialogs->infoTexts[0]));
    // From the keyboard: the list's menu (Shift+F10) ends with the same list.
    QVERIFY(test::ShownAndActive(f));
    f.FoundFiles->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.FoundFiles, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(f.PopupMenu->isVisible());
    QVERIFY(f.UnreadableFoldersItem->isEnabled());
    QCOMPARE(f.PopupMenu->actions().constLast(), f.UnreadableFoldersItem);
    QTest::keyClick(f.PopupMenu, Qt::Key_Up);  // from no item, Up takes the last
    QCOMPARE(f.PopupMenu->activeAction(), f.UnreadableFoldersItem);
    QTest::keyClick(f.PopupMenu, Qt::Key_Return);
    QTRY_COMPARE(h.dialogs->infoTexts.size(), 2);
    QCOMPARE(h.dialogs->infoTexts[1], h.dialogs->infoTexts[0]);
    QCOMPARE(h.dialogs->infoTitles[1], QStringLiteral("Folders not read"));
    // Wide enough, it shows whole; a search that read every folder lists nothing on a click,
    // and its menu item is off.
    f.resize(3000, f.height());
    QCOMPARE(f.StatusLabel->ShownText(), text);
    test::Search(f, tree.Root(), true);
    QCOMPARE(f.StatusLabel->toolTip(), f.StatusText());
    QTest::mouseClick(f.StatusLabel, Qt::LeftButton);
    QCOMPARE(h.dialogs->infoTexts.size(), 2);
    f.PopupMenuPopup();
    QVERIFY(!f.UnreadableFoldersItem->isEnabled());
  }

  void aLongListIsSortedOffTheWindowsThread() {
    test::FixtureTree tree;
    for (const char* name : {"c.txt", "a.txt", "d.txt", "b.txt"})
      tree.AddFile(QLatin1String(name), 1, kWhen);
    test::Harness h;
    TMainForm& f = *h.form;
    QAbstractItemModelTester tester(&f.Model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    test::Search(f, tree.Root(), true);
    f.Model().SetBackgroundSortRows(1);
    const QStringList arrival = Names(f.Model());
    f.FoundFiles->selectRow(arrival.indexOf(QStringLiteral("c.txt")));

    QSignalSpy sorting(&f.Model(), &TResultModel::SortingChanged);
    f.FoundFilesColumnClick(TResultModel::ColName);
    QVERIFY(f.Model().Sorting());
    QCOMPARE(sorting.size(), 1);
    // Until the order comes, the list keeps its own and shows it is busy.
    QCOMPARE(Names(f.Model()), arrival);
    QCOMPARE(f.FoundFiles->viewport()->cursor().shape(), Qt::BusyCursor);
    QVERIFY(sorting.wait(30000));
    QCOMPARE(sorting.last().value(0).toBool(), false);
    QVERIFY(!f.Model().Sorting());
    QCOMPARE(Names(f.Model()), (QStringList{"a.txt", "b.txt", "c.txt", "d.txt"}));
    QCOMPARE(f.FoundFiles->SelectedRows(), QList<int>{2});  // c.txt, where it went
    QCOMPARE(f.FoundFiles->viewport()->cursor().shape(), Qt::ArrowCursor);

    // A new search begun before the order comes: the order is never put on its rows.
    f.FoundFilesColumnClick(TResultModel::ColName);  // descending
    QVERIFY(f.Model().Sorting());
    test::Search(f, tree.Root(), true);
    QVERIFY(!f.Model().Sorting());
    QCoreApplication::processEvents();  // whatever the dropped sort had posted
    QCOMPARE(Names(f.Model()), arrival);
    QCOMPARE(f.SortedColumn(), -1);
  }

  void anOrderIsNeverPutOnRowsThatChanged() {
    TResultModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetBackgroundSortRows(1);
    for (const char16_t* name : {u"c", u"a", u"b"})
      model.Append(u"/r/", name, platform::FILE_ATTRIBUTE_NORMAL, 1, 0);
    model.Publish();
    QSignalSpy sorting(&model, &TResultModel::SortingChanged);
    model.SortBy(TResultModel::ColName, false);
    // Rows keep coming before the order is taken.
    model.Append(u"/r/", u"0", platform::FILE_ATTRIBUTE_NORMAL, 1, 0);
    model.Publish();
    QVERIFY(sorting.wait(30000));
    QVERIFY(!model.Sorting());
    QCOMPARE(Names(model), (QStringList{"c", "a", "b", "0"}));
  }
};

QTEST_MAIN(StatusSortTest)
#include "StatusSortTest.moc"
