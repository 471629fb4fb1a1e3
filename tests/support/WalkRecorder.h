// Runs searches in tests and writes down the events they report.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/SearchComponent.h"

namespace vindrel::test {

// Runs the search; a threaded one is waited for in the thread window until it has ended.
void RunSearch(TFindFileW& finder, bool threaded);

// Writes down what a search reports: every event as one line of `log`, in order ("begin busy=1
// active=1", "folder PATH LEVEL", "match PATH", "finish aborted=0 busy=0 active=0"), and the
// folders and matches on their own. Paths are UTF-8 with `root` cut from their front. Each hook
// runs after its event is written down.
class WalkRecorder {
 public:
  explicit WalkRecorder(std::string root = {}) : root_(std::move(root)) {}

  // Takes each event the finder has no handler for yet: a handler the test set itself stays.
  // The recorder must outlive the searches, or be detached first.
  void Attach(TFindFileW& finder);
  // Removes the handlers Attach set.
  void Detach(TFindFileW& finder);

  std::vector<std::string> log, folders, matches;
  std::function<void(TFindFileW&)> onBegin;
  std::function<void(TFindFileW&, const std::string& folder, TFolderIgnore&)> onFolder;
  std::function<void(TFindFileW&, const std::string& path)> onMatch;

 private:
  std::string Cut(const std::string& path) const { return path.substr(root_.size()); }

  std::string root_;
  bool begin_ = false, folder_ = false, match_ = false, finish_ = false;
};

// The folders and matches of one search, relative to its root, sorted.
struct WalkResult {
  std::vector<std::string> folders, matches;
};

// Runs the search with a recorder attached and detached again.
WalkResult CollectWalk(TFindFileW& finder, const std::string& root, bool threaded = false);

}  // namespace vindrel::test
