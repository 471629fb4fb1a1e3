// File URLs and clipboard or drag data for found entries, carrying each name's exact bytes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

class QMimeData;

namespace vindrel::ui {

// The operating system's bytes of a path as the engine holds it: a lone surrogate
// U+DC80..U+DCFF gives back the stray byte it stands for.
QByteArray PathBytes(const QString& Path);

// "file://" and the path's bytes, percent-encoded, so that a name that is not valid UTF-8
// still names the file it came from.
QUrl FileUrl(const QString& Path);

// The folder that holds `Path` (ending with the delimiter), as a file URL.
QUrl ContainingFolderUrl(const QString& Path);

// Paths for the clipboard or a drag: one per line as text, and as file URLs (text/uri-list).
std::unique_ptr<QMimeData> PathsMimeData(const QStringList& Paths);

}  // namespace vindrel::ui
