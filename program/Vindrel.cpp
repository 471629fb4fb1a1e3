// Vindrel's window program: checks for a display, sets the application up, shows the window.
#include <QApplication>
#include <QLoggingCategory>
#include <QSettings>
#include <cstdio>
#include <memory>

#include "engine/CharTables.h"
#include "program/Screenshot.h"
#include "ui/AppInfo.h"
#include "ui/qt/AppIcon.h"
#include "ui/qt/MainW.h"
#include "ui/qt/QtValues.h"

namespace {

int NoDisplay(const char* Why) {
  std::fprintf(stderr, "vindrel: %s; use vindrel-find to search from the command line\n", Why);
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Without a display Qt would abort with a long message; say it in one line instead.
  const bool platformChosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
  const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  if (!platformChosen && qEnvironmentVariableIsEmpty("DISPLAY") && !wayland)
    return NoDisplay("no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set)");
  if (!platformChosen) {
    // A display that is named but cannot be opened makes Qt fall back to the offscreen
    // platform instead of aborting, and that is told below.
    qputenv("QT_QPA_PLATFORM", wayland ? "wayland;xcb;offscreen" : "xcb;offscreen");
  }

  try {
    vindrel::BuildCharTables();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vindrel: %s\n", e.what());
    return 1;
  }

  // Qt's attempts at the platforms it falls back from say nothing the user needs.
  if (!platformChosen) QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.*=false"));
  QApplication app(argc, argv);
  if (!platformChosen) QLoggingCategory::setFilterRules(QString());
  if (!platformChosen) {
    // Programs the window opens choose their own platform.
    qunsetenv("QT_QPA_PLATFORM");
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
      return NoDisplay("the display cannot be opened");
  }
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
