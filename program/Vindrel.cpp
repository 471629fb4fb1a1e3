// Vindrel's window program: checks for a display, sets the application up, shows the window.
#include <QApplication>
#include <QSettings>
#include <cstdio>
#include <memory>

#include "engine/CharTables.h"
#include "program/Screenshot.h"
#include "ui/AppInfo.h"
#include "ui/qt/AppIcon.h"
#include "ui/qt/MainW.h"
#include "ui/qt/QtValues.h"

int main(int argc, char* argv[]) {
  // Without a display Qt would abort with a long message; say it in one line instead.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    std::fprintf(stderr,
                 "vindrel: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not "
                 "set); use vindrel-find to search from the command line\n");
    return 1;
  }

  try {
    vindrel::BuildCharTables();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vindrel: %s\n", e.what());
    return 1;
  }

  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(vindrel::ui::ToQString(vindrel::ui::ApplicationTitle()));
  QCoreApplication::setApplicationVersion(QStringLiteral(VINDREL_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral("vindrel"));
  QApplication::setWindowIcon(vindrel::ui::AppIcon());

  vindrel::ui::TMainForm form;
  // In the desktop's configuration folder (~/.config/Vindrel/vindrel.conf on Linux).
  form.UseSettings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                               QStringLiteral("Vindrel"),
                                               QStringLiteral("vindrel")));
  form.show();
  const QString screenshot = qEnvironmentVariable("VINDREL_SCREENSHOT");
  if (!screenshot.isEmpty()) vindrel::program::ScheduleScreenshots(form, screenshot);
  return app.exec();
}
