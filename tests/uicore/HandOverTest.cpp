// The hand-over of a threaded search: batches taken whole and in order, and a worker held
// until the window lets it go or goes away.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/FindData.h"
#include "ui/PendingResults.h"
#include "ui/WorkerHold.h"

using namespace vindrel;
using namespace vindrel::ui;

namespace {

TEST(PendingResultsTest, FirstReportAsksForTheWindow) {
  TPendingResults pending;
  EXPECT_TRUE(pending.AddFolder(u"/a/"));
  EXPECT_FALSE(pending.AddMatch(u"/a/", u"x", 0, 1, 2));
  EXPECT_FALSE(pending.AddMatch(u"/a/", u"y", 0, 3, 4));
  EXPECT_FALSE(pending.AddFolder(u"/b/"));
  TResultBatch batch;
  pending.Take(batch);
  EXPECT_EQ(batch.folders, 2);
  EXPECT_EQ(batch.lastFolder, u"/b/");
  ASSERT_EQ(batch.matches.size(), 2u);
  EXPECT_EQ(batch.Location(batch.matches[1]), u"/a/");
  EXPECT_EQ(batch.Name(batch.matches[1]), u"y");
  EXPECT_EQ(batch.matches[1].size, 3);
  // One location text for the run of matches in one folder.
  EXPECT_EQ(batch.matches[0].locationOffset, batch.matches[1].locationOffset);
  // Taken: the next report asks again, a folder that could not be read too.
  batch.Clear();
  EXPECT_TRUE(pending.AddUnreadable(u"/nope/", true, u"gone"));
  EXPECT_FALSE(pending.AddMatch(u"/c/", u"z", 0, 0, 0));
  pending.Take(batch);
  ASSERT_EQ(batch.unreadable.size(), 1u);
  EXPECT_EQ(batch.unreadable[0].folder, u"/nope/");
  EXPECT_TRUE(batch.unreadable[0].named);
  EXPECT_EQ(batch.unreadable[0].reason, u"gone");
  batch.Clear();
  EXPECT_TRUE(batch.Empty());
}

TEST(PendingResultsTest, EveryMatchArrivesOnceInOrderAcrossThreads) {
  TPendingResults pending;
  constexpr int kMatches = 200000;
  std::thread worker([&] {
    for (int i = 0; i < kMatches; ++i) {
      if (i % 100 == 0) pending.AddFolder(u"/f/" + std::u16string(1, char16_t(u'a' + i % 26)));
      pending.AddMatch(u"/f/", u"n", platform::FILE_ATTRIBUTE_NORMAL, i, 0);
    }
  });
  std::int64_t next = 0;
  int folders = 0;
  TResultBatch batch;
  const auto drain = [&] {
    pending.Take(batch);
    folders += batch.folders;
    for (const TResultBatch::Match& m : batch.matches) ASSERT_EQ(m.size, next++);
    batch.Clear();
  };
  while (next < kMatches / 2) drain();
  worker.join();
  drain();
  EXPECT_EQ(next, kMatches);
  EXPECT_EQ(folders, kMatches / 100);
}

TEST(WorkerHoldTest, WaitsForReleaseAndNeverAfterClose) {
  TWorkerHold hold;
  std::atomic<bool> asked = false, done = false;
  std::thread worker([&] {
    hold.Hold([&] { asked = true; });
    done = true;
  });
  while (!asked) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(done);  // still held
  hold.Release();
  worker.join();
  EXPECT_TRUE(done);

  // After Close a worker is not held, and one already held is let go.
  std::atomic<bool> askedAgain = false;
  std::thread held([&] { hold.Hold([&] { askedAgain = true; }); });
  while (!askedAgain) std::this_thread::yield();
  hold.Close();
  held.join();
  bool askedAfterClose = false;
  hold.Hold([&] { askedAfterClose = true; });
  EXPECT_FALSE(askedAfterClose);
}

}  // namespace
