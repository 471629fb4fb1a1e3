// Matching folders against the -X masks.
#include "cli/FolderExclusions.h"

#include <algorithm>

#include "engine/CharTables.h"
#include "platform/Paths.h"

namespace vindrel::cli {

namespace {

bool IsDelimiter(char16_t c) {
  return platform::PathSeparators.find(c) != std::u16string_view::npos;
}

std::u16string_view WithoutTrailingDelimiter(std::u16string_view path) {
  while (path.size() > 1 && IsDelimiter(path.back())) path.remove_suffix(1);
  return path;
}

// The last `count` names of `path` (no trailing delimiter), joined by their delimiters.
std::u16string_view LastNames(std::u16string_view path, int count) {
  std::size_t start = path.size();
  for (int i = 0; i < count && start > 0; ++i) {
    const std::size_t slash = path.find_last_of(platform::PathSeparators, start - 1);
    if (slash == std::u16string_view::npos) return path;
    start = slash;
  }
  return path.substr(start + 1);
}

// Whether a mask names folders by their full path: it begins with a delimiter ("/usr",
// "\\server\share") or, where ":" ends a drive, with a drive ("C:\Windows", "z:/tmp").
bool IsFullPath(std::u16string_view text) {
  if (!text.empty() && IsDelimiter(text[0])) return true;
  const bool drives = platform::PathPieceDelimiters.find(u':') != std::u16string_view::npos;
  return drives && text.size() >= 2 && text[1] == u':' &&
         ((text[0] >= u'a' && text[0] <= u'z') || (text[0] >= u'A' && text[0] <= u'Z'));
}

// The form the walk names folders in: without the long-path prefix ("\\?\C:\x" is
// "C:\x", "\\?\UNC\server\share" is "\\server\share").
std::u16string_view WithoutLongPrefix(std::u16string_view text, std::u16string& buffer) {
  if (platform::PathDelim != u'\\' || !text.starts_with(u"\\\\?\\")) return text;
  text.remove_prefix(4);
  if (text.starts_with(u"UNC\\") || text.starts_with(u"unc\\")) {
    buffer = u"\\\\" + std::u16string(text.substr(4));
    return buffer;
  }
  return text;
}

}  // namespace

FolderExclusions::FolderExclusions(std::vector<std::u16string> masks) {
  for (auto& mask : masks) {
    std::u16string unc;
    std::u16string_view text = WithoutTrailingDelimiter(WithoutLongPrefix(mask, unc));
    const bool relative = !text.empty() && !IsFullPath(text) && text[0] != u'*' &&
                          text[0] != u'?' && std::ranges::any_of(text, IsDelimiter);
    if (!relative) {
      masks_.emplace_back(text);
      continue;
    }
    while (text.size() > 2 && text[0] == u'.' && IsDelimiter(text[1])) text.remove_prefix(2);
    std::u16string below(text);
    std::ranges::replace_if(below, IsDelimiter, platform::PathDelim);
    belowLocation_.push_back(std::move(below));
  }
}

bool FolderExclusions::Excludes(std::u16string_view folder, int level) const {
  if (masks_.empty() && belowLocation_.empty()) return false;
  const std::u16string_view path = WithoutTrailingDelimiter(folder);
  const std::u16string_view name = LastNames(path, 1);
  for (const auto& mask : masks_)
    if (MatchFileMask(name, mask) || MatchFileMask(path, mask)) return true;
  if (level > 1) {
    const std::u16string_view below = LastNames(path, level - 1);
    for (const auto& mask : belowLocation_)
      if (MatchFileMask(below, mask)) return true;
  }
  return false;
}

}  // namespace vindrel::cli
