// A file that several masks of one target find is reported once, as find and fd report it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/FindFileW.h"

namespace vindrel::cli {

// The walk lists a folder's matches mask by mask, all before its subfolders; only targets of
// two masks or more can repeat a name, so only their folders keep the names met.
class RepeatedMatches {
 public:
  explicit RepeatedMatches(const TTargetPaths& targets);
  // A folder entered at `level` (1: a target folder itself).
  void Folder(std::u16string_view folder, int level);
  // Whether `name` was reported already in the folder in hand; remembers it otherwise.
  bool Repeated(std::u16string_view name);

 private:
  std::unordered_set<std::u16string> severalMasks_;  // target folders of two masks or more
  bool keep_ = false;                                 // the target in hand is one of them
  std::unordered_set<std::u16string> names_;         // reported in the folder in hand
};

}  // namespace vindrel::cli
