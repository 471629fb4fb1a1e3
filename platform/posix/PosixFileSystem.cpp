// Linux file services: folder listings through getdents64, metadata through statx.
#include "platform/posix/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/Unicode.h"
#include "platform/posix/Attributes.h"
#include "platform/posix/LongPath.h"
#include "platform/posix/PosixFileReader.h"

namespace vindrel::platform {

namespace {

constexpr std::size_t kReadBufferSize = 64 * 1024;
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

struct linux_dirent64 {
  ino64_t d_ino;
  off64_t d_off;
  unsigned short d_reclen;
  unsigned char d_type;
  char d_name[];
};

EntryKind KindOf(unsigned char type) {
  switch (type) {
    case DT_REG:
      return EntryKind::Regular;
    case DT_DIR:
      return EntryKind::Directory;
    case DT_LNK:
      return EntryKind::Symlink;
    case DT_UNKNOWN:
      return EntryKind::Unknown;
    default:
      return EntryKind::Other;
  }
}

FileId IdOf(const struct stat& st) {
  return FileId{(std::uint64_t{major(st.st_dev)} << 32) | minor(st.st_dev), st.st_ino};
}

FileId IdOfOpen(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 ? IdOf(st) : FileId{};
}

// Whether an opened folder is still the one a listing was read from.
bool IsFolder(int fd, const FileId& id) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && (!id.Known() || IdOf(st) == id);
}

// The full raw path of a listed folder: the path of the nearest folder read by it, then the
// names below it. Built only where a full path is wanted (a mount point's, or a fallback).
std::string FullRawFolder(const FolderListing& listing) {
  std::vector<const FolderListing*> chain;
  const FolderListing* top = &listing;
  for (; top->Parent() != nullptr; top = top->Parent()) chain.push_back(top);
  std::string path = top->RawFolder();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    path.append((*it)->RawFolderName()).push_back('/');
  return path;
}

// Reads the names of a folder open as `fd` into `listing`, through `buffer`.
void ListOpenFolder(int fd, FolderListing& listing, std::vector<char>& buffer) {
  if (buffer.size() < kReadBufferSize) buffer.resize(kReadBufferSize);
  for (;;) {
    const long n = ::syscall(SYS_getdents64, fd, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      break;  // what was read so far stands; the rest of the folder is unreadable
    }
    if (n == 0) break;
    for (long pos = 0; pos < n;) {
      const auto* d = reinterpret_cast<const linux_dirent64*>(buffer.data() + pos);
      listing.Add(d->d_name, KindOf(d->d_type), d->d_ino);
      pos += d->d_reclen;
    }
  }
}

// Lets go of the descriptor of the ancestor that lies `held` levels above `listing`.
void LetGoFarAncestor(FolderListing& listing, std::size_t held) {
  if (listing.Depth() <= held) return;
  FolderListing* ancestor = &listing;
  for (std::size_t i = 0; i < held && ancestor != nullptr; ++i) ancestor = ancestor->Parent();
  if (ancestor != nullptr) ancestor->SetHandle(-1);
}

// The descriptors the process may still open, past the `kSpareDescriptors` kept for reads;
// SIZE_MAX where the limit is so high that the walk's needs do not come near it.
std::size_t SpareDescriptors() {
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return SIZE_MAX;
  constexpr rlim_t kPlenty = 4096;
  if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= kPlenty) return SIZE_MAX;
  // One poll over every number below the limit tells which are open: a closed one is POLLNVAL.
  std::vector<pollfd> fds(static_cast<std::size_t>(limit.rlim_cur));
  for (std::size_t fd = 0; fd < fds.size(); ++fd) fds[fd] = {static_cast<int>(fd), 0, 0};
  std::size_t open = 0;
  if (::poll(fds.data(), fds.size(), 0) < 0) return SIZE_MAX;
  for (const pollfd& p : fds) open += (p.revents & POLLNVAL) ? 0 : 1;
  const std::size_t free = fds.size() - std::min(open, fds.size());
  return free > PosixFileSystem::kSpareDescriptors ? free - PosixFileSystem::kSpareDescriptors : 0;
}

// Lets go of every ancestor's descriptor above `listing`; false when none held one.
bool LetGoAncestors(FolderListing& listing) {
  bool any = false;
  for (FolderListing* a = listing.Parent(); a != nullptr; a = a->Parent()) {
    any = any || a->Handle() >= 0;
    a->SetHandle(-1);
  }
  return any;
}

}  // namespace

PosixFileSystem::PosixFileSystem(std::function<std::string()> mountInfo)
    : mountInfo_(std::move(mountInfo)) {}

