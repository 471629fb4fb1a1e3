// The directory entry handed to the engine, shaped like the Windows find record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vindrel::platform {

// 100-nanosecond intervals since 1601-01-01 00:00 UTC.
using FileTime = std::uint64_t;

inline constexpr std::uint32_t FILE_ATTRIBUTE_READONLY = 0x1;
inline constexpr std::uint32_t FILE_ATTRIBUTE_HIDDEN = 0x2;
inline constexpr std::uint32_t FILE_ATTRIBUTE_SYSTEM = 0x4;
inline constexpr std::uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr std::uint32_t FILE_ATTRIBUTE_ARCHIVE = 0x20;
inline constexpr std::uint32_t FILE_ATTRIBUTE_DEVICE = 0x40;
inline constexpr std::uint32_t FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr std::uint32_t FILE_ATTRIBUTE_TEMPORARY = 0x100;
inline constexpr std::uint32_t FILE_ATTRIBUTE_SPARSE_FILE = 0x200;
inline constexpr std::uint32_t FILE_ATTRIBUTE_REPARSE_POINT = 0x400;
inline constexpr std::uint32_t FILE_ATTRIBUTE_COMPRESSED = 0x800;
inline constexpr std::uint32_t FILE_ATTRIBUTE_OFFLINE = 0x1000;
inline constexpr std::uint32_t FILE_ATTRIBUTE_NOT_CONTENT_INDEXED = 0x2000;
inline constexpr std::uint32_t FILE_ATTRIBUTE_ENCRYPTED = 0x4000;
inline constexpr std::uint32_t FILE_ATTRIBUTE_VIRTUAL = 0x10000;

// The longest name an entry carries, in UTF-16 units.
inline constexpr std::size_t MAX_PATH = 260;

// Identity of a file system object: device and inode. Zero when unknown.
struct FileId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool Known() const { return device != 0 || inode != 0; }
  friend bool operator==(const FileId&, const FileId&) = default;
};

// For sets of identities (the folders a walk has entered).
struct FileIdHash {
  std::size_t operator()(const FileId& id) const noexcept {
    std::uint64_t h = id.inode ^ (id.device * 0x9E3779B97F4A7C15ULL);
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ULL;
    return static_cast<std::size_t>(h ^ (h >> 32));
  }
};

struct FindData {
  std::uint32_t dwFileAttributes = 0;
  FileTime ftCreationTime = 0;
  FileTime ftLastAccessTime = 0;
  FileTime ftLastWriteTime = 0;
  std::uint32_t nFileSizeHigh = 0;
  std::uint32_t nFileSizeLow = 0;
  // The entry's name, at most MAX_PATH units. Points into the folder listing and stays valid
  // until that listing is read again or destroyed.
  std::u16string_view cFileName;
  // Device and inode of what the entry names (the target of a symbolic link).
  FileId id;

  std::int64_t Size() const {
    return static_cast<std::int64_t>((std::uint64_t{nFileSizeHigh} << 32) | nFileSizeLow);
  }
  void SetSize(std::int64_t size) {
    const auto u = static_cast<std::uint64_t>(size);
    nFileSizeHigh = static_cast<std::uint32_t>(u >> 32);
    nFileSizeLow = static_cast<std::uint32_t>(u);
  }
};

}  // namespace vindrel::platform
