// Opening results through QDesktopServices and the freedesktop file-manager interface.
#include "ui/qt/ShellOpen.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>

#include "ui/qt/FileUrls.h"

namespace vindrel::ui {

bool ShowItemsOverDBus(const QList<QUrl>& Items) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"),
      QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  QStringList uris;
  uris.reserve(Items.size());
  // Fully encoded: the percent-escapes of bytes that are not UTF-8 reach the file manager.
  for (const QUrl& item : Items) uris << QString::fromLatin1(item.toEncoded());
  call << uris << QString();
  // A file manager that is activated on demand may take a moment to start.
  const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
  return reply.type() == QDBusMessage::ReplyMessage;
}

TDesktopShell::TDesktopShell(OpenUrlFn OpenUrl, ShowItemsFn ShowItems)
    : fOpenUrl(OpenUrl ? std::move(OpenUrl)
                       : [](const QUrl& u) { return QDesktopServices::openUrl(u); }),
      fShowItems(ShowItems ? std::move(ShowItems) : ShowItemsOverDBus) {}

void TDesktopShell::Open(const QString& Path) {
  fOpenUrl(FileUrl(Path));
}

void TDesktopShell::ShowInFileManager(const QStringList& Paths) {
  if (Paths.isEmpty()) return;
  QList<QUrl> items;
  items.reserve(Paths.size());
  for (const QString& path : Paths) items << FileUrl(path);
  if (fShowItems(items)) return;
  // Without a file manager to select them, each containing folder is opened once.
  QList<QUrl> folders;
  for (const QString& path : Paths) {
    const QUrl folder = ContainingFolderUrl(path);
    if (!folders.contains(folder)) folders << folder;
  }
  for (const QUrl& folder : folders) fOpenUrl(folder);
}

}  // namespace vindrel::ui
