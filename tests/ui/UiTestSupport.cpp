// Test helpers of the window's tests: locale, fixture trees, controllable file system.
#include "UiTestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QtTest>
#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/PosixFileSystem.h"
#include "ui/qt/NamePage.h"

namespace vindrel::test {

// Only what takes the default locale after this call sees it, so the test classes call it in
// initTestCase, before a window is made.
void UseEnglishLocale() {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

FixtureTree::FixtureTree() {
  if (!dir_.isValid()) throw std::runtime_error("cannot make a temporary folder");
}

// This body runs before the member dir_ is destroyed, so the raw-named files are gone by the time
// QTemporaryDir removes the folder.
FixtureTree::~FixtureTree() {
  for (const QByteArray& path : rawFiles_) ::unlink(path.constData());
}

QString FixtureTree::Root() const {
  return dir_.path() + u'/';
}

// The time is set last, after the file is closed, because writing would move it to the present.
// Folders made on the way keep the time of their making.
void FixtureTree::AddFile(const QString& relative, qint64 size, const QDateTime& modified) {
  const QString path = Root() + relative;
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write a fixture file");
  file.write(QByteArray(size, 'x'));
  file.close();
  SetModified(relative, modified);
}

// Adding an entry to a folder later changes the folder's own modification time, so fill a folder
// before giving it the time a test relies on.
void FixtureTree::AddFolder(const QString& relative, const QDateTime& modified) {
  QDir().mkpath(Root() + relative);
  SetModified(relative, modified);
}

void FixtureTree::AddFileNamedBytes(const QByteArray& name, qint64 size,
                                    const QDateTime& modified) {
  // Through the system call: Qt would encode the name as UTF-8 text.
  const QByteArray path = QFile::encodeName(Root()) + name;
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw std::runtime_error("cannot make a fixture file with a raw name");
  // Noted before the content is written, so the file is removed even when a later step throws.
  rawFiles_.push_back(path);
  const QByteArray content(size, 'x');
  const bool written = ::write(fd, content.constData(), content.size()) == content.size();
  ::close(fd);
  if (!written) throw std::runtime_error("cannot fill a fixture file with a raw name");
  SetModifiedByBytes(path, modified);
}

// The window gets recorders that share their logs with this struct, so a test can read what was
// asked of the shell and dialogs, or set the answers, without reaching into the window.
Harness::Harness() : files(std::make_shared<ControlledFileSystem>()) {
  form = std::make_unique<ui::TMainForm>(files);
  form->SetShell(std::make_unique<RecordingShell>(shell));
  form->SetDialogs(std::make_unique<RecordingDialogs>(dialogs));
}

void Search(ui::TMainForm& form, const QString& root, bool threaded) {
  form.NamePage->Location->setText(root);
  form.Threaded->setChecked(threaded);
  // The spy must exist before the click: an unthreaded search ends inside click(), and its signal
  // would otherwise be missed. In that case the spy already holds the signal and waiting for
  // another would run into the time limit.
  QSignalSpy finished(&form, &ui::TMainForm::SearchFinished);
  form.FindButton->click();
  if (finished.isEmpty()) QVERIFY(finished.wait(30000));
  QCOMPARE(finished.size(), 1);
}

void FixtureTree::SetModified(const QString& relative, const QDateTime& modified) {
  SetModifiedByBytes(QFile::encodeName(Root() + relative), modified);
}

void FixtureTree::SetModifiedByBytes(const QByteArray& path, const QDateTime& modified) {
  // Folders too, so through the system call rather than an open file.
  const qint64 ms = modified.toMSecsSinceEpoch();
  timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;  // access time unchanged
  // Milliseconds are split into whole seconds and nanoseconds: 1500 ms gives 1 s and 500,000,000
  // ns. The time-bound tests need this precision, as their files differ by one millisecond.
  times[1].tv_sec = static_cast<time_t>(ms / 1000);
  times[1].tv_nsec = static_cast<long>((ms % 1000) * 1000000);
  if (::utimensat(AT_FDCWD, path.constData(), times, 0) != 0)
    throw std::runtime_error("cannot set a fixture time");
}

ControlledFileSystem::ControlledFileSystem()
    : real_(std::make_unique<platform::PosixFileSystem>()) {}

ControlledFileSystem::~ControlledFileSystem() {
  Release();
}

// Folders are counted from 1, so 0 switches the pause off. The number outlives a search:
// BeginSearch resets the count, not the place to pause.
void ControlledFileSystem::PauseAtFolder(int n) {
  std::lock_guard lock(mutex_);
  pauseAt_ = n;
}

bool ControlledFileSystem::WaitUntilPaused() {
  std::unique_lock lock(mutex_);
  // A generous bound, only so that a broken walk fails the test instead of hanging it.
  return changed_.wait_for(lock, std::chrono::seconds(30), [this] { return paused_; });
}

void ControlledFileSystem::Release() {
  {
    // Set under the mutex so that a reader between its check and its sleep cannot miss it. A
    // release that comes before the pause is reached still counts, until the next BeginSearch
    // clears it.
    std::lock_guard lock(mutex_);
    released_ = true;
  }
  changed_.notify_all();
}

void ControlledFileSystem::BeginSearch() {
  {
    std::lock_guard lock(mutex_);
    folders_ = 0;
    paused_ = false;
    released_ = false;
  }
  real_->BeginSearch();
}

bool ControlledFileSystem::ReadFolder(std::u16string_view folder,
                                      platform::FolderListing& listing) {
  {
    std::unique_lock lock(mutex_);
    ++folders_;
    // The pause comes before the failure and denial checks below. Waiting gives up the mutex,
    // which lets the test's thread get through WaitUntilPaused and Release.
    if (folders_ == pauseAt_) {
      paused_ = true;
      changed_.notify_all();
      changed_.wait(lock, [this] { return released_; });
    }
  }
  // Matches the last part of a folder path that ends in '/': "sub" fits "/x/sub/" but neither
  // "/x/mysub/" nor "/x/sub/deeper/". An empty name matches nothing, which is how a test turns the
  // fault off.
  const auto named = [folder](const std::string& Name) {
    const std::u16string wanted = u"/" + QString::fromStdString(Name).toStdU16String() + u"/";
    return !Name.empty() && folder.size() >= wanted.size() &&
           folder.compare(folder.size() - wanted.size(), wanted.size(), wanted) == 0;
  };
  if (named(failOn_)) throw FolderFault("the folder " + failOn_ + " cannot be read");
  if (named(deny_)) return false;
  return real_->ReadFolder(folder, listing);
}

bool ControlledFileSystem::Describe(platform::FolderListing& listing, std::size_t index) {
  return real_->Describe(listing, index);
}

std::unique_ptr<platform::FileReader> ControlledFileSystem::OpenContent(std::u16string_view path,
                                                                        int& error) {
  return real_->OpenContent(path, error);
}

bool ShownAndActive(ui::TMainForm& form) {
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return false;
  QApplication::setActiveWindow(&form);
  return QTest::qWaitForWindowActive(&form);
}

QWidget* Focused(ui::TMainForm& form) {
  QWidget* w = QApplication::focusWidget();
  // Climbs to the nearest ancestor that has an object name or is a tab bar. If the window is
  // reached first, the focus widget itself is returned, or null when nothing has the focus.
  for (QWidget* candidate = w; candidate && candidate != &form;
       candidate = candidate->parentWidget())
    if (!candidate->objectName().isEmpty() || qobject_cast<QTabBar*>(candidate)) return candidate;
  return w;
}

}  // namespace vindrel::test
