// Screenshots of the window from the display itself (the X server's pixels, not a re-render).
#include "program/Screenshot.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "ui/qt/MainW.h"

namespace vindrel::program {

namespace {

QString PagePath(const QString& Path, int Page) {
  if (Page == 0) return Path;
  QString stem = Path;
  if (stem.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) stem.chop(4);
  return QStringLiteral("%1-%2.png").arg(stem).arg(Page + 1);
}

void Shoot(ui::TMainForm* Form, QString Path, int Page) {
  Form->PageControl->setCurrentIndex(Page);
  // Give the page a moment to be painted on the display before it is read back.
  QTimer::singleShot(400, Form, [Form, Path, Page] {
    QScreen* screen = Form->screen();
    const QPixmap shot = screen ? screen->grabWindow(Form->winId()) : Form->grab();
    const QString file = PagePath(Path, Page);
    const bool saved = shot.save(file, "PNG");
    std::printf("%s %s %dx%d\n", saved ? "saved" : "failed", qPrintable(file), shot.width(),
                shot.height());
    std::fflush(stdout);
    if (!saved) {
      QCoreApplication::exit(2);
      return;
    }
    if (Page + 1 < Form->PageControl->count()) {
      Shoot(Form, Path, Page + 1);
    } else {
      Form->PageControl->setCurrentIndex(0);
      std::printf("window %dx%d\n", Form->width(), Form->height());
      std::fflush(stdout);
      Form->close();
    }
  });
}

}  // namespace

void ScheduleScreenshots(ui::TMainForm& Form, const QString& Path) {
  ui::TMainForm* form = &Form;
  // The search the window shows is run first, so that the pictures show its rows.
  QTimer::singleShot(1000, form, [form, Path] {
    auto* once = new QObject(form);
    QObject::connect(form, &ui::TMainForm::SearchFinished, once, [form, Path, once] {
      once->deleteLater();
      Shoot(form, Path, 0);
    });
    form->FindButton->click();
  });
}

}  // namespace vindrel::program
