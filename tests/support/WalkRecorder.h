// Runs a search and records the folders it announces and the matches it reports, as texts
// relative to the searched root, sorted: the file system's order is not what is tested.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/SearchComponent.h"
#include "platform/Unicode.h"

namespace vindrel::test {

struct Walk {
  std::vector<std::string> folders;  // relative to the root
  std::vector<std::string> matches;
};

// `rootBytes`: the length of the root's UTF-8 text, cut from the front of every path.
inline Walk RecordWalk(TFindFileW& finder, std::size_t rootBytes, bool threaded) {
  Walk walk;
  const auto relative = [rootBytes](std::u16string_view path) {
    const std::string text = platform::Utf16ToUtf8(path);
    return text.substr(std::min(rootBytes, text.size()));
  };
  finder.SetOnFolderChange([&](TFindFileW&, const std::u16string& f, TFolderIgnore&) {
    walk.folders.push_back(relative(f));
  });
  finder.SetOnFileMatch([&](TFindFileW&, const TFileDetails& d) {
    walk.matches.push_back(relative(std::u16string(d.Location) + std::u16string(d.Name)));
  });
  finder.SetThreaded(threaded);
  finder.Execute();
  if (threaded) finder.ThreadWindow().RunUntil([&] { return !finder.Busy(); });
  std::sort(walk.folders.begin(), walk.folders.end());
  std::sort(walk.matches.begin(), walk.matches.end());
  return walk;
}

}  // namespace vindrel::test
