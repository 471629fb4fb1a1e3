// File URLs built from a path's bytes, and the mime data that carries them.
#include "ui/qt/FileUrls.h"

#include <QDir>
#include <QMimeData>
#include <string>

#include "platform/Unicode.h"

namespace vindrel::ui {

QByteArray PathBytes(const QString& Path) {
  const std::string bytes = platform::Utf16ToUtf8(std::u16string_view(
      reinterpret_cast<const char16_t*>(Path.utf16()), static_cast<std::size_t>(Path.size())));
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QUrl FileUrl(const QString& Path) {
  // Built from bytes rather than text: QUrl::fromLocalFile would write a lone surrogate as
  // the UTF-8 of U+FFFD or of the surrogate itself, naming a file that does not exist.
  const QByteArray bytes = PathBytes(QDir::fromNativeSeparators(Path));
  QByteArray encoded = "file://";
  if (!bytes.startsWith('/')) encoded += '/';  // a drive letter
  encoded += bytes.toPercentEncoding("/");
  return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

QUrl ContainingFolderUrl(const QString& Path) {
  const QString path = QDir::fromNativeSeparators(Path);
  const qsizetype slash = path.lastIndexOf(u'/');
  return FileUrl(slash >= 0 ? path.left(slash + 1) : QStringLiteral("/"));
}

std::unique_ptr<QMimeData> PathsMimeData(const QStringList& Paths) {
  auto data = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  urls.reserve(Paths.size());
  for (const QString& path : Paths) urls << FileUrl(path);
  data->setUrls(urls);
  // No line break after the last path: pasted into a terminal, it must not run anything.
  data->setText(Paths.join(u'\n'));
  return data;
}

}  // namespace vindrel::ui
