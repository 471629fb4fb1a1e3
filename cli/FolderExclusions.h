// -X: the folders a search does not enter, by the masks of their names or paths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vindrel::cli {

class FolderExclusions {
 public:
  // Masks with * and ?, compared without regard to case; a trailing delimiter is ignored, so
  // "/sys" and "/sys/" mean the same. A full path ("/sys", "C:\Windows", "\\server\share",
  // "\\?\C:\Windows") names that folder. A mask that holds a delimiter but begins with
  // neither a delimiter, a drive nor a wildcard ("src/tests", "./src/tests") is a path below
  // each location, as fd's --exclude takes it.
  explicit FolderExclusions(std::vector<std::u16string> masks);

  // Whether `folder` (a full path ending with the delimiter, `level` levels into its location,
  // which is level 1) is kept out: a mask matches its name, its full path without the final
  // delimiter, or, for a relative mask, its path below the location.
  bool Excludes(std::u16string_view folder, int level) const;

 private:
  std::vector<std::u16string> masks_;
  std::vector<std::u16string> belowLocation_;
};

}  // namespace vindrel::cli
