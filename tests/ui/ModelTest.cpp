// The result model under QAbstractItemModelTester: batched rows, clearing in one reset, and a
// sort that keeps the view's rows (the orders themselves are the core store's).
#include <QAbstractItemModelTester>
#include <QtTest>

#include "UiTestSupport.h"
#include "platform/FindData.h"
#include "ui/qt/ResultModel.h"

using namespace vindrel;
using namespace vindrel::ui;

namespace {

constexpr std::uint32_t kFile = platform::FILE_ATTRIBUTE_NORMAL;
constexpr std::uint32_t kFolder = platform::FILE_ATTRIBUTE_DIRECTORY;

}  // namespace

// Each test attaches a tester to its still empty model, so the model's signals and indexes are
// checked while rows come, go and move; in QtTest mode a broken rule fails the test.
class ModelTest : public QObject {
  Q_OBJECT

 private slots:
  // Size and date texts are compared letter for letter below, so the locale must be fixed first.
  void initTestCase() { test::UseEnglishLocale(); }

  void rowsAppearWhenPublished() {
    TResultModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.Append(u"/a/", u"one.txt", kFile, 10, 44000.5);
    model.Append(u"/a/", u"two.txt", kFile, 2048, 44000);
    // Append only stores: the two rows count as stored but stay hidden from the view until Publish
    // announces them together.
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.StoredCount(), 2);
    model.Publish();
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(inserted.size(), 1);  // one notification for the batch
    model.Publish();
    QCOMPARE(inserted.size(), 1);  // nothing new, nothing said
    model.Append(u"/b/", u"three", kFolder, 4096, 44001);
    model.Publish();
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.columnCount(), 4);

    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Location"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Size"));
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Modified"));
    const auto text = [&](int r, int c) { return model.data(model.index(r, c)).toString(); };
    QCOMPARE(text(0, 0), QStringLiteral("one.txt"));
    QCOMPARE(text(0, 1), QStringLiteral("/a/"));
    QCOMPARE(text(0, 2), QStringLiteral("10 Bytes"));
    // 44000 is 18 June 2020 counted from 30 December 1899, and the .5 is noon; row 1 has no
    // fraction and so shows the date alone.
    QCOMPARE(text(0, 3), QStringLiteral("6/18/20 12:00:00 PM"));
    QCOMPARE(text(1, 2), QStringLiteral("2.0 KB"));
    QCOMPARE(text(1, 3), QStringLiteral("6/18/20"));
    // A folder shows this word in place of its stored size of 4096.
    QCOMPARE(text(2, 2), QStringLiteral("Folder"));
    QCOMPARE(model.FullPath(2), QStringLiteral("/b/three"));
  }

  void clearRemovesEverything() {
    TResultModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.Append(u"/a/", u"x", kFile, 1, 0);
    model.Publish();
    model.Append(u"/a/", u"y", kFile, 1, 0);  // stored, not yet shown
    model.Clear();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.StoredCount(), 0);
    QCOMPARE(model.FolderCount(), 0);
    model.Append(u"/b/", u"z", kFile, 1, 0);
    model.Publish();
    QCOMPARE(model.rowCount(), 1);
    // The row appended after Clear is row 0, and its location shows that neither the published nor
    // the merely stored row came back.
    QCOMPARE(model.Location(0), QStringLiteral("/b/"));
  }

  void sortKeepsTheSelectedRow() {
    TResultModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.Append(u"/a/", u"c", kFile, 3, 0);
    model.Append(u"/a/", u"a", kFile, 1, 0);
    model.Append(u"/a/", u"b", kFile, 2, 0);
    model.Publish();
    const QPersistentModelIndex held(model.index(0, 1));  // "c"
    model.SortBy(TResultModel::ColName, false);
    // Ascending order is a, b, c, so the held index must follow c from row 0 to row 2; descending
    // brings it back to row 0.
    QCOMPARE(held.row(), 2);
    QCOMPARE(held.column(), 1);
    model.SortBy(TResultModel::ColName, true);
    QCOMPARE(held.row(), 0);
  }
};

QTEST_MAIN(ModelTest)
#include "ModelTest.moc"
