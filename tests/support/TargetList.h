// The target list of file criteria as plain values, for comparing in tests.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/FileCriteria.h"
#include "platform/Unicode.h"

namespace vindrel::test {

// Copies the target paths that file criteria build into structs owning their strings, so a test
// can compare whole lists with == and read any mismatch as text; order counts, for targets and
// masks alike.
struct Target {
  std::u16string folder;
  std::vector<std::u16string> masks;
  bool recursive;
  int minLevel, maxLevel;
  friend bool operator==(const Target&, const Target&) = default;
};

// Each mask is followed by a space and the flag prints as a number, such as "{src [*.h *.cpp ] 1
// 0-2}".
inline std::ostream& operator<<(std::ostream& os, const Target& t) {
  os << "{" << platform::Utf16ToUtf8(t.folder) << " [";
  for (const auto& m : t.masks) os << platform::Utf16ToUtf8(m) << " ";
  return os << "] " << t.recursive << " " << t.minLevel << "-" << t.maxLevel << "}";
}

inline std::vector<Target> TargetsOf(TFileCriteria& criteria) {
  std::vector<Target> result;
  TTargetPaths& targets = criteria.BuildTargetPaths();
  for (int i = 0; i < targets.Count(); ++i) {
    const TTargetPath& t = targets.Items(i);
    // Filled by position, so this order must match Target's fields; swapped levels would still
    // compile.
    result.push_back(
        {t.Folder(), t.FileMasks().Lines(), t.Recursive(), t.MinLevel(), t.MaxLevel()});
  }
  return result;
}

}  // namespace vindrel::test
