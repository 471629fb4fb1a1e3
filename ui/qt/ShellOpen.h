// Opening results and showing them in the file manager, behind an interface so that tests can
// record the requests instead of launching anything. No command line is ever built.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace vindrel::ui {

class TShell {
 public:
  virtual ~TShell() = default;
  // Opens the entry with the program the desktop associates with it (a folder opens in the
  // file manager).
  virtual void Open(const QString& Path) = 0;
  // Shows the entries selected in the desktop's file manager.
  virtual void ShowInFileManager(const QStringList& Paths) = 0;
};

// The desktop's own mechanisms: QDesktopServices for opening; the file manager's D-Bus
// ShowItems call for showing, falling back to opening the containing folders.
class TDesktopShell : public TShell {
 public:
  using OpenUrlFn = std::function<bool(const QUrl&)>;
  using ShowItemsFn = std::function<bool(const QList<QUrl>&)>;

  // The defaults talk to the desktop; tests pass their own to watch the fallback.
  explicit TDesktopShell(OpenUrlFn OpenUrl = {}, ShowItemsFn ShowItems = {});

  void Open(const QString& Path) override;
  void ShowInFileManager(const QStringList& Paths) override;

 private:
  OpenUrlFn fOpenUrl;
  ShowItemsFn fShowItems;
};

// org.freedesktop.FileManager1.ShowItems on the session bus, all items in one call; false
// when no file manager answers.
bool ShowItemsOverDBus(const QList<QUrl>& Items);

}  // namespace vindrel::ui
