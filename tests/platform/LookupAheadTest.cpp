// The look-up helper: every entry looked up once, by the walk or by the helper, the walk
// seeing the same metadata either way, and the folder handed back whole.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/LookupAhead.h"
#include "platform/Unicode.h"
#include "platform/posix/PosixFileSystem.h"
#include "tests/support/TempTree.h"

namespace vindrel::platform {
namespace {

using test::TempTree;

// The real file system, counting who looked each entry up. The walk's own look-ups are made
// slow, so that the helper has time to take its share whatever the machine's load.
class CountingFileSystem : public FileSystem {
 public:
  void BeginSearch() override { real.BeginSearch(); }
  bool ReadFolder(std::u16string_view folder, FolderListing& listing) override {
    return real.ReadFolder(folder, listing);
  }
  std::unique_ptr<FileReader> OpenForReading(std::u16string_view path) override {
    return real.OpenForReading(path);
  }
  bool SupportsLookupAhead() const override { return true; }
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

bool IsTxt(std::u16string_view name) {
  return name.ends_with(u".txt");
}

TEST(LookupAhead, EveryEntryIsLookedUpOnceAndTheWalkSeesItsMetadata) {
  TempTree tree;
  Fill(tree);
  CountingFileSystem fs;
  fs.BeginSearch();
  FolderListing listing;
  ASSERT_TRUE(fs.ReadFolder(Utf8ToUtf16(tree.Root()), listing));
  std::map<std::string, std::int64_t> sizes;
  {
    LookupAhead ahead(fs, [&fs](FolderListing& l, std::size_t i) {
      FindData data;
      if (IsTxt(l.Name(i))) ReadEntry(fs, l, i, kEveryAttribute, data);
    });
    ahead.Begin(listing);
    FileEnumeration txt(fs, listing, u"*.txt");
    FindData data;
    while (txt.Next(data)) sizes[Utf16ToUtf8(data.cFileName)] = data.Size();
    ahead.End();
  }
  ASSERT_EQ(sizes.size(), 200u);
  for (const auto& [name, size] : sizes) EXPECT_EQ(size, std::stoi(name.substr(1, 3))) << name;
  // Once each, by one or the other; the helper took a share, and only of what was wanted.
  for (const auto& [name, size] : sizes)
    EXPECT_EQ(fs.byWalk[name] + fs.byHelper[name], 1) << name;
  EXPECT_GT(fs.HelperCount(), 0u);
  for (const auto& [name, count] : fs.byHelper) EXPECT_TRUE(name.ends_with(".txt")) << name;
}

TEST(LookupAhead, AFolderTakenBackIsNoLongerTouched) {
  TempTree tree;
  Fill(tree);
  CountingFileSystem fs;
  fs.BeginSearch();
  FolderListing listing;
  ASSERT_TRUE(fs.ReadFolder(Utf8ToUtf16(tree.Root()), listing));
  LookupAhead ahead(fs, [&fs](FolderListing& l, std::size_t i) {
    FindData data;
    ReadEntry(fs, l, i, kEveryAttribute, data);
  });
  // Handed over and taken back at once, then handed over and taken back mid-way: after End
  // the count stays where it is, and the walk finishes what the helper left.
  ahead.Begin(listing);
  ahead.End();
  ahead.Begin(listing);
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

TEST(LookupAhead, IsSwitchedOffByTheEnvironment) {
  PosixFileSystem posix;
  const char* old = std::getenv("VINDREL_READAHEAD");
  const std::string saved = old != nullptr ? old : "";
  ::setenv("VINDREL_READAHEAD", "0", 1);
  EXPECT_FALSE(LookupAhead::Worthwhile(posix));
  ::setenv("VINDREL_READAHEAD", "1", 1);
  EXPECT_EQ(LookupAhead::Worthwhile(posix), std::thread::hardware_concurrency() > 1);
  if (old != nullptr)
    ::setenv("VINDREL_READAHEAD", saved.c_str(), 1);
  else
    ::unsetenv("VINDREL_READAHEAD");
}

}  // namespace
}  // namespace vindrel::platform
