// The file services on Linux: getdents64 listings, one statx per described entry.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/FileSystem.h"

namespace vindrel::platform {

class PosixFileSystem final : public FileSystem {
 public:
  // `mountInfo` gives the text of the mount table; by default /proc/self/mountinfo is read.
  explicit PosixFileSystem(std::function<std::string()> mountInfo = nullptr);

  void BeginSearch() override;
  bool ReadFolder(std::u16string_view folder, FolderListing& listing) override;
  bool Describe(FolderListing& listing, std::size_t index) override;
  bool FolderAttributesWithoutLookup(const FolderListing& listing, std::size_t index,
                                     std::uint32_t wanted, std::uint32_t& attributes) override;
  std::unique_ptr<FileReader> OpenForReading(std::u16string_view path) override;

 private:
  bool IsVirtualMountPoint(const std::string& rawFolder, std::string_view rawName) const;
  bool CanWrite(std::uint32_t mode, std::uint32_t uid, std::uint32_t gid) const;

  std::function<std::string()> mountInfo_;
  uid_t euid_;
  std::vector<gid_t> groups_;
  std::unordered_set<std::string> virtualMounts_;
  std::unordered_set<std::string> virtualMountNames_;
};

// Reads the mount table and returns the mount points whose file system is virtual
// (proc, sysfs, devtmpfs and the like). `mountInfo` is the text of /proc/self/mountinfo.
std::unordered_set<std::string> ParseVirtualMountPoints(std::string_view mountInfo);

}  // namespace vindrel::platform
