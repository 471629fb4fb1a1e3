// -X: the folders a search does not enter, by the masks of their names or full paths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vindrel::cli {

class FolderExclusions {
 public:
  // Masks with * and ?, compared without regard to case; a trailing delimiter is ignored, so
  // "/sys" and "/sys/" mean the same.
  explicit FolderExclusions(std::vector<std::u16string> masks);

  // Whether `folder` (a full path ending with the delimiter) is kept out: a mask matches its
  // name or its full path without the final delimiter.
  bool Excludes(std::u16string_view folder) const;

 private:
  std::vector<std::u16string> masks_;
};

}  // namespace vindrel::cli
