// Drives the real window offscreen through searches of about 10,000, 100,000 and 1,000,000
// matches, threaded and unthreaded, and compares wall time and resident memory with
// vindrel-find doing the same search in the same run. With --stop-latency DIR: how soon Esc
// or closing the window ends a search that is reading one large file of DIR.
#include <unistd.h>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/CharTables.h"
#include "ui/qt/MainW.h"
#include "ui/qt/NamePage.h"
#include "ui/qt/ResultModel.h"

#ifndef VINDREL_FIND_PATH
#define VINDREL_FIND_PATH "vindrel-find"
#endif

namespace {

struct Case {
  const char* label;
  const char* masks;  // over the tree corpus; "*" and "*.*" each match every name
};
// Counts on the default tree corpus (seed 1): 10,101; 99,604; 1,014,840 files.
const Case kCases[] = {
    {"~10k", "*.o;*.gz"},
    {"~100k", "*.txt;*.png;*.c;*.h"},
    {"~1M", "*;*.*;?*;*?;**"},
};

// Resident memory of this process, in bytes.
long long ResidentBytes() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return -1;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

// One search in the window, in this process: prints "rows seconds rssBefore rssAfter".
int RunWindow(const QString& corpus, const QString& masks, bool threaded) {
  vindrel::ui::TMainForm form;
  form.show();
  form.NamePage->FileName->setText(masks);
  form.NamePage->Location->setText(corpus);
  form.Threaded->setChecked(threaded);
  QCoreApplication::processEvents();
  const long long before = ResidentBytes();

  bool finished = false;
  QEventLoop loop;
  QObject::connect(&form, &vindrel::ui::TMainForm::SearchFinished, &loop, [&] {
    finished = true;
    loop.quit();
  });
  QElapsedTimer clock;
  clock.start();
  form.FindButton->click();
  if (!finished) loop.exec();
  const double seconds = clock.nsecsElapsed() / 1e9;
  QCoreApplication::processEvents();  // the list paints its last rows
  const long long after = ResidentBytes();
  std::printf("%d %.4f %lld %lld\n", form.Model().rowCount(), seconds, before, after);
  return 0;
}

// One search for a phrase in `dir`, stopped `delayMs` after Find by Esc or by closing the
// window: prints the milliseconds from when the stop was due to the search's finish.
int RunStop(const QString& dir, const QString& phrase, bool threaded, int delayMs, bool close) {
  vindrel::ui::TMainForm form;
  form.show();
  form.NamePage->FileName->setText(QStringLiteral("*"));
  form.NamePage->Location->setText(dir);
  form.NamePage->Phrase->setText(phrase);
  form.Threaded->setChecked(threaded);
  QCoreApplication::processEvents();

  QElapsedTimer clock;
  qint64 finishedAt = -1;
  QEventLoop loop;
  QObject::connect(&form, &vindrel::ui::TMainForm::SearchFinished, &loop, [&] {
    finishedAt = clock.nsecsElapsed();
    loop.quit();
  });
  // Unthreaded, the timer fires only when the search lets the window handle its events:
  // the time from when it was due is what a user waits.
  QTimer::singleShot(delayMs, Qt::PreciseTimer, &form, [&] {
    if (close) {
      form.close();
      return;
    }
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &esc);
  });
  clock.start();
  form.FindButton->click();
  if (finishedAt < 0) loop.exec();
  const double ms = (finishedAt - qint64(delayMs) * 1000000) / 1e6;
  std::printf("%.3f\n", ms);
  return 0;
}

// Runs RunStop in child processes: median and largest latency per mode.
int StopLatency(const QString& dir, const QString& phrase, int runs) {
  std::printf(
      "stop latency, one search of %s for \"%s\", %d run(s) each, stop 50-500 ms after "
      "Find\n",
      qPrintable(dir), qPrintable(phrase), runs);
  std::printf("%-10s %-6s %10s %10s\n", "mode", "stop", "median ms", "max ms");
  QRandomGenerator random(1);
  for (const bool threaded : {true, false}) {
    for (const bool close : {false, true}) {
      std::vector<double> ms;
      for (int r = 0; r < runs; ++r) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--stop"), dir, phrase,
                     threaded ? QStringLiteral("threaded") : QStringLiteral("unthreaded"),
                     QString::number(random.bounded(50, 501)),
                     close ? QStringLiteral("close") : QStringLiteral("esc")});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
          std::fprintf(stderr, "ui_bench: the window run failed\n");
          return 1;
        }
        ms.push_back(child.readAllStandardOutput().trimmed().toDouble());
      }
      std::sort(ms.begin(), ms.end());
      std::printf("%-10s %-6s %10.1f %10.1f\n", threaded ? "threaded" : "unthreaded",
                  close ? "close" : "Esc", ms[ms.size() / 2], ms.back());
      std::fflush(stdout);
    }
  }
  return 0;
}

