// The walk's helper: every entry judged once, by the walk or by the helper, the walk seeing
// the same metadata and verdict either way, and the folder handed back whole.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/ReadAhead.h"
#include "platform/Unicode.h"
#include "platform/posix/PosixFileSystem.h"
#include "tests/support/TempTree.h"

namespace vindrel {
namespace {

using namespace platform;
using test::TempTree;

// The real file system, counting who looked each entry up. The walk's own look-ups are made
// slow, so that the helper has time to take its share whatever the machine's load.
class CountingFileSystem : public FileSystem, public ReadAheadHooks {
 public:
  void BeginSearch() override { real.BeginSearch(); }
  bool ReadFolder(std::u16string_view folder, FolderListing& listing) override {
    return real.ReadFolder(folder, listing);
  }
  std::unique_ptr<FileReader> OpenContent(std::u16string_view path, int& error) override {
    return real.OpenContent(path, error);
  }
  ReadAheadHooks* ReadAhead() override { return this; }
  bool Describe(FolderListing& listing, std::size_t index) override {
    const bool walk = std::this_thread::get_id() == walkThread;
    {
      std::lock_guard lock(mutex);
      ++(walk ? byWalk : byHelper)[std::string(listing.RawName(index))];
    }
    if (walk) std::this_thread::sleep_for(std::chrono::microseconds(200));
    return real.Describe(listing, index);
  }
  std::size_t HelperCount() {
    std::lock_guard lock(mutex);
    std::size_t n = 0;
    for (const auto& [name, count] : byHelper) n += count;
    return n;
  }

  PosixFileSystem real;
  std::thread::id walkThread = std::this_thread::get_id();
  std::mutex mutex;
  std::map<std::string, int> byWalk, byHelper;
};

// files f000.txt .. f199.txt holding as many bytes as their number, and as many .log files.
void Fill(TempTree& tree) {
  for (int i = 0; i < 200; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "f%03d", i);
    tree.File(std::string(name) + ".txt", std::string(static_cast<std::size_t>(i), 'x'));
    tree.File(std::string(name) + ".log", "");
  }
}

// The walk's side: each entry the masks name, claimed, then judged here or taken from the
// helper; the names it accepted with their sizes.
std::map<std::string, std::int64_t> Walk(FileSystem& fs, FolderListing& listing, TReadAhead& ahead,
                                         const TMaskSet& masks, const TSearchCriteria& criteria,
                                         std::u16string_view path, int& judgedHere) {
  std::map<std::string, std::int64_t> accepted;
  for (const EnumerationMask& mask : masks.Masks()) {
    FileEnumeration enumeration(fs, listing, mask);
    std::size_t index = 0;
    FindData data;
    while (enumeration.NextIndex(index)) {
      if (enumeration.IsDotOrDotDot(index)) continue;
      bool yes = false;
      switch (ahead.Claim(index)) {
        case TReadAhead::kOpen:
          ++judgedHere;
          yes = enumeration.Read(index, data) && criteria.Matches(path, data, fs);
          ahead.Settle(index, yes, 0);
          break;
        case TReadAhead::kYes:
          yes = enumeration.Read(index, data);
          break;
        default:
          break;
      }
      if (yes) accepted[Utf16ToUtf8(data.cFileName)] = data.Size();
    }
  }
  return accepted;
}

// The filled folder, read.
class ReadAhead : public ::testing::Test {
 protected:
  void SetUp() override {
    Fill(tree);
    fs.BeginSearch();
    path = Utf8ToUtf16(tree.Root());
    ASSERT_TRUE(fs.ReadFolder(path, listing));
  }
  TempTree tree;
  CountingFileSystem fs;
  FolderListing listing;
  std::u16string path;
};

TEST_F(ReadAhead, EveryEntryIsJudgedOnceAndTheWalkSeesItsMetadata) {
  // The .txt files that are not empty.
  TSearchCriteria criteria;
  criteria.Size().SetMin(1);
  const std::atomic<bool> stop{false};
  // The same mask twice: the second pass takes the verdicts of the first.
  const TMaskSet masks({u"*.txt", u"f*.TXT"});
  int judgedHere = 0;
  std::map<std::string, std::int64_t> sizes;
  {
    TReadAhead ahead(fs, criteria, kEveryAttribute, stop);
    ahead.Begin(listing, path, masks);
    ASSERT_TRUE(ahead.Handed());
    sizes = Walk(fs, listing, ahead, masks, criteria, path, judgedHere);
    ahead.End();
  }
  ASSERT_EQ(sizes.size(), 199u);  // f000.txt is empty
  for (const auto& [name, size] : sizes) EXPECT_EQ(size, std::stoi(name.substr(1, 3))) << name;
  // Once each, by one or the other; the helper took a share, and only of what was named.
  for (const auto& [name, size] : sizes) EXPECT_EQ(fs.byWalk[name] + fs.byHelper[name], 1) << name;
  EXPECT_GT(fs.HelperCount(), 0u);
  EXPECT_LT(judgedHere, 200);
  for (const auto& [name, count] : fs.byHelper) EXPECT_TRUE(name.ends_with(".txt")) << name;
}

TEST_F(ReadAhead, AFolderTakenBackIsNoLongerTouched) {
  TSearchCriteria every;
  const std::atomic<bool> stop{false};
  const TMaskSet masks({u"*"});
  TReadAhead ahead(fs, every, kEveryAttribute, stop);
  // Handed over and taken back at once, then handed over and taken back mid-way: after End
  // the count stays where it is, and the walk finishes what the helper left.
  ahead.Begin(listing, path, masks);
  ahead.End();
  ahead.Begin(listing, path, masks);
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ahead.End();
  const std::size_t taken = fs.HelperCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(fs.HelperCount(), taken);
  FileEnumeration all(fs, listing, u"*");
  FindData data;
  int seen = 0;
  while (all.Next(data)) ++seen;
  EXPECT_EQ(seen, 402);  // with "." and ".."
  std::lock_guard lock(fs.mutex);
  for (const auto& [name, count] : fs.byHelper) EXPECT_EQ(count + fs.byWalk[name], 1) << name;
}

TEST(ReadAheadSwitch, IsSwitchedOffByTheEnvironment) {
  PosixFileSystem posix;
  const char* old = std::getenv("VINDREL_READAHEAD");
  const std::string saved = old != nullptr ? old : "";
  ::setenv("VINDREL_READAHEAD", "0", 1);
  EXPECT_FALSE(TReadAhead::Worthwhile(posix));
  ::setenv("VINDREL_READAHEAD", "1", 1);
  EXPECT_EQ(TReadAhead::Worthwhile(posix), std::thread::hardware_concurrency() > 1);
  if (old != nullptr)
    ::setenv("VINDREL_READAHEAD", saved.c_str(), 1);
  else
    ::unsetenv("VINDREL_READAHEAD");
}

}  // namespace
}  // namespace vindrel
