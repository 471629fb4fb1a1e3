// What the window's tests share: a fixed locale, recording seams, fixture trees with chosen
// sizes and times, and file systems that pause or fail on a chosen folder.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "platform/FileSystem.h"
#include "ui/Dialogs.h"
#include "ui/ShellOpen.h"

namespace vindrel::test {

// English (United States) texts and separators for every test, whatever the machine's.
void UseEnglishLocale();

class RecordingShell : public ui::TShell {
 public:
  struct Log {
    QStringList opened, shown;
  };
  explicit RecordingShell(std::shared_ptr<Log> L) : log(std::move(L)) {}
  void Open(const QString& Path) override { log->opened << Path; }
  void ShowInFileManager(const QString& Path) override { log->shown << Path; }
  std::shared_ptr<Log> log;
};

class RecordingDialogs : public ui::TDialogs {
 public:
  struct Log {
    QStringList warnings, errorTitles, errorTexts, folderInstructions;
    QString folderAnswer;  // what the browse dialog "chooses"; empty cancels
  };
  explicit RecordingDialogs(std::shared_ptr<Log> L) : log(std::move(L)) {}
  void Warning(QWidget*, const QString& Text) override { log->warnings << Text; }
  void Error(QWidget*, const QString& Title, const QString& Text) override {
    log->errorTitles << Title;
    log->errorTexts << Text;
  }
  QString ChooseFolder(QWidget*, const QString& Instruction) override {
    log->folderInstructions << Instruction;
    return log->folderAnswer;
  }
  std::shared_ptr<Log> log;
};

// A fresh temporary folder to build files in, with chosen sizes and modification times.
class FixtureTree {
 public:
  FixtureTree();
  // The root, ending with '/'.
  QString Root() const;
  // `relative` may include folders, which are made; the file gets `size` bytes and the given
  // local modification time.
  void AddFile(const QString& relative, qint64 size, const QDateTime& modified);
  void AddFolder(const QString& relative, const QDateTime& modified);
  void SetModified(const QString& relative, const QDateTime& modified);

 private:
  QTemporaryDir dir_;
};

// The real file system, with a pause before reading the N-th folder (1-based) until the
// test releases it, and a failure (an exception) when reading a folder whose name is `failOn`.
class ControlledFileSystem : public platform::FileSystem {
 public:
  ControlledFileSystem();
  ~ControlledFileSystem() override;

  void PauseAtFolder(int n);
  void FailOnFolderNamed(const std::string& name) { failOn_ = name; }
  // Waits until the walk is held at the pause; false if it never got there.
  bool WaitUntilPaused();
  void Release();

  void BeginSearch() override;
  bool ReadFolder(std::u16string_view folder, platform::FolderListing& listing) override;
  bool Describe(platform::FolderListing& listing, std::size_t index) override;
  std::unique_ptr<platform::FileReader> OpenForReading(std::u16string_view path) override;

 private:
  std::unique_ptr<platform::FileSystem> real_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int pauseAt_ = 0;
  int folders_ = 0;
  bool paused_ = false;
  bool released_ = false;
  std::string failOn_;
};

// What a failing folder read throws.
class FolderFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vindrel::test
