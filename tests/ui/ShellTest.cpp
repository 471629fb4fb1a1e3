// Opening and showing results: the file URLs handed to the desktop (the name's exact bytes,
// percent-encoded), one ShowItems call for several entries, and the fall-back to the
// containing folders when no file manager answers.
#include <QMimeData>
#include <QtTest>

#include "ui/qt/FileUrls.h"
#include "ui/qt/ShellOpen.h"

using namespace vindrel::ui;

namespace {

// Copies the UTF-16 units unchanged, so a lone surrogate, which stands for a byte that is not
// valid UTF-8, survives into the QString.
QString Path(std::u16string_view units) {
  return QString::fromStdU16String(std::u16string(units));
}

}  // namespace

// No desktop is touched: each TDesktopShell gets two lambdas, one that opens a single URL and one
// that shows a list, and the tests record what they are called with.
class ShellTest : public QObject {
  Q_OBJECT

 private slots:
  void openHandsTheFileUrlToTheDesktop() {
    QList<QUrl> opened;
    TDesktopShell shell(
        [&](const QUrl& u) {
          opened << u;
          return true;
        },
        [](const QList<QUrl>&) { return true; });
    // The blank and the semicolon are part of the file's name and must arrive as such in one URL.
    shell.Open(QStringLiteral("/data/a b;rm -rf x.txt"));
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened[0].isLocalFile());
    QCOMPARE(opened[0].toLocalFile(), QStringLiteral("/data/a b;rm -rf x.txt"));
  }

  void fileUrlsCarryTheExactBytes() {
    struct Case {
      std::u16string_view path;
      QByteArray encoded;
    };
    // A unit from 0xDC80 to 0xDCFF stands for the byte in its low half: 0xDCFF becomes %FF. A real
    // é is encoded as UTF-8, %C3%A9, the same bytes as the stray pair 0xDCC3 0xDCA9. The
    // characters %, # and ? must be escaped, or they would start an escape, a fragment or a query.
    const Case cases[] = {
        {u"/d/plain.txt", "file:///d/plain.txt"},
        {u"/d/50% #1?.txt", "file:///d/50%25%20%231%3F.txt"},
        {u"/d/bad\xDCFFname.txt", "file:///d/bad%FFname.txt"},         // the stray byte 0xFF
        {u"/d/\xDCC3\xDCA9t\xE9.txt", "file:///d/%C3%A9t%C3%A9.txt"},  // stray bytes that spell é
        {u"/d/\u00fcber/", "file:///d/%C3%BCber/"},
        {u"/", "file:///"},
    };
    for (const Case& c : cases) {
      const QUrl url = FileUrl(Path(c.path));
      QVERIFY2(url.isValid(), qPrintable(Path(c.path)));
      QVERIFY(url.isLocalFile());
      QCOMPARE(url.toEncoded(), c.encoded);
    }
    // Names that are valid text read back as the same text.
    QCOMPARE(FileUrl(QStringLiteral("/d/50% #1?.txt")).toLocalFile(),
             QStringLiteral("/d/50% #1?.txt"));
    // The folder's URL keeps its closing slash and its stray byte.
    QCOMPARE(ContainingFolderUrl(Path(u"/d/bad\xDCFF/x.txt")).toEncoded(),
             QByteArray("file:///d/bad%FF/"));
    QCOMPARE(ContainingFolderUrl(QStringLiteral("/top.txt")).toEncoded(), QByteArray("file:///"));
  }

  void showInFileManager() {
    struct Case {
      QStringList paths;
      bool managerAnswers;
      QStringList expectedOpen;  // what is opened instead
    };
    // When the manager answers, nothing is opened. Otherwise each containing folder is opened in
    // order of first appearance: 1.txt and 3.txt share /a/, so three paths give two folders.
    const Case cases[] = {
        {{"/data/docs/a b.txt"}, true, {}},
        {{"/data/docs/a b.txt"}, false, {"/data/docs/"}},
        {{"/data/docs/folder"}, false, {"/data/docs/"}},
        {{"/top.txt"}, false, {"/"}},
        {{"/a/1.txt", "/b/2.txt", "/a/3.txt"}, true, {}},
        {{"/a/1.txt", "/b/2.txt", "/a/3.txt"}, false, {"/a/", "/b/"}},  // each folder once
    };
    for (const Case& c : cases) {
      QList<QUrl> opened;
      QList<QList<QUrl>> shown;
      TDesktopShell shell(
          [&](const QUrl& u) {
            opened << u;
            return true;
          },
          [&](const QList<QUrl>& u) {
            shown << u;
            // The return value decides whether the shell falls back to opening folders.
            return c.managerAnswers;
          });
      shell.ShowInFileManager(c.paths);
      QCOMPARE(shown.size(), 1);  // one call for all of them
      QCOMPARE(shown[0].size(), c.paths.size());
      for (qsizetype i = 0; i < c.paths.size(); ++i)
        QCOMPARE(shown[0][i].toLocalFile(), c.paths[i]);
      // The sizes are compared first, since a failed QCOMPARE leaves the test before the loop
      // could index past the end.
      QCOMPARE(opened.size(), c.expectedOpen.size());
      for (qsizetype i = 0; i < opened.size(); ++i)
        QCOMPARE(opened[i].toLocalFile(), c.expectedOpen[i]);
    }
    // Nothing selected, nothing asked.
    int calls = 0;
    TDesktopShell shell(
        [&](const QUrl&) {
          ++calls;
          return true;
        },
        [&](const QList<QUrl>&) {
          ++calls;
          return true;
        });
    // An empty list must reach neither lambda, so both count into the same variable.
    shell.ShowInFileManager({});
    QCOMPARE(calls, 0);
  }

  void pathsForTheClipboard() {
    const std::unique_ptr<QMimeData> data =
        PathsMimeData({QStringLiteral("/a/x y.txt"), Path(u"/b/bad\xDCFF")});
    // The plain text separates paths with a line feed and has none after the last; the URI list
    // ends every entry, the last included, with CR LF.
    QCOMPARE(data->text(), Path(u"/a/x y.txt\n/b/bad\xDCFF"));
    QCOMPARE(data->data(QStringLiteral("text/uri-list")),
             QByteArray("file:///a/x%20y.txt\r\nfile:///b/bad%FF\r\n"));
  }
};

// URLs and mime data need no window, so this runs with a QCoreApplication and without a display.
QTEST_GUILESS_MAIN(ShellTest)
#include "ShellTest.moc"
