// File-type icons for result rows: the MIME type from the name alone, the icon from the
// desktop's theme, each icon made once per MIME type.
#pragma once

#include <QHash>
#include <QIcon>
#include <QMimeDatabase>
#include <QString>
#include <QStringView>

namespace vindrel::ui {

class TFileIcons {
 public:
  TFileIcons();

  // The icon of a folder, or of a file by its name (the file itself is never read: a result
  // may be on a slow or vanished drive).
  QIcon Icon(QStringView Name, bool Folder);

  // What a file whose type has no icon in the theme shows, and what a folder shows.
  const QIcon& GenericFile() const { return fFile; }
  const QIcon& Folder() const { return fFolder; }

 private:
  QMimeDatabase fMimeTypes;
  QIcon fFile, fFolder;
  QHash<QString, QIcon> fByType;  // MIME type name -> icon
  // The types of the names shown lately: the list repaints the same rows again and again,
  // and a type lookup costs far more than a hash. Emptied when full.
  QHash<QString, QString> fRecentNames;
};

// Where the desktop names no icon theme with file-type icons (a bare X server, a window
// manager without a desktop), Adwaita fills in. A theme that has them is left alone.
void UseFallbackIconTheme();

}  // namespace vindrel::ui
