// The result model under QAbstractItemModelTester: batched rows, shared folder texts,
// clearing, and the order of each column's sort.
#include <QAbstractItemModelTester>
#include <QtTest>

#include "UiTestSupport.h"
#include "platform/FindData.h"
#include "ui/ResultModel.h"

using namespace vindrel;
using namespace vindrel::ui;

namespace {

constexpr std::uint32_t kFile = platform::FILE_ATTRIBUTE_NORMAL;
constexpr std::uint32_t kFolder = platform::FILE_ATTRIBUTE_DIRECTORY;

struct Entry {
  std::u16string_view location, name;
  std::uint32_t attributes;
  std::int64_t size;
  platform::TDateTime modified;
};

QStringList Names(const TResultModel& m) {
  QStringList out;
  for (int r = 0; r < m.rowCount(); ++r) out << m.Name(r);
  return out;
}

}  // namespace

class ModelTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { test::UseEnglishLocale(); }

  void rowsAppearWhenPublished() {
    TResultModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.Append(u"/a/", u"one.txt", kFile, 10, 44000.5);
    model.Append(u"/a/", u"two.txt", kFile, 2048, 44000);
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
    QCOMPARE(text(0, 3), QStringLiteral("6/18/20 12:00:00 PM"));
    QCOMPARE(text(1, 2), QStringLiteral("2.0 KB"));
    QCOMPARE(text(1, 3), QStringLiteral("6/18/20"));
    QCOMPARE(text(2, 2), QStringLiteral("Folder"));
    QCOMPARE(model.FullPath(2), QStringLiteral("/b/three"));
  }

  void folderTextsAreShared() {
    TResultModel model;
    for (int i = 0; i < 1000; ++i) model.Append(u"/same/folder/", u"f", kFile, i, 0);
    model.Append(u"/other/", u"g", kFile, 0, 0);
    model.Append(u"/same/folder/", u"h", kFile, 0, 0);
    QCOMPARE(model.FolderCount(), 3);
    model.Publish();
    QCOMPARE(model.Location(0), model.Location(999));
    QVERIFY(model.Location(0).constData() == model.Location(999).constData());
  }

  void namesAcrossStorageChunks() {
    // Enough long names to fill several blocks of the name store; none is split or lost.
    TResultModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    std::vector<std::u16string> names;
    for (int i = 0; i < 2000; ++i)
      names.push_back(QStringLiteral("%1-").arg(i).repeated(20).left(250).toStdU16String());
    for (const auto& n : names) model.Append(u"/x/", n, kFile, 0, 0);
    model.Publish();
    for (int i = 0; i < 2000; ++i)
      QCOMPARE(model.Name(i).toStdU16String(), names[static_cast<std::size_t>(i)]);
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
    QCOMPARE(model.Location(0), QStringLiteral("/b/"));
  }

  void sortOrders() {
    const Entry entries[] = {
        {u"/b/", u"b.txt", kFile, 2048, 44002},      // 2.0 KB
        {u"/a/", u"A.txt", kFile, 10240, 44001.75},  // 10.0 KB
        {u"/a/", u"sub", kFolder, 4096, 44000},      // Folder
        {u"/C/", u"a.TXT", kFile, 1023, 44003},      // 1,023 Bytes
        {u"/_/", u"_z", kFile, 0, 43999},
    };
    struct Case {
      int column;
      bool descending;
      QStringList names;
    };
    const Case cases[] = {
        // Name: ASCII letters folded; A.txt and a.TXT are equal and keep their order; '_'
        // sorts after every letter.
        {0, false, {"A.txt", "a.TXT", "b.txt", "sub", "_z"}},
        {0, true, {"_z", "sub", "b.txt", "A.txt", "a.TXT"}},
        // Location by text: /_/ after the letters.
        {1, false, {"A.txt", "sub", "b.txt", "a.TXT", "_z"}},
        // Size by bytes, folders after every file; descending puts them first.
        {2, false, {"_z", "a.TXT", "b.txt", "A.txt", "sub"}},
        {2, true, {"sub", "A.txt", "b.txt", "a.TXT", "_z"}},
        // Modified by time stamp.
        {3, false, {"_z", "sub", "A.txt", "b.txt", "a.TXT"}},
        {3, true, {"a.TXT", "b.txt", "A.txt", "sub", "_z"}},
    };
    for (const Case& c : cases) {
      TResultModel model;
      QAbstractItemModelTester tester(&model,
                                      QAbstractItemModelTester::FailureReportingMode::QtTest);
      for (const Entry& e : entries)
        model.Append(e.location, e.name, e.attributes, e.size, e.modified);
      model.Publish();
      model.SortBy(c.column, c.descending);
      QVERIFY2(Names(model) == c.names, qPrintable(QStringLiteral("column %1%2: %3")
                                                       .arg(c.column)
                                                       .arg(c.descending ? " desc" : "")
                                                       .arg(Names(model).join(u' '))));
      // Each row keeps its own texts after the sort.
      for (int r = 0; r < model.rowCount(); ++r)
        for (const Entry& e : entries)
          if (model.Name(r).toStdU16String() == e.name) {
            QCOMPARE(model.Location(r).toStdU16String(), std::u16string(e.location));
            QCOMPARE(model.Size(r), e.size);
          }
    }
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
    QCOMPARE(held.row(), 2);
    QCOMPARE(held.column(), 1);
    model.SortBy(TResultModel::ColName, true);
    QCOMPARE(held.row(), 0);
  }
};

QTEST_MAIN(ModelTest)
#include "ModelTest.moc"