struct Measure {
  int rows = 0;
  double seconds = 0;
  long long rssBefore = 0, rssAfter = 0;
};

bool RunChild(const QStringList& args, Measure& out) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(), args);
  if (!child.waitForFinished(-1) || child.exitCode() != 0) return false;
  const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
  if (f.size() != 4) return false;
  out = {f[0].toInt(), f[1].toDouble(), f[2].toLongLong(), f[3].toLongLong()};
  return true;
}

double RunFind(const QString& corpus, const QString& masks, bool threaded) {
  QProcess find;
  find.setStandardOutputFile(QProcess::nullDevice());
  find.setStandardErrorFile(QProcess::nullDevice());
  // json: the window shows each match's size and time, so vindrel-find reads them too.
  QStringList args{QStringLiteral("--format"), QStringLiteral("json"), QStringLiteral("-n"), masks,
                   corpus};
  if (threaded) args.prepend(QStringLiteral("--threaded"));
  QElapsedTimer clock;
  clock.start();
  find.start(QStringLiteral(VINDREL_FIND_PATH), args);
  if (!find.waitForFinished(-1)) return -1;
  return clock.nsecsElapsed() / 1e9;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  vindrel::BuildCharTables();
  QApplication app(argc, argv);
  const QStringList args = app.arguments();

  // Child mode: one window search.
  if (args.size() == 5 && args[1] == QLatin1String("--window"))
    return RunWindow(args[2], args[3], args[4] == QLatin1String("threaded"));
  if (args.size() == 7 && args[1] == QLatin1String("--stop"))
    return RunStop(args[2], args[3], args[4] == QLatin1String("threaded"), args[5].toInt(),
                   args[6] == QLatin1String("close"));

  QString corpus = QStringLiteral("/tmp/vindrel-bench/tree");
  QString stopDir;
  int runs = 3;
  for (int i = 1; i + 1 < args.size(); i += 2) {
    if (args[i] == QLatin1String("--corpus")) corpus = args[i + 1];
    if (args[i] == QLatin1String("--runs")) runs = std::max(1, args[i + 1].toInt());
    if (args[i] == QLatin1String("--stop-latency")) stopDir = args[i + 1];
  }
  if (!stopDir.isEmpty())
    return StopLatency(stopDir, QStringLiteral("vindrel needle phrase"), runs);
  if (!corpus.endsWith(u'/')) corpus += u'/';
  std::printf("corpus %s, %d run(s) each, median times; vindrel-find: %s\n", qPrintable(corpus),
              runs, VINDREL_FIND_PATH);
  RunFind(corpus, QStringLiteral("*"), false);  // warm the file system's caches

  std::printf("%-6s %-10s %9s %10s %11s %6s %5s %12s %10s\n", "case", "mode", "rows", "window s",
              "find s", "ratio", "aim", "rss growth", "bytes/row");
  bool allMet = true;
  for (const Case& c : kCases) {
    for (const bool threaded : {true, false}) {
      std::vector<double> window, find;
      Measure m;
      long long growth = -1;
      for (int r = 0; r < runs; ++r) {
        if (!RunChild({QStringLiteral("--window"), corpus, QLatin1String(c.masks),
                       threaded ? QStringLiteral("threaded") : QStringLiteral("unthreaded")},
                      m)) {
          std::fprintf(stderr, "ui_bench: the window run failed\n");
          return 1;
        }
        window.push_back(m.seconds);
        growth = growth < 0 ? m.rssAfter - m.rssBefore : std::min(growth, m.rssAfter - m.rssBefore);
        find.push_back(RunFind(corpus, QLatin1String(c.masks), threaded));
      }
      const double w = Median(window), f = Median(find);
      const double aim = threaded ? 1.2 : 2.0;
      const double perRow = m.rows > 0 ? double(growth) / m.rows : 0;
      const bool met = w <= aim * f && (m.rows < 500000 || perRow <= 100);
      allMet = allMet && met;
      std::printf("%-6s %-10s %9d %10.3f %11.3f %6.2f %5.1f %9.1f MB %10.1f%s\n", c.label,
                  threaded ? "threaded" : "unthreaded", m.rows, w, f, w / f, aim,
                  growth / 1048576.0, perRow, met ? "" : "  (aim missed)");
      std::fflush(stdout);
    }
  }
  return allMet ? 0 : 3;
}
