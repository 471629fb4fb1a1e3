// What the window's tests share: a fixed locale, recording seams, fixture trees with chosen
// sizes and times, and file systems that pause or fail on a chosen folder.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "platform/FileSystem.h"
#include "ui/qt/Dialogs.h"
#include "ui/qt/MainW.h"
#include "ui/qt/ShellOpen.h"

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
  // One entry per call: the paths of the call, one per line.
  void ShowInFileManager(const QStringList& Paths) override { log->shown << Paths.join(u'\n'); }
  std::shared_ptr<Log> log;
};

class RecordingDialogs : public ui::TDialogs {
 public:
  struct Log {
    QStringList questions;
    bool confirmAnswer = false;  // what the user answers a question
    QStringList warnings, errorTitles, errorTexts, folderInstructions, saveCaptions;
    QStringList infoTitles, infoTexts;
    QStringList folderStarts, saveSuggestions;
    QString folderAnswer;  // what the browse dialog "chooses"; empty cancels
    QString saveAnswer;    // what the save dialog "chooses"; empty cancels
    // Runs while an error box is "open": the box is dismissed when it returns.
    std::function<void()> whileErrorOpen;
  };
  explicit RecordingDialogs(std::shared_ptr<Log> L) : log(std::move(L)) {}
  void Warning(QWidget*, const QString& Text) override { log->warnings << Text; }
  bool Confirm(QWidget*, const QString& Text) override {
    log->questions << Text;
    return log->confirmAnswer;
  }
  void Error(QWidget*, const QString& Title, const QString& Text) override {
    log->errorTitles << Title;
    log->errorTexts << Text;
    if (log->whileErrorOpen) log->whileErrorOpen();
  }
  void Information(QWidget*, const QString& Title, const QString& Text) override {
    log->infoTitles << Title;
    log->infoTexts << Text;
  }
  QString ChooseFolder(QWidget*, const QString& Instruction, const QString& Start) override {
    log->folderInstructions << Instruction;
    log->folderStarts << Start;
    return log->folderAnswer;
  }
  QString ChooseSaveFile(QWidget*, const QString& Caption, const QString& Suggested) override {
    log->saveCaptions << Caption;
    log->saveSuggestions << Suggested;
    return log->saveAnswer;
  }
  std::shared_ptr<Log> log;
};

// A fresh temporary folder to build files in, with chosen sizes and modification times.
class FixtureTree {
 public:
  FixtureTree();
  ~FixtureTree();
  // The root, ending with '/'.
  QString Root() const;
  // `relative` may include folders, which are made; the file gets `size` bytes and the given
  // local modification time.
  void AddFile(const QString& relative, qint64 size, const QDateTime& modified);
  void AddFolder(const QString& relative, const QDateTime& modified);
  // A file in the root whose name is given as the file system's bytes (any bytes but '/'
  // and NUL), such as a name that is not valid UTF-8.
  void AddFileNamedBytes(const QByteArray& name, qint64 size, const QDateTime& modified);
  void SetModified(const QString& relative, const QDateTime& modified);

 private:
  static void SetModifiedByBytes(const QByteArray& path, const QDateTime& modified);
  QTemporaryDir dir_;
  // Removed by their bytes: the folder's own clean-up goes by text and would miss them.
  std::vector<QByteArray> rawFiles_;
};

// The real file system, with a pause before reading the N-th folder (1-based) until the
// test releases it, a failure (an exception) when reading a folder whose name is `failOn`, and
// folders named `deny` that cannot be listed (as without permission, whoever runs the test).
class ControlledFileSystem : public platform::FileSystem {
 public:
  ControlledFileSystem();
  ~ControlledFileSystem() override;

  void PauseAtFolder(int n);
  void FailOnFolderNamed(const std::string& name) { failOn_ = name; }
  void DenyFolderNamed(const std::string& name) { deny_ = name; }
  // Waits until the walk is held at the pause; false if it never got there.
  bool WaitUntilPaused();
  void Release();

  void BeginSearch() override;
  bool ReadFolder(std::u16string_view folder, platform::FolderListing& listing) override;
  bool Describe(platform::FolderListing& listing, std::size_t index) override;
  std::unique_ptr<platform::FileReader> OpenContent(std::u16string_view path, int& error) override;

 private:
  std::unique_ptr<platform::FileSystem> real_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int pauseAt_ = 0;
  int folders_ = 0;
  bool paused_ = false;
  bool released_ = false;
  std::string failOn_;
  std::string deny_;
};

// What a failing folder read throws.
class FolderFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A window on the controllable file system, with recording shell and dialogs.
struct Harness {
  std::shared_ptr<RecordingShell::Log> shell = std::make_shared<RecordingShell::Log>();
  std::shared_ptr<RecordingDialogs::Log> dialogs = std::make_shared<RecordingDialogs::Log>();
  std::shared_ptr<ControlledFileSystem> files;
  std::unique_ptr<ui::TMainForm> form;
  Harness();
};

// Sets the location and the mode, presses Find and waits until the search has ended.
void Search(ui::TMainForm& form, const QString& root, bool threaded);

// Shows the window and gives it the keyboard, as a user's click on it would.
bool ShownAndActive(ui::TMainForm& form);

// The control that holds the focus now, as the window's own controls name it: a spin box or
// picker rather than the line edit inside it.
QWidget* Focused(ui::TMainForm& form);

}  // namespace vindrel::test
