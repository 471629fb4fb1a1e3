// Opening and showing results: the file URLs handed to the desktop, and the fall-back to the
// containing folder when no file manager answers the D-Bus call.
#include <QtTest>

#include "ui/ShellOpen.h"

using namespace vindrel::ui;

class ShellTest : public QObject {
  Q_OBJECT

 private slots:
  void openHandsTheFileUrlToTheDesktop() {
    QList<QUrl> opened;
    TDesktopShell shell([&](const QUrl& u) { opened << u; return true; },
                        [](const QUrl&) { return true; });
    shell.Open(QStringLiteral("/data/a b;rm -rf x.txt"));
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened[0].isLocalFile());
    QCOMPARE(opened[0].toLocalFile(), QStringLiteral("/data/a b;rm -rf x.txt"));
  }

  void showInFileManager() {
    struct Case {
      const char* path;
      bool managerAnswers;
      const char* expectedOpen;  // what is opened instead, or nullptr
    };
    const Case cases[] = {
        {"/data/docs/a b.txt", true, nullptr},
        {"/data/docs/a b.txt", false, "/data/docs/"},
        {"/data/docs/folder", false, "/data/docs/"},
        {"/top.txt", false, "/"},
    };
    for (const Case& c : cases) {
      QList<QUrl> opened, shown;
      TDesktopShell shell([&](const QUrl& u) { opened << u; return true; },
                          [&](const QUrl& u) { shown << u; return c.managerAnswers; });
      shell.ShowInFileManager(QString::fromUtf8(c.path));
      QCOMPARE(shown.size(), 1);
      QCOMPARE(shown[0].toLocalFile(), QString::fromUtf8(c.path));
      if (c.expectedOpen) {
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].toLocalFile(), QString::fromUtf8(c.expectedOpen));
      } else {
        QVERIFY(opened.isEmpty());
      }
    }
  }

  void fileUrlsEscapeEveryCharacter() {
    // A name with '#', '?' and '%' stays one path, never a fragment or a query.
    const QUrl u = QUrl::fromLocalFile(QStringLiteral("/d/50% #1?.txt"));
    QCOMPARE(u.toLocalFile(), QStringLiteral("/d/50% #1?.txt"));
    QVERIFY(u.toString(QUrl::FullyEncoded).contains(QLatin1String("%25%20%231%3F")));
  }
};

QTEST_GUILESS_MAIN(ShellTest)
#include "ShellTest.moc"
