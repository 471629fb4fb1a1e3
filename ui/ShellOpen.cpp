// Opening results through QDesktopServices and the freedesktop file-manager interface.
#include "ui/ShellOpen.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QStringList>

namespace vindrel::ui {

// Shows a file to the user through the desktop, with two replaceable functions doing the outside
// work. TDesktopShell opens a path as a local-file URL; to show it in its folder, it first asks
// the file manager over the session bus. When that reports false, it opens the containing folder
// instead.
bool ShowItemsOverDBus(const QUrl& Item) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  call << QStringList{Item.toString(QUrl::FullyEncoded)} << QString();
  // A file manager that is activated on demand may take a moment to start.
  const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
  // An error reply, a timeout included, counts as failure and leads the caller to its fallback.
  return reply.type() == QDBusMessage::ReplyMessage;
}

QUrl ContainingFolderUrl(const QString& Path) {
  // The slash is kept, so "/a/b.txt" gives "/a/" and "/b.txt" gives "/".
  const qsizetype slash = Path.lastIndexOf(u'/');
  return QUrl::fromLocalFile(slash >= 0 ? Path.left(slash + 1) : QStringLiteral("/"));
}

// An empty function selects the real desktop action.
TDesktopShell::TDesktopShell(OpenUrlFn OpenUrl, ShowItemsFn ShowItems)
    : fOpenUrl(OpenUrl ? std::move(OpenUrl) : [](const QUrl& u) { return QDesktopServices::openUrl(u); }),
      fShowItems(ShowItems ? std::move(ShowItems) : ShowItemsOverDBus) {}

void TDesktopShell::Open(const QString& Path) {
  fOpenUrl(QUrl::fromLocalFile(Path));
}

void TDesktopShell::ShowInFileManager(const QString& Path) {
  if (fShowItems(QUrl::fromLocalFile(Path))) return;
  fOpenUrl(ContainingFolderUrl(Path));
}

}  // namespace vindrel::ui
