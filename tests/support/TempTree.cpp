// Temporary fixture trees for tests that need the real file system.
#include "tests/support/TempTree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace vindrel::test {

namespace fs = std::filesystem;

// Builds a throwaway tree in the system's temporary folder: the constructor makes a uniquely named
// root, the other methods fill it, and the destructor removes it. Relative paths are simply
// appended to the root's text, which is why that ends with "/". A setup step that fails throws, so
// a test does not go on with half a fixture.
TempTree::TempTree() {
  std::string pattern = (fs::temp_directory_path() / "vindrel-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern + "/";
}

namespace {

// Gives back owner permissions below `path` so that everything can be removed.
void MakeRemovable(const fs::path& path) {
  // The link test comes first because is_directory follows links: a link to a folder outside the
  // tree would otherwise get that folder's permissions changed.
  std::error_code ec;
  if (fs::is_symlink(path, ec) || !fs::is_directory(path, ec)) return;
  // Must precede the listing: a folder without read permission cannot be listed.
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
  for (const auto& entry : fs::directory_iterator(path, ec)) MakeRemovable(entry.path());
}

}  // namespace

TempTree::~TempTree() {
  MakeRemovable(root_);
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(root_, ec);
}

void TempTree::Add(std::string_view relative, std::string_view content) {
  if (!relative.empty() && relative.back() == '/')
    Folder(relative);
  else
    File(relative, content);
}

void TempTree::Folder(std::string_view relative) {
  fs::create_directories(Path(relative));
}

void TempTree::File(std::string_view relative, std::string_view content) {
  const fs::path path = Path(relative);
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// `target` is stored as given, not placed below the root, so a link may dangle.
void TempTree::Symlink(std::string_view relative, std::string_view target) {
  const fs::path path = Path(relative);
  fs::create_directories(path.parent_path());
  if (::symlink(std::string(target).c_str(), path.c_str()) != 0)
    throw std::runtime_error("symlink failed: " + path.string());
}

void TempTree::Fifo(std::string_view relative) {
  const fs::path path = Path(relative);
  fs::create_directories(path.parent_path());
  if (::mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
}

std::string TempTree::Chain(std::string_view relative, std::string_view name, int depth,
                            std::string_view leaf, std::string_view content) {
  Folder(relative);
  // Each folder is made and entered relative to the one above: the full path soon passes
  // what a single call accepts.
  int fd = ::open(Path(relative).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const std::string folderName(name);
  // `relative` is kept unchanged in front of the names, so it brings its own closing "/": "d/",
  // "x", 2 and "f" give "d/x/x/f".
  std::string leafPath(relative);
  for (int i = 0; i < depth && fd >= 0; ++i) {
    ::mkdirat(fd, folderName.c_str(), 0755);
    // Also settles the mkdirat above: a folder that already exists opens, while a failure gives -1
    // and ends the loop.
    const int next = ::openat(fd, folderName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(fd);
    fd = next;
    leafPath.append(folderName).push_back('/');
  }
  if (fd < 0) throw std::runtime_error("cannot make a chain of folders below " + Path(relative));
  const int file = ::openat(fd, std::string(leaf).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ::close(fd);
  // A short write counts as a failure; empty content writes 0 bytes and passes.
  const bool written =
      file >= 0 && ::write(file, content.data(), content.size()) == ssize_t(content.size());
  if (file >= 0) ::close(file);
  if (!written) throw std::runtime_error("cannot write the leaf of a chain of folders");
  return leafPath.append(leaf);
}

void TempTree::Chmod(std::string_view relative, mode_t mode) {
  if (::chmod(Path(relative).c_str(), mode) != 0) throw std::runtime_error("chmod failed");
}

// utimensat wants the access time first, the reverse of the parameters here. For a link, its own
// times are set, not its target's. Date a folder after filling it, since new entries update its
// modification time.
void TempTree::SetTimes(std::string_view relative, std::int64_t modified, std::int64_t accessed) {
  timespec times[2];
  times[0].tv_sec = accessed;
  times[0].tv_nsec = 0;
  times[1].tv_sec = modified;
  times[1].tv_nsec = 0;
  if (::utimensat(AT_FDCWD, Path(relative).c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
    throw std::runtime_error("utimensat failed");
}

}  // namespace vindrel::test
