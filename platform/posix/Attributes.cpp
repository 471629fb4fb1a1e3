// The attribute mapping of Linux metadata: mode bits, statx attributes and names.
#include "platform/posix/Attributes.h"

#include <unistd.h>

#include <algorithm>

#include "platform/DateTime.h"

namespace vindrel::platform {

namespace {

FileTime ToFileTime(const statx_timestamp& t) {
  return UnixToFileTime(t.tv_sec, t.tv_nsec);
}

}  // namespace

Credentials::Credentials() : euid_(::geteuid()) {
  const int n = ::getgroups(0, nullptr);
  if (n > 0) {
    groups_.resize(static_cast<std::size_t>(n));
    const int got = ::getgroups(n, groups_.data());
    groups_.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  }
  groups_.push_back(::getegid());
}

bool Credentials::CanWrite(std::uint32_t mode, std::uint32_t uid, std::uint32_t gid) const {
  if (uid == euid_) return (mode & S_IWUSR) != 0;
  if (std::find(groups_.begin(), groups_.end(), gid) != groups_.end()) return (mode & S_IWGRP) != 0;
  return (mode & S_IWOTH) != 0;
}

bool IsHiddenName(std::string_view rawName) {
  return rawName.size() > 1 && rawName[0] == '.' && rawName != "..";
}

FindData DescribedEntry(const struct statx& own, const struct statx* target,
                        std::string_view rawName, bool virtualMount,
                        const Credentials& credentials) {
  std::uint32_t attributes = 0;
  if (S_ISLNK(own.stx_mode)) attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
  // A link reports what it points to; a dangling one reports itself.
  const struct statx* info = target != nullptr ? target : &own;
  const std::uint32_t mode = info->stx_mode;
  const bool isLink = info == &own && S_ISLNK(mode);
  if (!isLink && !credentials.CanWrite(mode, info->stx_uid, info->stx_gid))
    attributes |= FILE_ATTRIBUTE_READONLY;
  if ((info->stx_attributes_mask & STATX_ATTR_IMMUTABLE) &&
      (info->stx_attributes & STATX_ATTR_IMMUTABLE))
    attributes |= FILE_ATTRIBUTE_READONLY;
  if (IsHiddenName(rawName)) attributes |= FILE_ATTRIBUTE_HIDDEN;
  if (S_ISDIR(mode)) {
    attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (virtualMount) attributes |= FILE_ATTRIBUTE_SYSTEM;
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
  return data;
}

bool AttributesOfKind(EntryKind kind, std::string_view rawName, std::uint32_t wanted,
                      bool virtualMount, std::uint32_t& attributes) {
  // What the kind from the listing, the name and the mount table tell; the bits each kind
  // never has are told as well. Read-only, sparse, compressed and encrypted need the entry's
  // metadata, and so does whatever a link points to.
  constexpr std::uint32_t kNeverSet = FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE |
                                      FILE_ATTRIBUTE_VIRTUAL | FILE_ATTRIBUTE_ARCHIVE |
                                      FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  constexpr std::uint32_t kFromName = FILE_ATTRIBUTE_HIDDEN;
  std::uint32_t known = kNeverSet | kFromName;
  attributes = IsHiddenName(rawName) ? FILE_ATTRIBUTE_HIDDEN : 0;
  switch (kind) {
    case EntryKind::Directory:
      known |= FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE |
               FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_NORMAL;
      attributes |= FILE_ATTRIBUTE_DIRECTORY;
      if ((wanted & FILE_ATTRIBUTE_SYSTEM) && virtualMount) attributes |= FILE_ATTRIBUTE_SYSTEM;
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

}  // namespace vindrel::platform
