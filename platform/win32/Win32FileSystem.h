// The file services on Windows: FindFirstFileW listings, one per folder and one per mask.
#pragma once

#include <string>

#include "platform/FileSystem.h"

namespace vindrel::platform {

class Win32FileSystem final : public FileSystem {
 public:
  bool ReadFolder(std::u16string_view folder, FolderListing& listing) override;
  bool Describe(FolderListing& listing, std::size_t index) override;
  FolderListing* ReadMatching(const FolderListing& folder, std::u16string_view mask) override;
  bool MatchesMasksItself() const override { return true; }
  bool MatchesAsTheSystem(std::u16string_view mask) const override;
  void ListShortNames(bool listed) override { shortNames_ = listed; }
  std::unique_ptr<FileReader> OpenContent(std::u16string_view path, int& error) override;

 private:
  FolderListing matches_;  // what ReadMatching hands out
  std::u16string pattern_;
  bool shortNames_ = false;  // listings read with the short names (ListShortNames)
};

// The form of a full path that the W functions take at any length ("\\?\C:\...",
// "\\?\UNC\server\share\..."); a path that is not full is made full first.
std::u16string LongPath(std::u16string_view path);

}  // namespace vindrel::platform
