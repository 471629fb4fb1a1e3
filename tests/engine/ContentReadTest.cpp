// How much of a file the walk reads for a phrase: up to the size its look-up gave, and not a
// block more once the search is stopped.
#include <gtest/gtest.h>

#include <atomic>
#include <semaphore>
#include <thread>

#include "engine/PhraseScanners.h"
#include "engine/SearchComponent.h"
#include "tests/support/FakeFileSystem.h"
#include "tests/support/MemoryReader.h"
#include "tests/support/WalkRecorder.h"

namespace vindrel {
namespace {

using Names = std::vector<std::string>;

TEST(ContentRead, AFileIsReadUpToTheSizeItsLookUpGave) {
  auto fs = std::make_shared<test::FakeFileSystem>();
  fs->AddFile("/r/plain.txt", "a needle here");
  fs->AddFile("/r/pseudo.txt", "a needle here").size = 0;  // as procfs and sysfs report
  fs->AddFile("/r/grown.txt", "a needle here").size = 4;   // grew after it was looked up
  struct Row {
    bool details;
    TContentSearchOptions options;
    Names expected;
  };
  const Row rows[] = {
      {true, 0, {"/r/plain.txt"}},
      {false, 0, {"/r/plain.txt"}},  // looked up for its size, though no details are shown
      {true, csoNegate, {"/r/pseudo.txt", "/r/grown.txt"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "details " << row.details << " options " << +row.options);
    TFindFileW finder(nullptr, fs);
    finder.SetMatchDetails(row.details);
    finder.Criteria().Files().SetLocation(u"/r");
    finder.Criteria().Content().SetPhrase(u"needle");
    finder.Criteria().Content().SetOptions(row.options);
    test::WalkRecorder recorder;
    recorder.Attach(finder);
    test::RunSearch(finder, false);
    EXPECT_EQ(recorder.matches, row.expected);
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

  std::unique_ptr<platform::FileReader> OpenForReading(std::u16string_view path) override {
    auto inner = FakeFileSystem::OpenForReading(path);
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

}  // namespace
}  // namespace vindrel
