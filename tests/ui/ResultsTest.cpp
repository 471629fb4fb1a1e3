// What the result list offers beyond sorting: several rows at once, Copy Path and Ctrl+C,
// dragging rows out as files, Export Results... as CSV, file-type icons, and opening names
// that are not valid UTF-8 by their exact bytes.
#include <sys/stat.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "UiTestSupport.h"
#include "engine/CharTables.h"
#include "ui/qt/FileIcons.h"
#include "ui/qt/MainW.h"
#include "ui/qt/NamePage.h"
#include "ui/qt/ResultModel.h"
#include "ui/qt/ResultView.h"
#include "ui/qt/ShellOpen.h"

using namespace vindrel;
using namespace vindrel::ui;

namespace {

const QDateTime kWhen(QDate(2021, 3, 4), QTime(5, 6, 7, 890));

// The file system's bytes a file URL names.
QByteArray UrlPathBytes(const QUrl& url) {
  // Fully encoded, the path is plain ASCII, and undoing the percent signs yields bytes, so %FF
  // comes back as 0xFF. A path decoded to a QString could lose that byte.
  return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

// Asks the system with the raw bytes, so no conversion to text and back can hide a wrong name. Any
// failure of stat counts as not existing.
bool ExistsByBytes(const QByteArray& path) {
  struct stat info {};
  return ::stat(path.constData(), &info) == 0;
}

// Adds rows one by one to an emptied selection, so they need not be adjacent: {0, 2} leaves row 1
// out. The Rows flag widens each index to its whole row.
void SelectRows(TMainForm& f, const QList<int>& rows) {
  f.FoundFiles->clearSelection();
  for (const int r : rows)
    f.FoundFiles->selectionModel()->select(f.Model().index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

}  // namespace

// The tests with files build a fixture tree, search it through a harness window whose dialogs and
// shell record what they are asked, sort by name where row numbers matter, and then use the list's
// menu items and keys. The tests of dragging and icons fill a model by hand and need no main
// window.
class ResultsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    test::UseEnglishLocale();
    BuildCharTables();
  }

  void copyPathAndCtrlC() {
    test::FixtureTree tree;
    tree.AddFile(QStringLiteral("a.txt"), 1, kWhen);
    tree.AddFile(QStringLiteral("sub/b c.txt"), 1, kWhen);
    tree.AddFile(QStringLiteral("sub/d.txt"), 1, kWhen);
    test::Harness h;
    TMainForm& f = *h.form;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    test::Search(f, tree.Root(), false);
    f.FoundFilesColumnClick(0);  // a.txt, b c.txt, d.txt
    QClipboard* clipboard = QGuiApplication::clipboard();

    f.FoundFiles->clearSelection();
    // Updates the menu items to fit the selection, as opening the menu would; the enabled state
    // checked next depends on it.
    f.PopupMenuPopup();
    QVERIFY(!f.CopyPathItem->isEnabled());
    clipboard->setText(QStringLiteral("untouched"));
    // Called directly, as triggering a disabled action does nothing and would leave the handler's
    // own check untested.
    f.CopyPathItemClick();
    QCOMPARE(clipboard->text(), QStringLiteral("untouched"));

    struct Case {
      QList<int> rows;
      bool byKeys;
    };
    const Case cases[] = {{{1}, false}, {{0, 2}, false}, {{0, 1, 2}, true}};
    for (const Case& c : cases) {
      // Emptied so that a case cannot pass on what the one before it copied.
      clipboard->clear();
      SelectRows(f, c.rows);
      f.PopupMenuPopup();
      QVERIFY(f.CopyPathItem->isEnabled());
      if (c.byKeys) {
        f.FoundFiles->setFocus();
        QTest::keyClick(f.FoundFiles, Qt::Key_C, Qt::ControlModifier);
      } else {
        f.CopyPathItem->trigger();
      }
      QStringList paths;
      for (const int r : c.rows) paths << f.Model().FullPath(r);
      const QMimeData* data = clipboard->mimeData();
      QVERIFY(data);
      QCOMPARE(data->text(), paths.join(u'\n'));  // one per line, no trailing break
      QCOMPARE(data->urls().size(), paths.size());
      for (qsizetype i = 0; i < paths.size(); ++i)
        QCOMPARE(data->urls()[i].toLocalFile(), paths[i]);
      // Row 1 is the name with a space, which must be sent as %20; each URL in this format ends
      // with CR LF.
      if (c.rows == QList<int>{1})
        QCOMPARE(data->data(QStringLiteral("text/uri-list")),
                 "file://" + QFile::encodeName(tree.Root()) + "sub/b%20c.txt\r\n");
    }
  }

  void dragCarriesTheFiles() {
    TResultModel model;
    model.Append(u"/d/", u"one.txt", 0x80, 1, 0);
    // The lone surrogate U+DCFF stands for the byte 0xFF, which is not valid UTF-8; the URL must
    // carry that byte as %FF.
    model.Append(u"/d/", u"bad\xDCFFname.txt", 0x80, 1, 0);
    model.Append(u"/e/", u"f", 0x10, 0, 0);
    model.Publish();
    QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsDragEnabled);
    // Move is not offered, so a drop target cannot ask for the files to be taken away from where
    // they are.
    QCOMPARE(model.supportedDragActions() & Qt::MoveAction, Qt::DropActions());
    QVERIFY(model.mimeTypes().contains(QStringLiteral("text/uri-list")));
    // Every cell of rows 2 and 1, as a row-wise selection hands them over: one URL per row,
    // in the list's order.
    QModelIndexList cells;
    for (const int r : {2, 1})
      for (int c = 0; c < TResultModel::ColumnCount; ++c) cells << model.index(r, c);
    const std::unique_ptr<QMimeData> data(model.mimeData(cells));
    QVERIFY(data);
    QCOMPARE(data->data(QStringLiteral("text/uri-list")),
             QByteArray("file:///d/bad%FFname.txt\r\nfile:///e/f\r\n"));
    TResultView view;
    QVERIFY(view.dragEnabled());
    QCOMPARE(view.dragDropMode(), QAbstractItemView::DragOnly);
  }