void PosixFileSystem::BeginSearch() {
  virtualMounts_.Read(mountInfo_ ? mountInfo_() : ReadOwnMountInfo());
  heldFolders_ = std::clamp<std::size_t>(SpareDescriptors(), 1, kHeldFolders);
}

bool PosixFileSystem::IsVirtualMountPoint(const FolderListing& listing,
                                          std::string_view rawName) const {
  if (!virtualMounts_.MayBeMountPoint(rawName)) return false;
  std::string path = FullRawFolder(listing);
  path.append(rawName);
  return virtualMounts_.IsMountPoint(path);
}

bool PosixFileSystem::ReadFolder(std::u16string_view folder, FolderListing& listing) {
  listing.Reset();
  std::string raw;
  AppendUtf16AsUtf8(folder, raw);
  const int fd = OpenLongPath(raw, kFolderFlags);
  if (fd < 0) {
    listing.SetError(errno);
    return false;
  }
  listing.SetFolder(folder, std::move(raw), IdOfOpen(fd));
  return ReadOpenFolder(fd, listing);
}

bool PosixFileSystem::ReadSubfolder(FolderListing& parent, std::u16string_view name,
                                    std::u16string_view, FolderListing& listing) {
  listing.Reset();
  errno = 0;
  const int parentFd = FolderHandle(parent);
  if (parentFd < 0) {
    listing.SetError(errno != 0 ? errno : ENOENT);  // the parent is gone or was replaced
    return false;
  }
  rawName_.clear();
  AppendUtf16AsUtf8(name, rawName_);
  int fd = OpenAtRetrying(parentFd, rawName_.c_str(), kFolderFlags);
  // Out of descriptors (others hold many): the ancestors can be opened again later.
  if (fd < 0 && (errno == EMFILE || errno == ENFILE) && LetGoAncestors(parent))
    fd = OpenAtRetrying(parentFd, rawName_.c_str(), kFolderFlags);
  if (fd < 0) {
    listing.SetError(errno);
    return false;
  }
  listing.SetSubfolder(parent, rawName_, IdOfOpen(fd));
  return ReadOpenFolder(fd, listing);
}

bool PosixFileSystem::ReadOpenFolder(int fd, FolderListing& listing) {
  listing.SetHandle(fd);
  LetGoFarAncestor(listing, heldFolders_);
  ListOpenFolder(fd, listing, readBuffer_);
  return true;
}

std::size_t PosixFileSystem::ReadAheadHandles() const {
  // The walk's own path may hold up to kHeldFolders, the front end and the cases above a few
  // more; the helper takes a quarter of the rest, at most 64.
  constexpr std::size_t kReserved = 2 * kHeldFolders + 32;
  const std::size_t spare = SpareDescriptors();
  if (spare == SIZE_MAX) return 64;
  if (spare <= kReserved) return 0;
  return std::min<std::size_t>(64, (spare - kReserved) / 4);
}

int PosixFileSystem::DuplicateFolderHandle(const FolderListing& listing) {
  if (listing.Handle() < 0) return -1;
  return ::fcntl(listing.Handle(), F_DUPFD_CLOEXEC, 0);
}

bool PosixFileSystem::ReadSubfolderAhead(int folderHandle, const char* rawName,
                                         FolderListing& listing, std::vector<char>& buffer) {
  listing.Reset();
  const int fd = OpenAtRetrying(folderHandle, rawName, kFolderFlags);
  if (fd < 0) {
    listing.SetError(errno);
    return false;
  }
  listing.SetFolder({}, {}, IdOfOpen(fd));
  listing.SetHandle(fd);
  ListOpenFolder(fd, listing, buffer);
  return true;
}

