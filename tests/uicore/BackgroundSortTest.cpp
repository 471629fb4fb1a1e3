// The list's sort on its own thread: the same order as a sort in place, the store untouched
// until the window's thread takes the order, and never an order applied to rows that changed.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/FindData.h"
#include "ui/BackgroundSort.h"
#include "ui/ResultStore.h"

using namespace vindrel;
using namespace vindrel::ui;

namespace {

constexpr std::uint32_t kFile = platform::FILE_ATTRIBUTE_NORMAL;
constexpr std::uint32_t kFolder = platform::FILE_ATTRIBUTE_DIRECTORY;

// Counts the sorting thread's calls and lets the test wait for the next one.
class DoneSignal {
 public:
  void Notify() {
    const std::lock_guard lock(fMutex);
    ++fCalls;
    fChanged.notify_all();
  }
  void WaitFor(int Calls) {
    std::unique_lock lock(fMutex);
    fChanged.wait(lock, [&] { return fCalls >= Calls; });
  }
  int Calls() {
    const std::lock_guard lock(fMutex);
    return fCalls;
  }

 private:
  std::mutex fMutex;
  std::condition_variable fChanged;
  int fCalls = 0;
};

void Fill(TResultStore& Store, int Rows, int Seed = 1) {
  unsigned x = static_cast<unsigned>(Seed);
  for (int i = 0; i < Rows; ++i) {
    x = x * 1103515245u + 12345u;
    const std::string name = std::to_string(x % 9973) + ".txt";
    const std::string folder = "/f" + std::to_string((x >> 8) % 37) + "/";
    Store.Append(std::u16string(folder.begin(), folder.end()),
                 std::u16string(name.begin(), name.end()), x % 11 == 0 ? kFolder : kFile,
                 static_cast<std::int64_t>(x % 5000), 44000.0 + (x % 977) / 7.0);
  }
}

std::vector<std::u16string> Paths(const TResultStore& S) {
  std::vector<std::u16string> out;
  for (int r = 0; r < S.Count(); ++r) out.push_back(S.FullPath(r) + u"|" + S.Location(r));
  return out;
}

TEST(BackgroundSortTest, GivesTheOrderOfASortInPlace) {
  for (int column = 0; column < ColumnCount; ++column) {
    for (const bool descending : {false, true}) {
      SCOPED_TRACE(std::to_string(column) + (descending ? " desc" : ""));
      TResultStore expected, store;
      Fill(expected, 3000);
      Fill(store, 3000);
      const std::vector<std::uint32_t> expectedMoves = expected.SortBy(column, descending);

      DoneSignal done;
      TBackgroundSort sort([&] { done.Notify(); }, 0);
      const std::vector<std::u16string> before = Paths(store);
      sort.Start(store, column, descending);
      EXPECT_TRUE(sort.Running());
      // Until the window's thread takes the order, the list keeps the one it shows.
      EXPECT_EQ(Paths(store), before);
      done.WaitFor(1);
      EXPECT_TRUE(sort.Ready());
      EXPECT_EQ(Paths(store), before);
      const auto moved = sort.Finish(store);
      ASSERT_TRUE(moved);
      EXPECT_EQ(*moved, expectedMoves);
      EXPECT_EQ(Paths(store), Paths(expected));
      EXPECT_FALSE(sort.Running());
      EXPECT_FALSE(sort.Ready());
      EXPECT_FALSE(sort.Finish(store));  // taken once
    }
  }
}

TEST(BackgroundSortTest, OnlyALongListIsSortedInTheBackground) {
  TResultStore store;
  const TBackgroundSort sort([] {}, 100);
  Fill(store, 99);
  EXPECT_FALSE(sort.Background(store));
  Fill(store, 1);
  EXPECT_TRUE(sort.Background(store));
}

TEST(BackgroundSortTest, AnOrderIsNeverAppliedToRowsThatChanged) {
  // What may happen to the rows while they are sorted: a new search clears them and brings
  // others (as many, the same ones, or one more), or rows keep arriving.
  const struct Case {
    const char* what;
    void (*change)(TResultStore&);
  } cases[] = {
      {"cleared", [](TResultStore& S) { S.Clear(); }},
      {"new search, same rows",
       [](TResultStore& S) {
         S.Clear();
         Fill(S, 2000);
       }},
      {"a row more", [](TResultStore& S) { S.Append(u"/z/", u"late.txt", kFile, 1, 1); }},
      {"sorted meanwhile", [](TResultStore& S) { S.SortBy(ColSize, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TResultStore store;
    Fill(store, 2000);
    DoneSignal done;
    TBackgroundSort sort([&] { done.Notify(); }, 0);
    sort.Start(store, ColName, false);
    c.change(store);
    const std::vector<std::u16string> changed = Paths(store);
    done.WaitFor(1);
    EXPECT_FALSE(sort.Finish(store));
    EXPECT_EQ(Paths(store), changed);
    EXPECT_FALSE(sort.Running());
  }
}

TEST(BackgroundSortTest, ANewSortOrACancelDropsTheOneInHand) {
  TResultStore store, expected;
  Fill(store, 2000);
  Fill(expected, 2000);
  expected.SortBy(ColModified, true);
  DoneSignal done;
  TBackgroundSort sort([&] { done.Notify(); }, 0);
  sort.Start(store, ColName, false);
  done.WaitFor(1);
  // The first's order, ready but not taken, is dropped for the second's.
  sort.Start(store, ColModified, true);
  done.WaitFor(2);
  EXPECT_TRUE(sort.Finish(store));
  EXPECT_EQ(Paths(store), Paths(expected));

  sort.Start(store, ColName, false);
  sort.Cancel();
  EXPECT_FALSE(sort.Running());
  EXPECT_FALSE(sort.Finish(store));
  EXPECT_EQ(Paths(store), Paths(expected));
}

TEST(BackgroundSortTest, ACancelledSortLeavesAtItsNextComparison) {
  TResultStore store;
  Fill(store, 5000);
  std::atomic<bool> cancel{true};
  EXPECT_THROW(store.Snapshot().SortOrder(ColName, false, &cancel), TSortCancelled);
  cancel = false;
  EXPECT_EQ(store.Snapshot().SortOrder(ColName, false, &cancel).size(), 5000u);
}

TEST(ResultStoreTest, ASnapshotOutlivesTheStoresClear) {
  TResultStore store;
  Fill(store, 500);
  const std::vector<std::u16string> before = Paths(store);
  const TResultStore snapshot = store.Snapshot();
  EXPECT_EQ(snapshot.Version(), store.Version());
  store.Clear();
  Fill(store, 10, 7);
  EXPECT_EQ(Paths(snapshot), before);
  const std::uint64_t version = store.Version();
  store.SortBy(ColName, false);
  EXPECT_NE(store.Version(), version);
}

}  // namespace