  void nameThatIsNotUtf8OpensByItsBytes() {
    test::FixtureTree tree;
    tree.AddFileNamedBytes(QByteArray("bad\xff"
                                      "name.txt"),
                           3, kWhen);
    test::Harness h;
    TMainForm& f = *h.form;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QList<QUrl> opened;
    QList<QList<QUrl>> shown;
    // Replaces the harness's recording shell with a desktop shell given two functions that note
    // the URLs and report success, so the URLs it builds are tested and no program starts.
    f.SetShell(std::make_unique<TDesktopShell>(
        [&](const QUrl& u) {
          opened << u;
          return true;
        },
        [&](const QList<QUrl>& u) {
          shown << u;
          return true;
        }));
    test::Search(f, tree.Root(), true);
    QCOMPARE(f.Model().rowCount(), 1);
    // Byte 0xFF is kept in the text as U+DCFF, so encoding the name again can give the same byte
    // back.
    QCOMPARE(f.Model().Name(0), QString::fromStdU16String(u"bad\xDCFFname.txt"));
    const QByteArray expected = QFile::encodeName(tree.Root()) + QByteArray(
                                                                     "bad\xff"
                                                                     "name.txt");

    f.FoundFiles->selectRow(0);
    f.OpenFileItem->trigger();
    f.OpenFileLocationItem->trigger();
    const QRect cell = f.FoundFiles->visualRect(f.Model().index(0, 0));
    QTest::mouseClick(f.FoundFiles->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(f.FoundFiles->viewport(), Qt::LeftButton, {}, cell.center());
    // The menu item and the double click open once each; the single click before it opens nothing.
    QCOMPARE(opened.size(), 2);
    QCOMPARE(shown.size(), 1);
    // value(0) gives an empty URL if the list is empty, so the test fails on the comparison and
    // does not crash.
    for (const QUrl& url : {opened[0], opened[1], shown[0].value(0)}) {
      QVERIFY2(url.toEncoded().endsWith("/bad%FFname.txt"), url.toEncoded().constData());
      QCOMPARE(UrlPathBytes(url), expected);
      QVERIFY(ExistsByBytes(UrlPathBytes(url)));
    }
  }

  void resultsByKeyboard() {
    test::FixtureTree tree;
    // Two digits with a leading zero, so that order by name is order by number; twelve rows are
    // enough to pass the limit of ten.
    for (int i = 0; i < 12; ++i)
      tree.AddFile(QStringLiteral("f%1.txt").arg(i, 2, 10, QLatin1Char('0')), 1, kWhen);
    test::Harness h;
    TMainForm& f = *h.form;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    test::Search(f, tree.Root(), false);
    f.FoundFilesColumnClick(0);  // f00 ... f11
    TResultView* list = f.FoundFiles;
    list->setFocus();
    // Made after the first search, so a count of 0 at the end means that Enter in the list never
    // pressed Find.
    QSignalSpy finished(&f, &TMainForm::SearchFinished);

    // Home and End go to the first and the last row; Shift extends the selection.
    list->selectRow(5);
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(list->SelectedRows(), QList<int>{11});
    QTest::keyClick(list, Qt::Key_Home);
    QCOMPARE(list->SelectedRows(), QList<int>{0});
    QTest::keyClick(list, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(list->SelectedRows().size(), 12);

    // Enter opens the selection, and starts no search; more than ten rows ask first.
    h.dialogs->confirmAnswer = false;
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(h.dialogs->questions,
             QStringList{"Open 12 items? Each one starts the program it opens with."});
    QVERIFY(h.shell->opened.isEmpty());
    h.dialogs->confirmAnswer = true;
    // Ctrl+Enter on the keypad opens too; the twelve rows are still selected, so it asks a second
    // time and is told yes.
    QTest::keyClick(list, Qt::Key_Enter, Qt::ControlModifier);
    QCOMPARE(h.shell->opened.size(), 12);
    list->clearSelection();
    list->selectRow(3);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(h.dialogs->questions.size(), 2);  // ten or fewer open at once
    QCOMPARE(h.shell->opened.size(), 13);
    QCOMPARE(h.shell->opened.last(), tree.Root() + QStringLiteral("f03.txt"));
    QCOMPARE(list->SelectedRows(), QList<int>{3});
    QCOMPARE(finished.size(), 0);

    // Shift+F10 and the menu key show the popup menu for the selection.
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_F10, Qt::ShiftModifier}, std::pair{Qt::Key_Menu, Qt::NoModifier}}) {
      QTest::keyClick(list, key, modifiers);
      // The menu may come up only after events are handled, hence the retry.
      QTRY_VERIFY(f.PopupMenu->isVisible());
      QVERIFY(f.OpenFileItem->isEnabled());
      // Hidden again, or the second key would pass on the menu the first one opened.
      f.PopupMenu->hide();
    }
  }

  void exportResults() {
    test::FixtureTree tree;
    tree.AddFile(QStringLiteral("plain.txt"), 1536, kWhen);
    tree.AddFile(QStringLiteral("with,comma \"quoted\".txt"), 0,
                 QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    tree.AddFileNamedBytes(QByteArray("bad\xff.txt"), 7, kWhen);
    test::Harness h;
    TMainForm& f = *h.form;
    test::Search(f, tree.Root(), false);
    f.FoundFilesColumnClick(0);
    QCOMPARE(f.Model().rowCount(), 3);
    const QStringList rowsBefore{f.Model().Name(0), f.Model().Name(1), f.Model().Name(2)};

    QTemporaryDir out;
    QVERIFY(out.isValid());
    // The path the save dialog will answer with; empty, as further down, it stands for Cancel.
    h.dialogs->saveAnswer = out.filePath(QStringLiteral("found.csv"));
    f.PopupMenuPopup();
    QVERIFY(f.ExportResultsItem->isEnabled());
    f.ExportResultsItem->trigger();
    QCOMPARE(h.dialogs->saveCaptions, QStringList{"Export Results"});
    // First proposed in the searched folder; done, the status bar says where it went.
    QCOMPARE(h.dialogs->saveSuggestions, QStringList{tree.Root() + QStringLiteral("results.csv")});
    QCOMPARE(f.StatusText(), QStringLiteral("Exported 3 row(s) to ") + h.dialogs->saveAnswer);
    QVERIFY(h.dialogs->errorTexts.isEmpty());
    QFile file(h.dialogs->saveAnswer);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray root = QFile::encodeName(tree.Root());
    // Fields holding a comma or a quote are quoted and the quotes inside are doubled, so in the
    // last row the name and the path are quoted but the folder is not. Sizes are plain bytes, and
    // the byte 0xFF goes out as it is, although the file opens with a UTF-8 mark.
    const QByteArray expected =
        "\xEF\xBB\xBFName,Location,Size,Modified,Path\r\n"
        "bad\xff.txt," +
        root + ",7,2021-03-04T05:06:07.890," + root +
        "bad\xff.txt\r\n"
        "plain.txt," +
        root + ",1536,2021-03-04T05:06:07.890," + root +
        "plain.txt\r\n"
        "\"with,comma \"\"quoted\"\".txt\"," +
        root + ",0,2024-02-29T00:00:00.000,\"" + root + "with,comma \"\"quoted\"\".txt\"\r\n";
    QCOMPARE(file.readAll(), expected);

    // Cancelled: nothing written, nothing said; the next export is proposed where the last went.
    h.dialogs->saveAnswer.clear();
    f.ExportResultsItemClick();
    QVERIFY(h.dialogs->errorTexts.isEmpty());
    // The folder is remembered from the last export, but the proposed name is results.csv again
    // and not found.csv.
    QCOMPARE(h.dialogs->saveSuggestions.last(), out.filePath(QStringLiteral("results.csv")));

    // A file that cannot be written: a clear message, and the list as it was.
    const QString blocked = out.filePath(QStringLiteral("found.csv/inside.csv"));
    // found.csv is a file, so nothing can be created beneath it; this fails for any user, whatever
    // the permissions.
    h.dialogs->saveAnswer = blocked;
    f.ExportResultsItemClick();
    QCOMPARE(h.dialogs->errorTitles, QStringList{"Export Results"});
    QVERIFY2(h.dialogs->errorTexts[0].startsWith(QStringLiteral("Cannot write ") + blocked + u':'),
             qPrintable(h.dialogs->errorTexts[0]));
    QCOMPARE((QStringList{f.Model().Name(0), f.Model().Name(1), f.Model().Name(2)}), rowsBefore);
    QVERIFY(file.seek(0));
    QCOMPARE(file.readAll(), expected);  // the earlier export is untouched too
  }

  void exportNeedsRowsAndNoSearch() {
    test::Harness h;
    TMainForm& f = *h.form;
    f.PopupMenuPopup();
    QVERIFY(!f.ExportResultsItem->isEnabled());
    h.dialogs->saveAnswer = QStringLiteral("/nowhere/x.csv");
    f.ExportResultsItemClick();
    QVERIFY(h.dialogs->saveCaptions.isEmpty());
  }

  void iconsByTypeForRowsOnScreen() {
    TResultModel model;
    model.Append(u"/d/", u"a.txt", 0x80, 1, 0);
    model.Append(u"/d/", u"b.TXT", 0x80, 1, 0);
    model.Append(u"/d/", u"c.png", 0x80, 1, 0);
    model.Append(u"/d/", u"sub", 0x10, 0, 0);
    model.Append(u"/d/", u"no-type-known.zzqq", 0x80, 1, 0);
    model.Publish();
    // cacheKey is the same for copies of one icon, so equal keys below mean a shared icon, not
    // just one that looks alike.
    const auto icon = [&](int row) {
      return model.data(model.index(row, TResultModel::ColName), Qt::DecorationRole).value<QIcon>();
    };
    for (int r = 0; r < model.rowCount(); ++r)
      QVERIFY2(!icon(r).isNull(), qPrintable(model.Name(r)));
    // One icon per type: the two text files share it, the picture and the folder differ.
    QCOMPARE(icon(0).cacheKey(), icon(1).cacheKey());
    QVERIFY(icon(0).cacheKey() != icon(2).cacheKey());
    QVERIFY(icon(3).cacheKey() != icon(0).cacheKey());
    // Only the Name column has one.
    QVERIFY(!model.data(model.index(0, TResultModel::ColSize), Qt::DecorationRole).isValid());

    TFileIcons icons;
    QCOMPARE(icons.Icon(u"x", true).cacheKey(), icons.Folder().cacheKey());
    // A type the system does not know still gets an icon, shared by the names that end in it.
    QCOMPARE(icons.Icon(u"no-type-known.zzqq", false).cacheKey(),
             icons.Icon(u"other.zzqq", false).cacheKey());
  }
};

QTEST_MAIN(ResultsTest)
#include "ResultsTest.moc"
