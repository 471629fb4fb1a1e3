// Folders read ahead by the walk's helper: the walk's events stay those of a walk without it,
// whatever the walk skips, and no handle of the helper's outlives the search.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/ReadAhead.h"
#include "engine/SearchComponent.h"
#include "platform/Unicode.h"
#include "tests/support/FakeFileSystem.h"
#include "tests/support/WalkRecorder.h"

namespace vindrel {
namespace {

using namespace platform;
using test::FakeFileSystem;
using Log = std::vector<std::string>;

// /r/ lists: a deep chain (40 levels, deeper than the helper's handles reach), a wide folder
// (60 subfolders), folders the answers skip, a hidden one, links (one inside, one out), a
// folder on another device, an unreadable one, and two that are removed or replaced mid-walk
// (in the event of t, the folder before them).
std::shared_ptr<FakeFileSystem> Forest() {
  auto fs = std::make_shared<FakeFileSystem>();
  fs->quickAttributes = true;
  fs->AddFile("/r/top.txt");
  std::string chain = "/r/deep/";
  for (int i = 0; i < 40; ++i) {
    fs->AddFile(chain + "f" + std::to_string(i) + ".txt");
    if (i % 5 == 0) fs->AddFile(chain + "side" + std::to_string(i) + "/s.txt");
    chain += "d/";
  }
  for (int i = 0; i < 60; ++i) {
    const std::string w = "/r/wide/w" + std::to_string(i) + "/";
    fs->AddFile(w + "x.txt");
    if (i % 7 == 0) fs->AddFile(w + "in/y.txt");
    // Looked up ahead or by the walk, a look-up that fails is reported in the entry's place.
    if (i % 9 == 4) fs->AddFile(w + "locked.log").lookupError = FakeFileSystem::kFailError;
    if (i % 11 == 3) fs->AddFile(w + "other.log");
  }
  fs->AddFile("/r/skip/s.txt");
  fs->AddFile("/r/skip/below/b.txt");
  fs->AddFile("/r/prune/p.txt");
  fs->AddFile("/r/prune/below/b.txt");
  fs->AddFile("/r/only/o.txt");
  fs->AddFile("/r/only/below/b.txt");
  fs->AddFolder("/r/.hid/").attributes |= FILE_ATTRIBUTE_HIDDEN;
  fs->AddFile("/r/.hid/h.txt");
  fs->AddLink("/r/ln", "/r/wide/w7/");
  fs->AddLink("/r/out", "/x/");
  fs->AddFile("/x/sub/x.txt");
  fs->AddFile("/r/mnt/m.txt");
  fs->AddFile("/r/mnt/sub/m.txt");
  fs->SetFolderId("/r/mnt/", FileId{2, 5000}, true);
  fs->AddFile("/r/bad/b.txt");
  fs->FailFolder("/r/bad/");
  fs->AddFile("/r/t/t.txt");
  fs->AddFile("/r/gone/g.txt");
  fs->AddFile("/r/gone/sub/g.txt");
  fs->AddFile("/r/swap/old.txt");
  fs->AddFile("/r/swap/sub/old.txt");
  fs->AddFile("/r/z/last.txt");
  return fs;
}

struct Row {
  const char* name;
  std::function<void(TFindFileW&)> setup;
  // Called in each folder's event, with the folder's path and a count of folders so far.
  std::function<void(FakeFileSystem&, TFindFileW&, const std::string&, int, TFolderIgnore&)>
      onFolder;
};

// The events of one search over a fresh forest, with the helper reading ahead or not.
Log Walk(const Row& row, bool readAhead, bool details, std::size_t* readAheadCount = nullptr) {
  auto fs = Forest();
  fs->readAheadHandles = readAhead ? 32 : 0;
  fs->lookupAhead = readAhead && details;
  TFindFileW finder(nullptr, fs);
  finder.SetMatchDetails(details);
  finder.Criteria().Files().SetLocation(u"/r");
  if (row.setup) row.setup(finder);
  test::WalkRecorder recorder;
  recorder.Attach(finder);
  int folders = 0;
  recorder.onFolder = [&](TFindFileW& f, const std::string& folder, TFolderIgnore& answer) {
    if (row.onFolder) row.onFolder(*fs, f, folder, ++folders, answer);
    // A walk slower than the helper, as a real one is while it reports: the helper gets ahead.
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  };
  finder.SetOnFolderUnreadable([&](TFindFileW&, const std::u16string& folder, int error) {
    recorder.log.push_back("unreadable " + Utf16ToUtf8(folder) + " " + std::to_string(error));
  });
  finder.SetOnEntryUnreadable(
      [&](TFindFileW&, std::u16string_view folder, std::u16string_view name, int error) {
        recorder.log.push_back("unreadable entry " + Utf16ToUtf8(folder) + Utf16ToUtf8(name) + " " +
                               std::to_string(error));
      });
  test::RunSearch(finder, false);
  // Every handle the helper took is closed once the search is over.
  EXPECT_EQ(fs->AheadHandlesOpen(), 0u);
  if (readAheadCount != nullptr) *readAheadCount = fs->FoldersReadAhead().size();
  return recorder.log;
}

TEST(FolderReadAhead, EventsAreThoseOfAWalkWithoutIt) {
  const Row rows[] = {
      {"every folder", nullptr, nullptr},
      {"a level limit", [](TFindFileW& f) { f.Criteria().Files().SetLocation(u"3>/r"); }, nullptr},
      {"no subfolders", [](TFindFileW& f) { f.Criteria().Files().SetSubfolders(false); }, nullptr},
      {"the folder events' answers", nullptr,
       [](FakeFileSystem&, TFindFileW&, const std::string& folder, int, TFolderIgnore& answer) {
         if (folder == "/r/skip/") answer = fiJustThis;
         if (folder == "/r/prune/" || folder == "/r/deep/d/d/d/") answer = fiThisAndSubfolders;
         if (folder == "/r/only/" || folder == "/r/wide/w3/") answer = fiJustSubfolders;
         if (folder.starts_with("/r/wide/w1")) answer = fiJustThis;
       }},
      {"one file system", [](TFindFileW& f) { f.SetOneFileSystem(true); }, nullptr},
      {"masks that name some entries",
       [](TFindFileW& f) { f.Criteria().Files().SetFileName(u"*.log;x*"); }, nullptr},
      {"links not followed", [](TFindFileW& f) { f.SetFollowLinks(false); }, nullptr},
      {"hidden folders entered",
       [](TFindFileW& f) { f.Criteria().Attributes().SetHidden(fsIgnore); }, nullptr},
      {"folders removed or replaced after the helper may have read them", nullptr,
       [](FakeFileSystem& fs, TFindFileW&, const std::string& folder, int, TFolderIgnore&) {
         if (folder == "/r/t/") {
           fs.RemoveFolder("/r/gone/");
           fs.ReplaceFolder("/r/swap/", "new.txt");
         }
       }},
  };
  for (const Row& row : rows) {
    for (const bool details : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (details ? ", details" : ", names"));
      const Log alone = Walk(row, false, details);
      ASSERT_GT(alone.size(), 3u);
      // The helper's pace varies from run to run: each must give the same events.
      std::size_t readAhead = 0;
      for (int run = 0; run < 3; ++run) {
        std::size_t count = 0;
        EXPECT_EQ(Walk(row, true, details, &count), alone);
        readAhead += count;
      }
      // Folders are read ahead where the helper runs: where entries are looked up. A walk
      // that needs only the listings has no helper.
      if (!details) {
        EXPECT_EQ(readAhead, 0u);
      } else if (std::string(row.name) != "no subfolders") {
        EXPECT_GT(readAhead, 0u);
      }
    }
  }
}

TEST(FolderReadAhead, AStopMidWalkEndsItAsWithoutTheHelper) {
  for (const int stopAt : {1, 2, 7, 30, 90}) {
    SCOPED_TRACE(stopAt);
    const Row row{
        "stop", nullptr,
        [stopAt](FakeFileSystem&, TFindFileW& f, const std::string&, int count, TFolderIgnore&) {
          if (count == stopAt) f.Abort();
        }};
    const Log alone = Walk(row, false, true);
    EXPECT_EQ(alone.back(), "finish aborted=1 busy=0 active=0");
    for (int run = 0; run < 3; ++run) EXPECT_EQ(Walk(row, true, true), alone);
  }
}

// Targets one after another: the helper may still be looking up the entries of a folder it read
// ahead in one target, and the walk skipped, when the next target begins and makes its masks
// anew. The fake holds the helper after its first look-up there until the next target reads its
// folder, released through a relaxed flag that orders nothing between the threads: a helper that
// went on with the old masks would read freed memory, which the thread sanitizer reports.
TEST(FolderReadAhead, TheNextTargetWaitsForTheHelperToLetGoOfTheMasks) {
  auto fs = std::make_shared<FakeFileSystem>();
  fs->lookupAhead = true;
  fs->readAheadHandles = 32;
  fs->AddFile("/a/x.txt");
  // Hidden: the helper cannot tell without a look-up and reads it ahead; the walk skips it.
  fs->AddFolder("/a/.h/").attributes |= FILE_ATTRIBUTE_HIDDEN;
  for (int i = 0; i < 8; ++i) fs->AddFile("/a/.h/f" + std::to_string(i) + ".txt");
  fs->AddFile("/b/y.txt");
  fs->AddFile("/c/z.txt");
  std::atomic<bool> nextTarget{false};
  std::mutex mutex;
  std::condition_variable held;
  bool helperHeld = false;
  fs->OnReadFolder = [&](const std::string& folder) {
    if (folder == "/b/") nextTarget.store(true, std::memory_order_relaxed);
  };
  fs->OnDescribed = [&](const std::string& path) {
    if (path != "/a/.h/f0.txt") return;
    {
      std::lock_guard lock(mutex);
      helperHeld = true;
    }
    held.notify_one();
    for (int i = 0; i < 10000 && !nextTarget.load(std::memory_order_relaxed); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  TFindFileW finder(nullptr, fs);
  finder.SetMatchDetails(true);
  finder.Criteria().Files().SetLocation(u"/a;/b;/c");
  test::WalkRecorder recorder;
  recorder.onMatch = [&](TFindFileW&, const std::string& path) {
    // The first target ends only once the helper is held in the folder the walk skips.
    if (path != "/a/x.txt") return;
    std::unique_lock lock(mutex);
    held.wait_for(lock, std::chrono::seconds(10), [&] { return helperHeld; });
  };
  recorder.Attach(finder);
  test::RunSearch(finder, false);
  {
    std::lock_guard lock(mutex);
    EXPECT_TRUE(helperHeld);
  }
  EXPECT_EQ(recorder.matches, (std::vector<std::string>{"/a/x.txt", "/b/y.txt", "/c/z.txt"}));
  EXPECT_EQ(fs->AheadHandlesOpen(), 0u);
}

// The protocol alone: a listing is handed to the walk only for exactly the folder it was read
// for; what the walk passes over is dropped; a helper destroyed while reading lets all go.
class ReadAheadQueue : public ::testing::Test {
 protected:
  void SetUp() override {
    fs.readAheadHandles = 16;
    for (const char* name : {"a", "b", "c", "d"}) {
      fs.AddFile(std::string("/r/") + name + "/f.txt");
      fs.AddFile(std::string("/r/") + name + "/in/g.txt");
    }
    ASSERT_TRUE(fs.ReadFolder(u"/r/", root));
  }
  // Waits (briefly) until the helper has read `count` folders ahead.
  void AwaitRead(std::size_t count) {
    for (int i = 0; i < 2000 && fs.FoldersReadAhead().size() < count; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Waits (briefly) until the helper has read `folder` ahead since `since` was taken.
  void AwaitFolder(const std::string& folder) {
    for (int i = 0; i < 2000 && ReadSince(folder) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::ptrdiff_t ReadSince(const std::string& folder) {
    return std::ranges::count(fs.FoldersReadAhead(), folder) - std::ranges::count(since, folder);
  }
  std::vector<std::string> since;
  FakeFileSystem fs;
  FolderListing root;
  TSearchCriteria criteria;
  std::atomic<bool> stop{false};
};

TEST_F(ReadAheadQueue, AListingIsTakenOnlyForItsOwnFolder) {
  auto listing = std::make_unique<FolderListing>();
  std::uint64_t serial = 0;
  {
    TReadAhead ahead(fs, criteria, kEveryAttribute, stop, true);
    ahead.SetTargetLimits(0, 0, true);
    const std::uint64_t r = ahead.Follow(root, nullptr, 0, {}, 1);
    AwaitFolder("/r/a/");
    // Another parent: not read ahead, and what was queued is dropped.
    EXPECT_FALSE(ahead.Take(r + 1000, u"a", listing, serial));
  }
  // A helper of its own, from the root: the walk passes over a (and so a/in), b is taken.
  since = fs.FoldersReadAhead();
  TReadAhead ahead(fs, criteria, kEveryAttribute, stop, true);
  ASSERT_TRUE(ahead.ReadsAhead());
  ahead.SetTargetLimits(0, 0, true);
  const std::uint64_t r = ahead.Follow(root, nullptr, 0, {}, 1);
  AwaitFolder("/r/b/");
  ASSERT_TRUE(ahead.Take(r, u"b", listing, serial));
  EXPECT_EQ(Utf16ToUtf8(listing->Folder()), "/r/b/");
  ASSERT_EQ(listing->Count(), 4u);  // ".", "..", f.txt, in
  EXPECT_EQ(listing->Name(2), u"f.txt");
  // Below b, then on to c: in the walk's order.
  AwaitFolder("/r/b/in/");
  auto inner = std::make_unique<FolderListing>();
  std::uint64_t innerSerial = 0;
  ASSERT_TRUE(ahead.Take(serial, u"in", inner, innerSerial));
  EXPECT_EQ(Utf16ToUtf8(inner->Folder()), "/r/b/in/");
  AwaitFolder("/r/c/");
  ASSERT_TRUE(ahead.Take(r, u"c", listing, serial));
  EXPECT_EQ(Utf16ToUtf8(listing->Folder()), "/r/c/");
  // c's subfolders are pruned: d comes next, c/in dropped if it was read.
  ahead.Prune(serial);
  AwaitFolder("/r/d/");
  ASSERT_TRUE(ahead.Take(r, u"d", listing, serial));
  EXPECT_EQ(Utf16ToUtf8(listing->Folder()), "/r/d/");
  EXPECT_EQ(ReadSince("/r/d/"), 1);
}

TEST_F(ReadAheadQueue, DestroyedMidWayItClosesEveryHandle) {
  for (const int wait : {0, 1, 4}) {
    SCOPED_TRACE(wait);
    {
      TReadAhead ahead(fs, criteria, kEveryAttribute, stop, true);
      ahead.SetTargetLimits(0, 0, true);
      ahead.Follow(root, nullptr, 0, {}, 1);
      AwaitRead(static_cast<std::size_t>(wait));
    }
    EXPECT_EQ(fs.AheadHandlesOpen(), 0u);
  }
}

TEST_F(ReadAheadQueue, NothingIsReadAheadOnceStopped) {
  stop = true;
  TReadAhead ahead(fs, criteria, kEveryAttribute, stop, true);
  ahead.SetTargetLimits(0, 0, true);
  ahead.Follow(root, nullptr, 0, {}, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(fs.FoldersReadAhead().empty());
}

}  // namespace
}  // namespace vindrel
