// Remembering the names reported in a folder of a target with several masks.
#include "cli/RepeatedMatches.h"

namespace vindrel::cli {

RepeatedMatches::RepeatedMatches(const TTargetPaths& targets) {
  for (int i = 0; i < targets.Count(); ++i)
    if (targets.Items(i).FileMasks().Count() > 1) severalMasks_.insert(targets.Items(i).Folder());
}

void RepeatedMatches::Folder(std::u16string_view folder, int level) {
  names_.clear();
  if (level <= 1) keep_ = severalMasks_.contains(std::u16string(folder));
}

bool RepeatedMatches::Repeated(std::u16string_view name) {
  return keep_ && !names_.emplace(name).second;
}

}  // namespace vindrel::cli
