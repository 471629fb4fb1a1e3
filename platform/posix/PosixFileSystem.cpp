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
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/DateTime.h"
#include "platform/Unicode.h"

namespace vindrel::platform {

namespace {

constexpr std::size_t kReadBufferSize = 64 * 1024;
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

constexpr std::array<std::string_view, 18> kVirtualFileSystems = {
    "proc",    "sysfs",   "devtmpfs",   "devpts",      "cgroup",   "cgroup2",
    "debugfs", "tracefs", "securityfs", "pstore",      "bpf",      "configfs",
    "fusectl", "mqueue",  "hugetlbfs",  "binfmt_misc", "efivarfs", "autofs"};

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

int OpenAtRetrying(int dirFd, const char* path, int flags) {
  for (;;) {
    const int fd = ::openat(dirFd, path, flags);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

// Opens a path of any length: one the system would refuse as too long is taken a stretch of
// whole names at a time, each stretch relative to the folder the one before it reached.
int OpenLongPath(std::string_view path, int flags) {
  int dirFd = AT_FDCWD;
  std::string piece;
  while (path.size() >= PATH_MAX) {
    // Cut after a delimiter, so that every stretch ends on a whole name and the rest keeps one.
    const std::size_t cut = path.rfind('/', PATH_MAX - 2);
    int next = -1;
    if (cut == std::string_view::npos || cut == 0) {
      errno = ENAMETOOLONG;
    } else {
      piece.assign(path.substr(0, cut + 1));
      next = OpenAtRetrying(dirFd, piece.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    const int error = errno;
    if (dirFd != AT_FDCWD) ::close(dirFd);
    if (next < 0) {
      errno = error;
      return -1;
    }
    dirFd = next;
    path.remove_prefix(cut + 1);
  }
  piece.assign(path);
  const int fd = OpenAtRetrying(dirFd, piece.c_str(), flags);
  const int error = errno;
  if (dirFd != AT_FDCWD) ::close(dirFd);
  errno = error;
  return fd;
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

// Undoes the octal escapes (\040 for a space) of the mount table.
std::string Unescape(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() &&
        std::all_of(field.begin() + i + 1, field.begin() + i + 4,
                    [](char c) { return c >= '0' && c <= '7'; })) {
      out.push_back(
          char(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0')));
      i += 3;
    } else {
      out.push_back(field[i]);
    }
  }
  return out;
}

// POSIX has no hidden bit: a name beginning with "." is hidden, "." and ".." themselves aside.
bool IsHiddenName(std::string_view rawName) {
  return rawName.size() > 1 && rawName[0] == '.' && rawName != "..";
}

FileTime ToFileTime(const statx_timestamp& t) {
  return UnixToFileTime(t.tv_sec, t.tv_nsec);
}

class PosixFileReader final : public FileReader {
 public:
  PosixFileReader(int fd, bool reportsNoSize) : fd_(fd), reportsNoSize_(reportsNoSize) {}
  ~PosixFileReader() override { ::close(fd_); }
  PosixFileReader(const PosixFileReader&) = delete;
  PosixFileReader& operator=(const PosixFileReader&) = delete;

  // One read, again when a signal cut it off; ReadFull gathers short ones.
  std::size_t Read(void* buffer, std::size_t count) override {
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, count);
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) {
        error_ = errno;
        return 0;
      }
    }
  }
  bool Seek(std::int64_t offset) override { return ::lseek(fd_, offset, SEEK_CUR) != -1; }
  int Error() const override { return error_; }
  bool ReportsNoSize() const override { return reportsNoSize_; }

 private:
  int fd_;
  bool reportsNoSize_;
  int error_ = 0;
};

}  // namespace

std::unordered_set<std::string> ParseVirtualMountPoints(std::string_view mountInfo,
                                                        std::unordered_set<dev_t>* devices) {
  std::unordered_set<std::string> result;
  std::istringstream in{std::string(mountInfo)};
  std::string line;
  while (std::getline(in, line)) {
    // id parent major:minor root mount-point options [optional...] - fstype source options
    std::istringstream fields(line);
    std::string id, parent, devno, root, mountPoint;
    if (!(fields >> id >> parent >> devno >> root >> mountPoint)) continue;
    const auto sep = line.find(" - ");
    if (sep == std::string::npos) continue;
    std::istringstream tail(line.substr(sep + 3));
    std::string fsType;
    if (!(tail >> fsType)) continue;
    if (std::find(kVirtualFileSystems.begin(), kVirtualFileSystems.end(), fsType) ==
        kVirtualFileSystems.end())
      continue;
    result.insert(Unescape(mountPoint));
    unsigned major = 0, minor = 0;
    if (devices != nullptr && std::sscanf(devno.c_str(), "%u:%u", &major, &minor) == 2)
      devices->insert(makedev(major, minor));
  }
  return result;
}

PosixFileSystem::PosixFileSystem(std::function<std::string()> mountInfo)
    : mountInfo_(std::move(mountInfo)), euid_(::geteuid()) {
  const int n = ::getgroups(0, nullptr);
  if (n > 0) {
    groups_.resize(static_cast<std::size_t>(n));
    const int got = ::getgroups(n, groups_.data());
    groups_.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  }
  groups_.push_back(::getegid());
}

void PosixFileSystem::BeginSearch() {
  virtualDevices_.clear();
  if (mountInfo_) {
    virtualMounts_ = ParseVirtualMountPoints(mountInfo_(), &virtualDevices_);
  } else {
    std::ifstream in("/proc/self/mountinfo");
    std::stringstream text;
    text << in.rdbuf();
    virtualMounts_ = ParseVirtualMountPoints(text.str(), &virtualDevices_);
  }
  heldFolders_ = std::clamp<std::size_t>(SpareDescriptors(), 1, kHeldFolders);
  virtualMountNames_.clear();
  for (const auto& path : virtualMounts_) {
    const auto slash = path.rfind('/');
    virtualMountNames_.insert(slash == std::string::npos ? path : path.substr(slash + 1));
  }
}

bool PosixFileSystem::IsVirtualMountPoint(const FolderListing& listing,
                                          std::string_view rawName) const {
  if (virtualMountNames_.find(std::string(rawName)) == virtualMountNames_.end()) return false;
  std::string path = FullRawFolder(listing);
  path.append(rawName);
  return virtualMounts_.count(path) != 0;
}

bool PosixFileSystem::CanWrite(std::uint32_t mode, std::uint32_t uid, std::uint32_t gid) const {
  if (uid == euid_) return (mode & S_IWUSR) != 0;
  if (std::find(groups_.begin(), groups_.end(), gid) != groups_.end()) return (mode & S_IWGRP) != 0;
  return (mode & S_IWOTH) != 0;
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
  const struct statx* info = &own;
  struct statx target {};
  std::uint32_t attributes = 0;
  if (S_ISLNK(own.stx_mode)) {
    attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    // A link reports what it points to; a dangling one reports itself.
    if (::statx(dirFd, name, AT_NO_AUTOMOUNT, kMask, &target) == 0) info = &target;
  }
  const std::uint32_t mode = info->stx_mode;
  const bool isLink = info == &own && S_ISLNK(mode);
  if (!isLink && !CanWrite(mode, info->stx_uid, info->stx_gid))
    attributes |= FILE_ATTRIBUTE_READONLY;
  if ((info->stx_attributes_mask & STATX_ATTR_IMMUTABLE) &&
      (info->stx_attributes & STATX_ATTR_IMMUTABLE))
    attributes |= FILE_ATTRIBUTE_READONLY;
  if (IsHiddenName(rawName)) attributes |= FILE_ATTRIBUTE_HIDDEN;
  if (S_ISDIR(mode)) {
    attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (IsVirtualMountPoint(listing, rawName)) attributes |= FILE_ATTRIBUTE_SYSTEM;
  } else if (S_ISFIFO(mode) || S_ISSOCK(mode)) {
    attributes |= FILE_ATTRIBUTE_SYSTEM;
  } else if (S_ISCHR(mode) || S_ISBLK(mode)) {
    attributes |= FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE;
  }
  if ((info->stx_attributes_mask & STATX_ATTR_COMPRESSED) &&
      (info->stx_attributes & STATX_ATTR_COMPRESSED))
    attributes |= FILE_ATTRIBUTE_COMPRESSED;
  if ((info->stx_attributes_mask & STATX_ATTR_ENCRYPTED) &&
      (info->stx_attributes & STATX_ATTR_ENCRYPTED))
    attributes |= FILE_ATTRIBUTE_ENCRYPTED;
  if (S_ISREG(mode)) {
    if (info->stx_blocks * 512 < info->stx_size) attributes |= FILE_ATTRIBUTE_SPARSE_FILE;
    // The link bit does not count against a plain file reached through a link.
    if ((attributes & ~FILE_ATTRIBUTE_REPARSE_POINT) == 0) attributes |= FILE_ATTRIBUTE_NORMAL;
  }

  FindData data;
  data.dwFileAttributes = attributes;
  // A folder has no size of its own, as in the directory entries of the desktop file systems.
  data.SetSize(S_ISDIR(mode) ? 0 : static_cast<std::int64_t>(info->stx_size));
  data.ftLastWriteTime = ToFileTime(info->stx_mtime);
  data.ftLastAccessTime = ToFileTime(info->stx_atime);
  if (info->stx_mask & STATX_BTIME) {
    data.ftCreationTime = ToFileTime(info->stx_btime);
  } else {
    data.ftCreationTime = std::min(ToFileTime(info->stx_ctime), data.ftLastWriteTime);
  }
  data.id = FileId{(std::uint64_t{info->stx_dev_major} << 32) | info->stx_dev_minor, info->stx_ino};
  listing.SetDescribed(index, data);
  return true;
}

bool PosixFileSystem::AttributesWithoutLookup(const FolderListing& listing, std::size_t index,
                                              std::uint32_t wanted, std::uint32_t& attributes) {
  // What the kind from the listing, the name and the mount table tell; the bits each kind
  // never has are told as well. Read-only, sparse, compressed and encrypted need the entry's
  // metadata, and so does whatever a link points to.
  constexpr std::uint32_t kNeverSet = FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE |
                                      FILE_ATTRIBUTE_VIRTUAL | FILE_ATTRIBUTE_ARCHIVE |
                                      FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  constexpr std::uint32_t kFromName = FILE_ATTRIBUTE_HIDDEN;
  std::uint32_t known = kNeverSet | kFromName;
  const std::string_view rawName = listing.RawName(index);
  attributes = IsHiddenName(rawName) ? FILE_ATTRIBUTE_HIDDEN : 0;
  switch (listing.Kind(index)) {
    case EntryKind::Directory:
      known |= FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE |
               FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_NORMAL;
      attributes |= FILE_ATTRIBUTE_DIRECTORY;
      if ((wanted & FILE_ATTRIBUTE_SYSTEM) && IsVirtualMountPoint(listing, rawName))
        attributes |= FILE_ATTRIBUTE_SYSTEM;
      break;
    case EntryKind::Regular:
      known |= FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE |
               FILE_ATTRIBUTE_REPARSE_POINT;
      break;
    case EntryKind::Symlink:
      known |= FILE_ATTRIBUTE_REPARSE_POINT;
      attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
      break;
    case EntryKind::Other:  // a FIFO, socket or device: whether a device needs the look-up
      known |= FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_REPARSE_POINT |
               FILE_ATTRIBUTE_NORMAL;
      attributes |= FILE_ATTRIBUTE_SYSTEM;
      break;
    case EntryKind::Unknown:
      return false;
  }
  return (wanted & ~known) == 0;
}

std::unique_ptr<FileReader> PosixFileSystem::OpenForReading(std::u16string_view path) {
  int error = 0;
  return OpenContent(path, error);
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
  const bool noSize = st.st_size == 0 && virtualDevices_.contains(st.st_dev);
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
