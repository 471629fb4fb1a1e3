// Searches run for tests, and what they report written down as text.
#include "tests/support/WalkRecorder.h"

#include <algorithm>

#include "platform/Unicode.h"

namespace vindrel::test {

using platform::Utf16ToUtf8;

// Runs a search to its end and keeps its events as text. CollectWalk attaches a recorder, calls
// RunSearch, detaches and returns the sorted folders and matches; tests that need the order of
// events or their own hooks can use the recorder's log and callbacks directly. The handlers hold a
// pointer to the recorder, so it has to stay in place until Detach.
void RunSearch(TFindFileW& finder, bool threaded) {
  finder.SetThreaded(threaded);
  finder.Execute();
  if (threaded) finder.ThreadWindow().RunUntil([&] { return !finder.Busy(); });
}

// Takes only the events that have no handler yet and notes which, so that a test's own handlers
// survive both Attach and Detach. An event already taken is not recorded.
void WalkRecorder::Attach(TFindFileW& finder) {
  if ((begin_ = !finder.OnSearchBegin()))
    finder.SetOnSearchBegin([this](TFindFileW& f) {
      log.push_back("begin busy=" + std::to_string(f.Busy()) +
                    " active=" + std::to_string(f.ActiveCriteria() != nullptr));
      if (onBegin) onBegin(f);
    });
  if ((folder_ = !finder.OnFolderChange()))
    finder.SetOnFolderChange(
        [this](TFindFileW& f, const std::u16string& name, TFolderIgnore& answer) {
          const std::string folder = Cut(Utf16ToUtf8(name));
          log.push_back("folder " + folder + " " + std::to_string(f.CurrentLevel()));
          folders.push_back(folder);
          // Called after the entry is logged, with `answer` passed by reference so that a test can
          // decide about the folder.
          if (onFolder) onFolder(f, folder, answer);
        });
  if ((match_ = !finder.OnFileMatch()))
    finder.SetOnFileMatch([this](TFindFileW& f, const TFileDetails& d) {
      const std::string path =
          Cut(Utf16ToUtf8(std::u16string(d.Location) + std::u16string(d.Name)));
      log.push_back("match " + path);
      matches.push_back(path);
      if (onMatch) onMatch(f, path);
    });
  if ((finish_ = !finder.OnSearchFinish()))
    finder.SetOnSearchFinish([this](TFindFileW& f) {
      log.push_back("finish aborted=" + std::to_string(f.Aborted()) +
                    " busy=" + std::to_string(f.Busy()) +
                    " active=" + std::to_string(f.ActiveCriteria() != nullptr));
    });
}

void WalkRecorder::Detach(TFindFileW& finder) {
  if (begin_) finder.SetOnSearchBegin(nullptr);
  if (folder_) finder.SetOnFolderChange(nullptr);
  if (match_) finder.SetOnFileMatch(nullptr);
  if (finish_) finder.SetOnSearchFinish(nullptr);
  // With the flags cleared, a second Detach leaves handlers set since then alone.
  begin_ = folder_ = match_ = finish_ = false;
}

WalkResult CollectWalk(TFindFileW& finder, const std::string& root, bool threaded) {
  WalkRecorder recorder(root);
  recorder.Attach(finder);
  RunSearch(finder, threaded);
  recorder.Detach(finder);
  WalkResult result{std::move(recorder.folders), std::move(recorder.matches)};
  // Sorting makes results comparable whatever order the folders were read in; duplicates stay, so
  // a file reported twice still shows.
  std::sort(result.folders.begin(), result.folders.end());
  std::sort(result.matches.begin(), result.matches.end());
  return result;
}

}  // namespace vindrel::test
