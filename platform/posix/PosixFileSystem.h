// The file services on Linux: getdents64 listings, one statx per described entry, folders
// opened relative to their parent's descriptor.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/posix/Attributes.h"
#include "platform/posix/MountTable.h"

namespace vindrel::platform {

// Serves one walk at a time: the listings it fills share one read buffer, and the folder
// descriptors held along the walk's path are bounded in number (kHeldFolders).
class PosixFileSystem final : public FileSystem, public ReadAheadHooks {
 public:
  // Folder descriptors held along the path being walked: a folder deeper than this below a
  // held one makes that one let go of its descriptor, and it is opened again from its nearest
  // held ancestor when the walk comes back to it. Fewer under a low descriptor limit (see
  // BeginSearch).
  static constexpr std::size_t kHeldFolders = 64;
  // Descriptors kept free beside the walk's path and the helper's handles: the file whose
  // content the walk reads, the one the helper reads, a folder opened again on the way back
  // down, and one for a long path opened piece by piece.
  static constexpr std::size_t kSpareDescriptors = 4;

  // `mountInfo` gives the text of the mount table; by default /proc/self/mountinfo is read.
  explicit PosixFileSystem(std::function<std::string()> mountInfo = nullptr);

  // Reads the mount table, and fits the folders held along the walk's path to the
  // descriptors the process may still open, keeping room for the files it reads.
  void BeginSearch() override;
  bool ReadFolder(std::u16string_view folder, FolderListing& listing) override;
  bool ReadSubfolder(FolderListing& parent, std::u16string_view name, std::u16string_view folder,
                     FolderListing& listing) override;
  bool Describe(FolderListing& listing, std::size_t index) override;
  ReadAheadHooks* ReadAhead() override { return this; }
  // A folder whose descriptor was let go is opened again by its first look-up, which only
  // the walk may do.
  bool CanLookUpAhead(const FolderListing& listing) const override { return listing.Handle() >= 0; }
  bool AttributesWithoutLookup(const FolderListing& listing, std::size_t index,
                               std::uint32_t wanted, std::uint32_t& attributes) override;
  // A share of the descriptors the process may still open, after those the walk's path and
  // its reads need: none when they are few, so that the helper gives way first.
  std::size_t ReadAheadHandles() const override;
  // The folder descriptors the walk's path holds at most in this search.
  std::size_t HeldFolders() const { return heldFolders_; }
  int DuplicateFolderHandle(const FolderListing& listing) override;
  bool ReadSubfolderAhead(int folderHandle, const char* rawName, FolderListing& listing,
                          std::vector<char>& buffer) override;
  bool AdoptSubfolder(FolderListing& parent, std::u16string_view name,
                      FolderListing& listing) override;
  std::unique_ptr<FileReader> OpenContent(std::u16string_view path, int& error) override;
  bool IsRegularFile(std::u16string_view path) override;

 private:
  // Reads the names of a folder opened as `fd` into `listing`, which keeps the descriptor.
  bool ReadOpenFolder(int fd, FolderListing& listing);
  // The listing's folder descriptor, opened again when it was let go; -1 when the folder
  // cannot be reached any more (gone, or replaced by another folder).
  int FolderHandle(FolderListing& listing);
  bool IsVirtualMountPoint(const FolderListing& listing, std::string_view rawName) const;

  std::function<std::string()> mountInfo_;
  std::size_t heldFolders_ = kHeldFolders;
  Credentials credentials_;
  VirtualMounts virtualMounts_;
  std::vector<char> readBuffer_;
  std::string rawName_;                 // scratch for the name of a subfolder
  std::vector<FolderListing*> reopen_;  // scratch for the folders opened again
};

}  // namespace vindrel::platform
