// A search's events on their way to the window: batched and woken for when threaded, stored
// and paced by the clock when not.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

#include "engine/ResultTexts.h"
#include "ui/SearchFeed.h"

using namespace vindrel;
using namespace vindrel::ui;

namespace {

struct FeedFixture : ::testing::Test {
  TResultStore store;
  TSearchStatus status;
  TPendingResults pending;
  std::uint32_t clock = 1000;
  int wakes = 0, shows = 0, refreshes = 0, looks = 0;
  int rowsAtLastRefresh = -1;
  TSearchFeed feed{store,
                   status,
                   pending,
                   {[this] { ++wakes; }, [this] { ++shows; },
                    [this] {
                      ++refreshes;
                      rowsAtLastRefresh = store.Count();
                    },
                    [this] { ++looks; }},
                   {25, 5},
                   [this] { return clock; }};
};

TEST_F(FeedFixture, ThreadedEventsWaitForTheWindowAndWakeItOncePerBatch) {
  feed.Begin(true);
  feed.FolderEntered(u"/a/");
  feed.FileMatched(u"/a/", u"x", 0, 7, 0);
  feed.FolderUnreadable(u"/a/sub/", 2, 13);
  EXPECT_EQ(wakes, 1);
  // Nothing reaches the window's side before it drains.
  EXPECT_EQ(store.Count(), 0);
  EXPECT_EQ(status.Folders(), 0);
  EXPECT_EQ(shows + refreshes + looks, 0);

  ASSERT_TRUE(feed.Drain());
  EXPECT_EQ(store.Count(), 1);
  EXPECT_EQ(store.Name(0), u"x");
  EXPECT_EQ(store.Size(0), 7);
  EXPECT_EQ(status.Folders(), 1);
  EXPECT_EQ(status.CurrentFolder(), u"/a/");
  EXPECT_EQ(status.Unreadable(), 1);
  EXPECT_FALSE(feed.Drain());

  feed.FileMatched(u"/b/", u"y", 0, 1, 0);
  EXPECT_EQ(wakes, 2);
}

TEST_F(FeedFixture, AUnreadableLocationTheUserGaveCarriesItsReason) {
  const TRowTexts texts;
  for (const bool threaded : {true, false}) {
    SCOPED_TRACE(threaded);
    status.Begin();
    feed.Begin(threaded);
    feed.FolderUnreadable(u"/nope/", 1, 2);        // named: the reason is given
    feed.FolderUnreadable(u"/tree/deep/", 3, 13);  // inside the walk: only counted
    feed.Drain();
    EXPECT_EQ(status.Unreadable(), 2);
    const std::u16string finish = status.FinishText(texts, 0, 1, false);
    EXPECT_NE(finish.find(u"2 folder(s) could not be read (/nope: " + UnreadableReason(2)),
              std::u16string::npos);
    EXPECT_EQ(finish.find(u"deep"), std::u16string::npos);
    // Both are in the list the user can ask for, each with its reason.
    EXPECT_EQ(status.UnreadableList(), u"2 folder(s) could not be read:\n/nope: " +
                                           UnreadableReason(2) + u"\n/tree/deep: " +
                                           UnreadableReason(13));
  }
}

TEST_F(FeedFixture, EntriesThatCouldNotBeReadAreCountedInTheSummary) {
  const TRowTexts texts;
  for (const bool threaded : {true, false}) {
    SCOPED_TRACE(threaded);
    status.Begin();
    feed.Begin(threaded);
    wakes = 0;
    feed.EntryUnreadable();
    feed.EntryUnreadable();
    EXPECT_EQ(wakes, threaded ? 1 : 0);  // the first of a batch wakes the window
    feed.Drain();
    EXPECT_EQ(status.UnreadableEntries(), 2);
    EXPECT_FALSE(feed.Drain());  // a drained count is not counted again
    EXPECT_EQ(status.UnreadableEntries(), 2);
    EXPECT_EQ(
        status.FinishText(texts, 0, 1, false),
        u"0 folder(s) searched and 0 file(s) found - 0.001 second(s)" + UnreadableEntriesText(2));
  }
}

TEST_F(FeedFixture, UnthreadedEventsGoStraightInAndTheWindowLooksAtTheFirst) {
  feed.Begin(false);
  feed.FolderEntered(u"/a/");
  EXPECT_EQ(status.Folders(), 1);
  EXPECT_EQ(shows, 1);  // every folder shows in the status bar
  EXPECT_EQ(looks, 1);
  feed.FileMatched(u"/a/", u"x", 0, 1, 0);
  EXPECT_EQ(store.Count(), 1);
  EXPECT_EQ(looks, 1);  // within the pace: no look
  EXPECT_EQ(wakes, 0);
  EXPECT_FALSE(feed.Drain());
  EXPECT_EQ(store.Count(), 1);
}

TEST_F(FeedFixture, UnthreadedLooksAndRefreshesArePacedByTheClock) {
  feed.Begin(false);
  // One match every millisecond for 100 ms.
  for (int i = 0; i < 100; ++i) {
    feed.FileMatched(u"/a/", u"n" + std::u16string(1, char16_t(u'a' + i % 26)), 0, i, 0);
    ++clock;
  }
  EXPECT_EQ(store.Count(), 100);
  // The first, then one every 5 ms.
  EXPECT_EQ(looks, 20);
  // One every 25 ms from the start, each followed by the running text.
  EXPECT_EQ(refreshes, 3);
  EXPECT_EQ(shows, refreshes);
  EXPECT_EQ(rowsAtLastRefresh, 76);
}

TEST_F(FeedFixture, ReadingAFileLooksAtTheWindowAtThePaceOfMatchesUnthreadedOnly) {
  feed.Begin(true);
  feed.Reading();
  EXPECT_EQ(looks + wakes, 0);  // the worker never touches the window
  feed.Begin(false);
  for (int i = 0; i < 10; ++i) {
    feed.Reading();
    ++clock;
  }
  EXPECT_EQ(looks, 2);  // the first, then 5 ms later
}

TEST_F(FeedFixture, PacingHoldsAcrossTheClockWrapping) {
  clock = 0xFFFFFFF0u;
  feed.Begin(false);
  feed.FolderEntered(u"/a/");
  EXPECT_EQ(looks, 1);
  clock += 20;  // wrapped past zero, 20 ms later
  feed.FileMatched(u"/a/", u"x", 0, 1, 0);
  EXPECT_EQ(looks, 2);
  EXPECT_EQ(refreshes, 0);
  clock += 5;
  feed.FileMatched(u"/a/", u"y", 0, 1, 0);
  EXPECT_EQ(refreshes, 1);
}

TEST_F(FeedFixture, ANewSearchLooksAtItsFirstEventAgain) {
  feed.Begin(false);
  feed.FolderEntered(u"/a/");
  feed.Begin(false);
  feed.FolderEntered(u"/b/");
  EXPECT_EQ(looks, 2);
}

TEST_F(FeedFixture, AWorkerAndTheWindowLoseNothing) {
  feed.Begin(true);
  constexpr int kMatches = 50000;
  std::thread worker([&] {
    for (int i = 0; i < kMatches; ++i) {
      if (i % 50 == 0) feed.FolderEntered(u"/f/");
      feed.FileMatched(u"/f/", u"n", 0, i, 0);
    }
  });
  while (store.Count() < kMatches) feed.Drain();
  worker.join();
  feed.Drain();
  ASSERT_EQ(store.Count(), kMatches);
  for (int i = 0; i < kMatches; ++i) ASSERT_EQ(store.Size(i), i);
  EXPECT_EQ(status.Folders(), kMatches / 50);
}

}  // namespace
