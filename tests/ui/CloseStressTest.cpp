// Closing the window at random moments of threaded searches, again and again: nothing may
// crash, race or leak, and every search started must end.
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <random>

#include "UiTestSupport.h"
#include "engine/CharTables.h"
#include "ui/qt/MainW.h"
#include "ui/qt/NamePage.h"

using namespace vindrel;
using namespace vindrel::ui;

class CloseStressTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { test::UseEnglishLocale(); }

  void closeDuringThreadedSearches() {
    // Enough folders that a search is usually still running when the window closes.
    test::FixtureTree tree;
    const QDateTime when(QDate(2022, 5, 6), QTime(7, 8, 9));
    for (int f = 0; f < 60; ++f)
      for (int n = 0; n < 20; ++n)
        tree.AddFile(QStringLiteral("d%1/e%2/f%3.txt").arg(f).arg(f % 7).arg(n), n, when);

    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> wait(0, 12);
    int closedWhileBusy = 0;
    const int rounds = qEnvironmentVariableIntValue("VINDREL_CLOSE_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("VINDREL_CLOSE_ROUNDS")
                           : 200;
    for (int round = 0; round < rounds; ++round) {
      auto form = std::make_unique<TMainForm>();
      QPointer<TMainForm> watch = form.get();
      form->SetDialogs(std::make_unique<test::RecordingDialogs>(
          std::make_shared<test::RecordingDialogs::Log>()));
      form->NamePage->FileName->setText(QStringLiteral("*"));
      form->NamePage->Location->setText(tree.Root());
      form->Threaded->setChecked(true);
      form->show();
      form->FindButton->click();
      QTest::qWait(wait(random));
      if (form->FindFile().Busy()) ++closedWhileBusy;
      QVERIFY(form->close());
      form.reset();  // waits for the worker
      QVERIFY(watch.isNull());
      QCoreApplication::processEvents();  // anything still queued for the window is gone
    }
    // The test is only worth its time if it really closed running searches.
    QVERIFY2(
        closedWhileBusy > rounds / 4,
        qPrintable(QStringLiteral("closed while busy %1 of %2").arg(closedWhileBusy).arg(rounds)));
  }
};

QTEST_MAIN(CloseStressTest)
#include "CloseStressTest.moc"
