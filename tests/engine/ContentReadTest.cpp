// How much of a file the walk reads for a phrase: up to the size its look-up gave, and not a
// block more once the search is stopped.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <semaphore>
#include <thread>

#include "engine/PhraseScanners.h"
#include "engine/SearchComponent.h"
#include "platform/SystemError.h"
#include "platform/Unicode.h"
#include "platform/posix/PosixFileSystem.h"
#include "tests/support/FakeFileSystem.h"
#include "tests/support/MemoryReader.h"
#include "tests/support/TempTree.h"
#include "tests/support/WalkRecorder.h"

namespace vindrel {
namespace {

using Names = std::vector<std::string>;

TEST(ContentRead, AFileIsReadUpToTheSizeItsLookUpGave) {
  auto fs = std::make_shared<test::FakeFileSystem>();
  fs->AddFile("/r/plain.txt", "a needle here");
  fs->AddFile("/r/empty.txt", "");  // truly empty: it holds no phrase
  auto& pseudo = fs->AddFile("/r/pseudo.txt", "a needle here");
  pseudo.size = 0;  // as procfs and sysfs report
  pseudo.reportsNoSize = true;
  fs->AddFile("/r/grown.txt", "a needle here").size = 4;  // grew after it was looked up
  struct Row {
    bool details;
    TContentSearchOptions options;
    Names expected;
  };
  const Row rows[] = {
      {true, 0, {"/r/plain.txt"}},
      {false, 0, {"/r/plain.txt"}},  // looked up for its size, though no details are shown
      // A pseudo file is not read, so it has no verdict either way: not listed as lacking
      // the phrase, but named as an entry that could not be read.
      {true, csoNegate, {"/r/empty.txt", "/r/grown.txt"}},
      {false, csoNegate, {"/r/empty.txt", "/r/grown.txt"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "details " << row.details << " options " << +row.options);
    TFindFileW finder(nullptr, fs);
    finder.SetMatchDetails(row.details);
    finder.Criteria().Files().SetLocation(u"/r");
    finder.Criteria().Content().SetPhrase(u"needle");
    finder.Criteria().Content().SetOptions(row.options);
    std::vector<std::pair<std::string, int>> unreadable;
    finder.SetOnEntryUnreadable([&](TFindFileW&, std::u16string_view location,
                                    std::u16string_view name, int error) {
      unreadable.emplace_back(platform::Utf16ToUtf8(location) + platform::Utf16ToUtf8(name), error);
    });
    test::WalkRecorder recorder;
    recorder.Attach(finder);
    test::RunSearch(finder, false);
    Names matches = recorder.matches;
    std::sort(matches.begin(), matches.end());
    EXPECT_EQ(matches, row.expected);
    EXPECT_EQ(
        unreadable,
        (std::vector<std::pair<std::string, int>>{{"/r/pseudo.txt", platform::kNoSizeError}}));
  }
  EXPECT_EQ(platform::SystemErrorText(platform::kNoSizeError), "reports no size");
}

// Which empty files report no size is the mount table's to tell: an empty file on a disk is
// empty, one on procfs or sysfs only says nothing.
TEST(ContentRead, OnlyAPseudoFileSystemsEmptyFilesHaveNoVerdict) {
  test::TempTree tree;
  tree.File("empty.txt", "");
  tree.File("full.txt", "needle");
  struct stat st {};
  ASSERT_EQ(::stat(tree.Root().c_str(), &st), 0);
  const std::string root = tree.Root().substr(0, tree.Root().size() - 1);
  const std::string asProc = "99 1 " + std::to_string(major(st.st_dev)) + ":" +
                             std::to_string(minor(st.st_dev)) + " / " + root +
                             " rw,nosuid - proc proc rw\n";
  for (const bool pseudo : {false, true}) {
    SCOPED_TRACE(pseudo);
    const std::string mountInfo = pseudo ? asProc : std::string();
    auto fs = std::make_shared<platform::PosixFileSystem>([=] { return mountInfo; });
    TFindFileW finder(nullptr, fs);
    finder.Criteria().Files().SetLocation(platform::Utf8ToUtf16(tree.Root()));
    finder.Criteria().Content().SetPhrase(u"needle");
    finder.Criteria().Content().SetOptions(csoNegate);
    std::vector<int> errors;
    finder.SetOnEntryUnreadable([&](TFindFileW&, std::u16string_view, std::u16string_view,
                                    int error) { errors.push_back(error); });
    test::WalkRecorder recorder(tree.Root());
    recorder.Attach(finder);
    test::RunSearch(finder, false);
    EXPECT_EQ(recorder.matches, pseudo ? Names{} : Names{"empty.txt"});
    EXPECT_EQ(errors, pseudo ? std::vector<int>{platform::kNoSizeError} : std::vector<int>{});
  }
}

TEST(ContentRead, AFileIsReadToItsSizeAndNoFurther) {
  const std::string text = std::string(3 * ScanBufferSize, 'x') + "needle";
  TStringVariants phrase;
  MakeStringVariants(u"needle", phrase);
  test::MemoryReader inner(text);
  TBoundedReader bounded(inner, TReadLimits{static_cast<std::int64_t>(3 * ScanBufferSize + 3)});
  EXPECT_FALSE(StreamContainsPhrase(bounded, phrase, 0));
  EXPECT_EQ(inner.HighWater(), 3 * ScanBufferSize + 3);
  test::MemoryReader whole(text);
  TBoundedReader unbounded(whole, TReadLimits{});
  EXPECT_TRUE(StreamContainsPhrase(unbounded, phrase, 0));
}

// Hands out one block of a file only when the test lets it, and counts the blocks read.
class GatedFileSystem : public test::FakeFileSystem {
 public:
  std::counting_semaphore<> gate{0};
  std::atomic<int> blocksRead{0};

  std::unique_ptr<platform::FileReader> OpenContent(std::u16string_view path, int& error) override {
    auto inner = FakeFileSystem::OpenContent(path, error);
    if (!inner) return inner;
    return std::make_unique<Gated>(std::move(inner), *this);
  }

 private:
  class Gated final : public platform::FileReader {
   public:
    Gated(std::unique_ptr<platform::FileReader> inner, GatedFileSystem& fs)
        : inner_(std::move(inner)), fs_(fs) {}
    std::size_t Read(void* buffer, std::size_t count) override {
      fs_.gate.acquire();
      const std::size_t n = inner_->Read(buffer, count);
      fs_.blocksRead.fetch_add(1);
      fs_.blocksRead.notify_all();
      return n;
    }
    bool Seek(std::int64_t offset) override { return inner_->Seek(offset); }

   private:
    std::unique_ptr<platform::FileReader> inner_;
    GatedFileSystem& fs_;
  };
};

TEST(ContentRead, StopIsHeardBetweenTheBlocksOfOneFile) {
  constexpr int kBlocks = 64;
  auto fs = std::make_shared<GatedFileSystem>();
  // No phrase in it: the scan would read every block. Negated, the file would match.
  fs->AddFile("/r/long.txt", std::string(kBlocks * ScanBufferSize, 'x'));
  TFindFileW finder(nullptr, fs);
  finder.Criteria().Files().SetLocation(u"/r");
  finder.Criteria().Content().SetPhrase(u"needle");
  finder.Criteria().Content().SetOptions(csoNegate);
  test::WalkRecorder recorder;
  recorder.Attach(finder);
  std::thread stopper([&] {
    fs->gate.release();  // the byte-order mark's read
    fs->blocksRead.wait(0);
    fs->gate.release();  // the first block
    fs->blocksRead.wait(1);
    finder.Abort();
    // Enough for every block, so that a scan that never hears the stop still ends.
    fs->gate.release(kBlocks * 4);
  });
  test::RunSearch(finder, true);
  stopper.join();
  // The block asked for as the stop came may still be read; none after it.
  EXPECT_LE(fs->blocksRead.load(), 3);
  EXPECT_TRUE(recorder.matches.empty());
  EXPECT_TRUE(finder.Aborted());
}

// An unthreaded search pulses its caller before every block, on the caller's own thread, so
// that a window searching on its own thread hears Stop during a long file; the helper thread
// then reads no content (it could not pulse the window). A threaded search never pulses.
TEST(ContentRead, AnUnthreadedSearchPulsesItsCallerBetweenBlocks) {
  constexpr int kBlocks = 8;
  constexpr int kFiles = 12;  // enough for the helper to take part where it runs
  struct Row {
    bool threaded;
    int abortAtPulse;  // 0: never
  };
  for (const Row row : {Row{false, 0}, Row{false, 3}, Row{true, 0}}) {
    SCOPED_TRACE(testing::Message()
                 << "threaded " << row.threaded << " abort at pulse " << row.abortAtPulse);
    auto fs = std::make_shared<test::FakeFileSystem>();
    fs->lookupAhead = true;
    for (int i = 0; i < kFiles; ++i)
      fs->AddFile("/r/f" + std::to_string(i) + ".txt", std::string(kBlocks * ScanBufferSize, 'x'));
    TFindFileW finder(nullptr, fs);
    finder.Criteria().Files().SetLocation(u"/r");
    finder.Criteria().Content().SetPhrase(u"needle");
    finder.Criteria().Content().SetOptions(csoNegate);  // every file matches once read through
    const std::thread::id walker = std::this_thread::get_id();
    int pulses = 0;
    bool elsewhere = false;
    finder.SetOnReading([&](TFindFileW& f) {
      elsewhere |= std::this_thread::get_id() != walker;
      // The walk lingers in its first file: a helper that reads content has begun by then.
      if (pulses == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (++pulses == row.abortAtPulse) f.Abort();
    });
    test::WalkRecorder recorder;
    recorder.Attach(finder);
    test::RunSearch(finder, row.threaded);
    EXPECT_FALSE(elsewhere);
    if (row.threaded) {
      EXPECT_EQ(pulses, 0);
      EXPECT_EQ(recorder.matches.size(), std::size_t{kFiles});
    } else if (row.abortAtPulse == 0) {
      // Every block of every file, plus the byte-order mark's read and the end's.
      EXPECT_GE(pulses, kFiles * kBlocks);
      EXPECT_EQ(recorder.matches.size(), std::size_t{kFiles});
    } else {
      EXPECT_EQ(pulses, row.abortAtPulse);  // no block is read once Stop was pressed
      EXPECT_TRUE(recorder.matches.empty());
    }
  }
}

}  // namespace
}  // namespace vindrel
