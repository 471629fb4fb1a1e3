// Matching folders against the -X masks.
#include "cli/FolderExclusions.h"

#include "engine/CharTables.h"
#include "platform/Paths.h"

namespace vindrel::cli {

namespace {

std::u16string_view WithoutTrailingDelimiter(std::u16string_view path) {
  while (path.size() > 1 && path.back() == platform::PathDelim) path.remove_suffix(1);
  return path;
}

}  // namespace

FolderExclusions::FolderExclusions(std::vector<std::u16string> masks) : masks_(std::move(masks)) {
  for (auto& mask : masks_) mask.resize(WithoutTrailingDelimiter(mask).size());
}

bool FolderExclusions::Excludes(std::u16string_view folder) const {
  if (masks_.empty()) return false;
  const std::u16string_view path = WithoutTrailingDelimiter(folder);
  const std::size_t slash = path.find_last_of(platform::PathDelim);
  const std::u16string_view name =
      slash == std::u16string_view::npos ? path : path.substr(slash + 1);
  for (const auto& mask : masks_)
    if (MatchFileMask(name, mask) || MatchFileMask(path, mask)) return true;
  return false;
}

}  // namespace vindrel::cli