bool PosixFileSystem::AdoptSubfolder(FolderListing& parent, std::u16string_view name,
                                     FolderListing& listing) {
  const int parentFd = FolderHandle(parent);
  if (parentFd < 0) return false;
  rawName_.clear();
  AppendUtf16AsUtf8(name, rawName_);
  struct stat st {};
  if (::fstatat(parentFd, rawName_.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISDIR(st.st_mode) || IdOf(st) != listing.FolderId())
    return false;
  listing.SetSubfolder(parent, rawName_, listing.FolderId());
  LetGoFarAncestor(listing, heldFolders_);
  return true;
}

int PosixFileSystem::FolderHandle(FolderListing& listing) {
  if (listing.Handle() >= 0) return listing.Handle();
  // Climb to the nearest ancestor that holds its descriptor, then open the way back down one
  // name at a time, checking that each folder is still the one that was listed.
  reopen_.clear();
  FolderListing* top = &listing;
  while (top->Handle() < 0 && top->Parent() != nullptr) {
    reopen_.push_back(top);
    top = top->Parent();
  }
  if (top->Handle() < 0) {
    if (top->RawFolder().empty()) return -1;
    const int fd = OpenLongPath(top->RawFolder(), kFolderFlags);
    if (fd < 0) return -1;
    top->SetHandle(fd);
    if (!IsFolder(fd, top->FolderId())) {
      top->SetHandle(-1);
      return -1;
    }
  }
  for (auto it = reopen_.rbegin(); it != reopen_.rend(); ++it) {
    FolderListing& next = **it;
    const int fd =
        OpenAtRetrying(next.Parent()->Handle(), next.RawFolderName().c_str(), kFolderFlags);
    if (fd < 0) return -1;
    next.SetHandle(fd);
    if (!IsFolder(fd, next.FolderId())) {
      next.SetHandle(-1);
      return -1;
    }
    LetGoFarAncestor(next, heldFolders_);
  }
  return listing.Handle();
}

bool PosixFileSystem::Describe(FolderListing& listing, std::size_t index) {
  const std::string_view rawName = listing.RawName(index);
  std::string path;
  int dirFd = FolderHandle(listing);
  const char* name = listing.RawNameCStr(index);
  if (dirFd < 0) {
    path = FullRawFolder(listing);
    if (path.empty()) {  // a listing that holds no folder: nothing to look up
      listing.SetVanished(index);
      return false;
    }
    path.append(rawName);
    name = path.c_str();
    dirFd = AT_FDCWD;
  }

  constexpr unsigned kMask = STATX_TYPE | STATX_MODE | STATX_UID | STATX_GID | STATX_SIZE |
                             STATX_BLOCKS | STATX_ATIME | STATX_MTIME | STATX_CTIME | STATX_BTIME |
                             STATX_INO;
  struct statx own {};
  if (::statx(dirFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, kMask, &own) != 0) {
    // A name that is gone was deleted meanwhile; any other failure leaves it unreadable.
    listing.SetVanished(index, errno == ENOENT ? 0 : errno);
    return false;
  }
  struct statx target {};
  // A link reports what it points to; a dangling one reports itself.
  const bool followed =
      S_ISLNK(own.stx_mode) && ::statx(dirFd, name, AT_NO_AUTOMOUNT, kMask, &target) == 0;
  const struct statx& info = followed ? target : own;
  const bool virtualMount = S_ISDIR(info.stx_mode) && IsVirtualMountPoint(listing, rawName);
  listing.SetDescribed(index, DescribedEntry(own, followed ? &target : nullptr, rawName,
                                             virtualMount, credentials_));
  return true;
}

bool PosixFileSystem::AttributesWithoutLookup(const FolderListing& listing, std::size_t index,
                                              std::uint32_t wanted, std::uint32_t& attributes) {
  const std::string_view rawName = listing.RawName(index);
  const EntryKind kind = listing.Kind(index);
  const bool virtualMount = kind == EntryKind::Directory && (wanted & FILE_ATTRIBUTE_SYSTEM) &&
                            IsVirtualMountPoint(listing, rawName);
  return AttributesOfKind(kind, rawName, wanted, virtualMount, attributes);
}

std::unique_ptr<FileReader> PosixFileSystem::OpenContent(std::u16string_view path, int& error) {
  error = 0;
  std::string raw;
  AppendUtf16AsUtf8(path, raw);
  constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  int fd = OpenLongPath(raw, kFlags | O_NOATIME);
  if (fd < 0 && errno == EPERM) fd = OpenLongPath(raw, kFlags);  // not the owner
  if (fd < 0) {
    if (errno != ENOENT) error = errno;  // a file deleted meanwhile has nothing to tell
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  // An empty file on a disk is empty; one on a pseudo file system only says nothing.
  const bool noSize = st.st_size == 0 && virtualMounts_.OnVirtualDevice(st.st_dev);
  return std::make_unique<PosixFileReader>(fd, noSize);
}

bool PosixFileSystem::IsRegularFile(std::u16string_view path) {
  std::string raw;
  AppendUtf16AsUtf8(path, raw);
  // O_PATH opens nothing: a device or FIFO is only looked at, never opened.
  const int fd = OpenLongPath(raw, O_PATH | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  return regular;
}

void CloseFolderHandle(int handle) {
  ::close(handle);
}

std::shared_ptr<FileSystem> MakeSystemFileSystem() {
  return std::make_shared<PosixFileSystem>();
}

}  // namespace vindrel::platform
