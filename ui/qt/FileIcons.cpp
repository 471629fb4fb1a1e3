// File-type icons by MIME type, cached, with the style's generic icons as the last resort.
#include "ui/qt/FileIcons.h"

#include <QApplication>
#include <QStandardPaths>
#include <QStyle>

namespace vindrel::ui {

namespace {

// Finds a file's icon in two cached steps, from name to MIME type and from type to icon. The
// constructor first sees to a usable icon theme, then loads the generic file and folder icons, the
// former being the last fallback. This constant bounds the name cache, while the icon cache gains
// one entry per type met.
constexpr qsizetype kRecentNames = 4096;

}  // namespace

TFileIcons::TFileIcons() {
  UseFallbackIconTheme();
  QStyle* style = QApplication::style();
  fFile = QIcon::fromTheme(QStringLiteral("text-x-generic"),
                           style ? style->standardIcon(QStyle::SP_FileIcon) : QIcon());
  fFolder = QIcon::fromTheme(QStringLiteral("folder"),
                             style ? style->standardIcon(QStyle::SP_DirIcon) : QIcon());
}

QIcon TFileIcons::Icon(QStringView Name, bool Folder) {
  if (Folder) return fFolder;
  const QString name = Name.toString();
  auto recent = fRecentNames.constFind(name);
  if (recent == fRecentNames.cend()) {
    // With 4096 names stored, the next new one empties the cache and becomes its only entry. The
    // icons in fByType survive, so refilling costs only type lookups.
    if (fRecentNames.size() >= kRecentNames) fRecentNames.clear();
    recent = fRecentNames.insert(
        name, fMimeTypes.mimeTypeForFile(name, QMimeDatabase::MatchExtension).name());
  }
  const QString& type = recent.value();
  auto icon = fByType.constFind(type);
  if (icon == fByType.cend()) {
    const QMimeType mime = fMimeTypes.mimeTypeForName(type);
    // For image/png this tries image-png, then image-x-generic, then the plain file icon, and the
    // outcome is cached whichever it was.
    QIcon found = QIcon::fromTheme(mime.iconName());
    if (found.isNull()) found = QIcon::fromTheme(mime.genericIconName());
    if (found.isNull()) found = fFile;
    icon = fByType.insert(type, found);
  }
  return icon.value();
}

void UseFallbackIconTheme() {
  // Set up once, when the first list needs icons.
  static const bool done = [] {
    const QString probe = QStringLiteral("text-x-generic");
    if (QIcon::hasThemeIcon(probe)) return true;
    // Some platforms (offscreen, a few minimal ones) search no icon folders of the system.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& folder :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                   QStandardPaths::LocateDirectory))
      if (!paths.contains(folder)) paths << folder;
    QIcon::setThemeSearchPaths(paths);
    if (QIcon::hasThemeIcon(probe)) return true;
    const QString chosen = QIcon::themeName();
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    // If Adwaita is not installed either, the theme chosen before is put back.
    if (!QIcon::hasThemeIcon(probe)) QIcon::setThemeName(chosen);
    return true;
  }();
  (void)done;
}

}  // namespace vindrel::ui
