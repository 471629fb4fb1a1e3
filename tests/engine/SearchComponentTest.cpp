// The search component's events, in order, in both modes, on an in-memory tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/SearchComponent.h"
#include "platform/Unicode.h"
#include "tests/support/FakeFileSystem.h"
#include "tests/support/WalkRecorder.h"

namespace vindrel {
namespace {

using namespace platform;
using Log = std::vector<std::string>;
using test::FakeFileSystem;

// /r/ holds a.txt, b.log, sub1/ (c.txt, deep/d.txt), .hid/ (e.txt, hidden) and sub2/f.txt.
std::shared_ptr<test::FakeFileSystem> Tree() {
  // The expected logs follow the order of these calls, which is why .hid comes between sub1 and
  // sub2 there. The folders deep and sub2 get no call of their own; they exist through the files
  // added below them.
  auto fs = std::make_shared<test::FakeFileSystem>();
  fs->AddFile("/r/a.txt", "alpha");
  fs->AddFile("/r/b.log", "beta");
  fs->AddFolder("/r/sub1/");
  fs->AddFile("/r/sub1/c.txt", "gamma");
  fs->AddFile("/r/sub1/deep/d.txt", "delta");
  fs->AddFolder("/r/.hid/").attributes |= FILE_ATTRIBUTE_HIDDEN;
  fs->AddFile("/r/.hid/e.txt", "eps");
  fs->AddFile("/r/sub2/f.txt", "phi");
  return fs;
}

// Every event as one line of text, with full paths.
using Recorder = test::WalkRecorder;
using test::RunSearch;

// The state is part of the event's text, so each log also checks what a handler sees: busy is
// already 1 at the begin event and already 0 at the finish event, while the aborted flag can still
// be read there.
const char* kBegin = "begin busy=1 active=1";
const char* kFinish = "finish aborted=0 busy=0 active=0";
const char* kAbortedFinish = "finish aborted=1 busy=0 active=0";

// A row changes the criteria, the recorder's handlers or both, and expected is the whole log, so
// an extra event fails the row just as a missing one does.
struct Row {
  const char* name;
  std::function<void(TSearchCriteria&, Recorder&)> setup;
  Log expected;
};

// The parameter says whether the search runs threaded; the same table of logs must hold for both.
class EventOrder : public ::testing::TestWithParam<bool> {};

TEST_P(EventOrder, Table) {
  // A folder's event comes before its matches, and its matches come before its subfolders. In the
  // locations "2>/r" sets the maximum level to 2, "2->/r" the minimum level to 2, and "</r" keeps
  // the walk out of subfolders. Folders above the minimum level still get their event, since the
  // walk must pass through them; just their matches are left out.
  const Row rows[] = {
      {"plain walk",
       [](TSearchCriteria&, Recorder&) {},
       {kBegin, "folder /r/ 1", "match /r/a.txt", "folder /r/sub1/ 2", "match /r/sub1/c.txt",
        "folder /r/sub1/deep/ 3", "match /r/sub1/deep/d.txt", "folder /r/sub2/ 2",
        "match /r/sub2/f.txt", kFinish}},
      {"max level 2",
       [](TSearchCriteria& c, Recorder&) { c.Files().SetLocation(u"2>/r"); },
       {kBegin, "folder /r/ 1", "match /r/a.txt", "folder /r/sub1/ 2", "match /r/sub1/c.txt",
        "folder /r/sub2/ 2", "match /r/sub2/f.txt", kFinish}},
      {"max level 1",
       [](TSearchCriteria& c, Recorder&) { c.Files().SetMaxLevel(1); },
       {kBegin, "folder /r/ 1", "match /r/a.txt", kFinish}},
      {"min level 2",
       [](TSearchCriteria& c, Recorder&) { c.Files().SetLocation(u"2->/r"); },
       {kBegin, "folder /r/ 1", "folder /r/sub1/ 2", "match /r/sub1/c.txt",
        "folder /r/sub1/deep/ 3", "match /r/sub1/deep/d.txt", "folder /r/sub2/ 2",
        "match /r/sub2/f.txt", kFinish}},
      {"no subfolders",
       [](TSearchCriteria& c, Recorder&) { c.Files().SetLocation(u"</r"); },
       {kBegin, "folder /r/ 1", "match /r/a.txt", kFinish}},
      {"just this",
       [](TSearchCriteria&, Recorder& r) {
         // The answer drops the folder's own files but not the descent: c.txt is missing from the
         // log while deep/d.txt is still found.
         r.onFolder = [](TFindFileW&, const std::string& f, TFolderIgnore& a) {
           if (f == "/r/sub1/") a = fiJustThis;
         };
       },
       {kBegin, "folder /r/ 1", "match /r/a.txt", "folder /r/sub1/ 2", "folder /r/sub1/deep/ 3",
        "match /r/sub1/deep/d.txt", "folder /r/sub2/ 2", "match /r/sub2/f.txt", kFinish}},
      {"just subfolders",
       [](TSearchCriteria&, Recorder& r) {
         // The opposite answer: c.txt is matched, and deep gets no event because the walk does not
         // go down from here.
         r.onFolder = [](TFindFileW&, const std::string& f, TFolderIgnore& a) {
           if (f == "/r/sub1/") a = fiJustSubfolders;
         };
       },
       {kBegin, "folder /r/ 1", "match /r/a.txt", "folder /r/sub1/ 2", "match /r/sub1/c.txt",
        "folder /r/sub2/ 2", "match /r/sub2/f.txt", kFinish}},
      {"this and subfolders",
       [](TSearchCriteria&, Recorder& r) {
         // What remains of sub1 is the event that asked the question; the walk goes on with its
         // neighbour sub2.
         r.onFolder = [](TFindFileW&, const std::string& f, TFolderIgnore& a) {
           if (f == "/r/sub1/") a = fiThisAndSubfolders;
         };
       },
       {kBegin, "folder /r/ 1", "match /r/a.txt", "folder /r/sub1/ 2", "folder /r/sub2/ 2",
        "match /r/sub2/f.txt", kFinish}},
      {"abort from a match",
       [](TSearchCriteria&, Recorder& r) {
         // The match that aborts is still logged, but nothing after it apart from the finish
         // event: neither deep nor sub2 is entered.
         r.onMatch = [](TFindFileW& f, const std::string& path) {
           if (path == "/r/sub1/c.txt") f.Abort();
         };
       },
       {kBegin, "folder /r/ 1", "match /r/a.txt", "folder /r/sub1/ 2", "match /r/sub1/c.txt",
        kAbortedFinish}},
      {"hidden ignored",
       [](TSearchCriteria& c, Recorder&) { c.Attributes().SetHidden(fsIgnore); },
       {kBegin, "folder /r/ 1", "match /r/a.txt", "folder /r/sub1/ 2", "match /r/sub1/c.txt",
        "folder /r/sub1/deep/ 3", "match /r/sub1/deep/d.txt", "folder /r/.hid/ 2",
        "match /r/.hid/e.txt", "folder /r/sub2/ 2", "match /r/sub2/f.txt", kFinish}},
      {"folders reported by a mask",
       [](TSearchCriteria& c, Recorder&) {
         // With the directory attribute ignored, folders can be matches like files. Level 1 keeps
         // the walk out of them, so they appear as matches without a folder event, and their paths
         // have no trailing slash.
         c.Files().SetFileName(u"sub*");
         c.Files().SetMaxLevel(1);
         c.Attributes().SetDirectory(fsIgnore);
       },
       {kBegin, "folder /r/ 1", "match /r/sub1", "match /r/sub2", kFinish}},
      {"two masks report an entry twice",
       [](TSearchCriteria& c, Recorder&) {
         // Masks are gone through one after the other with no check for duplicates: a.txt fits
         // both and is reported twice, in the same folder visit.
         c.Files().SetFileName(u"*.txt;a*");
         c.Files().SetMaxLevel(1);
       },
       {kBegin, "folder /r/ 1", "match /r/a.txt", "match /r/a.txt", kFinish}},
      {"filters drop entries, never folders",
       [](TSearchCriteria& c, Recorder&) { c.Files().SetFilters({u"*/sub1/*"}); },
       {kBegin, "folder /r/ 1", "match /r/a.txt", "folder /r/sub1/ 2", "folder /r/sub1/deep/ 3",
        "folder /r/sub2/ 2", "match /r/sub2/f.txt", kFinish}},
      {"empty target list",
       [](TSearchCriteria& c, Recorder&) { c.Files().SetLocation(u""); },
       {kBegin, kFinish}},
      {"missing target folder",
       [](TSearchCriteria& c, Recorder&) { c.Files().SetLocation(u"/missing;/r/sub2"); },
       {kBegin, "folder /missing/ 1", "folder /r/sub2/ 1", "match /r/sub2/f.txt", kFinish}},
      {"execute while busy does nothing",
       [](TSearchCriteria& c, Recorder& r) {
         c.Files().SetMaxLevel(1);
         // The handler runs while the component is busy, so the inner call must return without a
         // second begin event or a nested walk.
         r.onBegin = [](TFindFileW& f) { f.Execute(); };
       },
       {kBegin, "folder /r/ 1", "match /r/a.txt", kFinish}},
  };
  const bool threaded = GetParam();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets its own finder and tree, so criteria and handlers cannot leak from one row
    // into the next.
    TFindFileW finder(nullptr, Tree());
    finder.Criteria().Files().SetFileName(u"*.txt");
    finder.Criteria().Files().SetLocation(u"/r");
    Recorder recorder;
    // The row's setup runs after the common mask and location, so that it can replace either of
    // them.
    row.setup(finder.Criteria(), recorder);
    recorder.Attach(finder);
    RunSearch(finder, threaded);
    EXPECT_EQ(recorder.log, row.expected);
    // The level must be back at 0 however the walk ended, also after an abort two levels down.
    EXPECT_EQ(finder.CurrentLevel(), 0);
    EXPECT_FALSE(finder.Busy());
  }
}

INSTANTIATE_TEST_SUITE_P(BothModes, EventOrder, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Threaded" : "Unthreaded"; });

// The events of a search of /r/sub1 in which the folder `failing` cannot be read.
Log EventsWhenAFolderFails(const std::string& failing) {
  auto fs = Tree();
  // The folder stays listed in its parent; it is the reading of it that fails.
  fs->FailFolder(failing);
  TFindFileW finder(nullptr, fs);
  finder.Criteria().Files().SetLocation(u"/r/sub1");
  Recorder recorder;
  recorder.Attach(finder);
  RunSearch(finder, false);
  return recorder.log;
}

TEST(SearchComponent, UnreadableTargetFolderGivesOneFolderEvent) {
  // The folder event is sent before the folder is read, so it appears although the read fails.
  // With no handler for unreadable folders set, the search just goes on to its finish, not marked
  // as aborted.
  EXPECT_EQ(EventsWhenAFolderFails("/r/sub1/"), (Log{kBegin, "folder /r/sub1/ 1", kFinish}));
}

TEST(SearchComponent, FolderThatVanishesMidWalkContributesNothing) {
  // The level of deep is 2 here and not 3, since levels count from the target folder /r/sub1.
  EXPECT_EQ(
      EventsWhenAFolderFails("/r/sub1/deep/"),
      (Log{kBegin, "folder /r/sub1/ 1", "match /r/sub1/c.txt", "folder /r/sub1/deep/ 2", kFinish}));
}

TEST(SearchComponent, FoldersThatCannotBeReadAreReportedAfterTheirFolderEvent) {
  auto fs = Tree();
  fs->FailFolder("/r/sub1/deep/");
  fs->FailFolder("/r/sub2/");
  TFindFileW finder(nullptr, fs);
  // The second target does not exist, which covers a failure at level 1 beside the one found on
  // the way down. The level starts again at 1 for it.
  finder.Criteria().Files().SetLocation(u"/r;/r/missing");
  Recorder recorder;
  recorder.Attach(finder);
  // Nobody asked about sub2: kept out by the folder event's answer, it is no failure.
  recorder.onFolder = [](TFindFileW&, const std::string& f, TFolderIgnore& a) {
    if (f == "/r/sub2/") a = fiThisAndSubfolders;
  };
  // Writing into the recorder's own log fixes the place of the report among the other events. The
  // level is read inside the handler to show that the failed folder is still the current one: 3
  // for deep, 1 for the missing target.
  finder.SetOnFolderUnreadable([&recorder](TFindFileW& f, const std::u16string& folder, int error) {
    recorder.log.push_back("unreadable " + Utf16ToUtf8(folder) + " " +
                           std::to_string(f.CurrentLevel()) + " error " + std::to_string(error));
  });
  RunSearch(finder, false);
  EXPECT_EQ(recorder.log,
            (Log{kBegin, "folder /r/ 1", "match /r/a.txt", "match /r/b.log", "folder /r/sub1/ 2",
                 "match /r/sub1/c.txt", "folder /r/sub1/deep/ 3",
                 "unreadable /r/sub1/deep/ 3 error 13", "folder /r/sub2/ 2", "folder /r/missing/ 1",
                 "unreadable /r/missing/ 1 error 2", kFinish}));
}

TEST(SearchComponent, EntriesAreLookedUpOnlyWhenSomethingReadsTheirMetadata) {
  // The rows pair what the consumer and the criteria ask for with whether a look-up is expected. A
  // look-up is due as soon as one of them needs more than the name, and is saved otherwise.
  const struct {
    const char* name;
    bool details;
    std::function<void(TSearchCriteria&)> criteria;
    bool lookedUp;
    bool hiddenToo = false;  // the hidden folder's file is let in as well
  } rows[] = {
      {"details wanted", true, [](TSearchCriteria&) {}, true},
      {"names only", false, [](TSearchCriteria&) {}, false},
      {"names only, every attribute", false,
       [](TSearchCriteria& c) {
         // All fifteen attribute conditions are switched off, so nothing is left to test. This
         // also lets the walk into the hidden folder, hence the extra match.
         for (int i = 1; i <= 15; ++i) c.Attributes().SetAttributeStatus(i, fsIgnore);
       },
       false, true},
      {"names only, a size bound", false, [](TSearchCriteria& c) { c.Size().SetMax(1000); }, true},
      {"names only, a time bound", false,
       [](TSearchCriteria& c) { c.TimeStamp().SetModifiedBefore(1e6); }, true},
      {"names only, read-only tested", false,
       [](TSearchCriteria& c) { c.Attributes().SetReadonly(fsUnset); }, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto fs = Tree();
    fs->quickAttributes = true;
    TFindFileW finder(nullptr, fs);
    finder.Criteria().Files().SetLocation(u"/r");
    finder.Criteria().Files().SetFileName(u"*.txt");
    row.criteria(finder.Criteria());
    // This says whether the match handler wants the entry's details; with false the matches carry
    // their names but no size.
    finder.SetMatchDetails(row.details);
    std::vector<std::string> names;
    std::int64_t sizes = 0;
    finder.SetOnFileMatch([&](TFindFileW&, const TFileDetails& d) {
      names.push_back(Utf16ToUtf8(d.Location) + Utf16ToUtf8(d.Name));
      // Without details the sum must stay 0, even in the rows where a criterion had the entry
      // looked up. With details it is 5 + 5 + 5 + 3 = 18, from the contents alpha, gamma, delta
      // and phi.
      sizes += d.Size;
    });
    RunSearch(finder, false);
    // The same matches whether or not the entries were looked up.
    std::vector<std::string> expected = {"/r/a.txt", "/r/sub1/c.txt", "/r/sub1/deep/d.txt",
                                         "/r/sub2/f.txt"};
    // Index 3 is the place after deep/d.txt and before sub2/f.txt, where the walk meets the hidden
    // folder.
    if (row.hiddenToo) expected.insert(expected.begin() + 3, "/r/.hid/e.txt");
    EXPECT_EQ(names, expected);
    EXPECT_EQ(fs->describeCalls > 0, row.lookedUp);
    // Sizes travel with the matches only when the consumer asked for them.
    EXPECT_EQ(sizes > 0, row.details);
  }
}

// The events go into the same log as the recorder's, so their order relative to the matches can be
// compared. The log is held by reference and must outlive the search.
void RecordUnreadableEntries(TFindFileW& finder, Log& log) {
  finder.SetOnEntryUnreadable(
      [&log](TFindFileW&, std::u16string_view folder, std::u16string_view name, int error) {
        log.push_back("unreadable entry " + Utf16ToUtf8(folder) + Utf16ToUtf8(name) + " " +
                      std::to_string(error));
      });
}

// An entry whose look-up fails is never dropped without a word: it gets its event in its
// place among the folder's matches, whether its details, its size or only its name are asked
// for, with the helper or without. A name that needs no look-up is still reported.
TEST(SearchComponent, EntriesThatCannotBeLookedUpGetAnEventInTheirPlace) {
  // The first two rows need a look-up, for the details or for the size, and expect the same log.
  // The last needs none, so entries that would fail are plain matches.
  const struct {
    const char* name;
    bool details;
    std::int64_t maxSize;  // 0: none
    Log expected;
  } rows[] = {
      {"details",
       true,
       0,
       {kBegin, "folder /r/ 1", "match /r/a.txt", "unreadable entry /r/b.log 13", "match /r/c.txt",
        "folder /r/sub/ 2", "unreadable entry /r/sub/d.txt 1", kFinish}},
      {"size criterion, names only",
       false,
       100,
       {kBegin, "folder /r/ 1", "match /r/a.txt", "unreadable entry /r/b.log 13", "match /r/c.txt",
        "folder /r/sub/ 2", "unreadable entry /r/sub/d.txt 1", kFinish}},
      {"names only",
       false,
       0,
       {kBegin, "folder /r/ 1", "match /r/a.txt", "match /r/b.log", "match /r/c.txt",
        "folder /r/sub/ 2", "match /r/sub/d.txt", "match /r/sub/gone.txt", kFinish}},
  };
  for (const auto& row : rows) {
    for (const bool ahead : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (ahead ? ", helper" : ""));
      auto fs = std::make_shared<FakeFileSystem>();
      fs->quickAttributes = true;
      // This switches the fake's look-ups on the helper thread on or off; the expected log is the
      // same for both.
      fs->lookupAhead = ahead;
      fs->AddFile("/r/a.txt", "alpha");
      fs->AddFile("/r/b.log", "beta").lookupError = FakeFileSystem::kFailError;
      fs->AddFile("/r/c.txt", "gamma");
      // An error other than that of b.log shows that the code of the failed look-up itself reaches
      // the handler, not a fixed value.
      fs->AddFile("/r/sub/d.txt").lookupError = 1;
      // An entry that is gone when it is looked up leaves neither a match nor an event in the
      // first two rows. In the names-only row nothing looks it up, so it is still reported.
      fs->AddFile("/r/sub/gone.txt").vanishes = true;  // deleted meanwhile: nothing to tell
      TFindFileW finder(nullptr, fs);
      finder.SetMatchDetails(row.details);
      finder.Criteria().Files().SetLocation(u"/r");
      if (row.maxSize > 0) {
        // The files here are far smaller than 100 bytes, so the bound shuts none of them out; it
        // is there to make the walk need the size.
        finder.Criteria().Size().SetMax(row.maxSize);
      }
      Recorder recorder;
      recorder.Attach(finder);
      RecordUnreadableEntries(finder, recorder.log);
      RunSearch(finder, false);
      EXPECT_EQ(recorder.log, row.expected);
    }
  }
}

// A file whose content cannot be read matches neither a phrase nor its negation: it gets the
// event, with the helper or without.
TEST(SearchComponent, FilesWhoseContentCannotBeReadGetAnEvent) {
  // The two rows split the readable files between them: a.txt holds the phrase, d.txt and e.txt do
  // not. b.txt and c.txt must give the same event in both, since unread content proves neither
  // answer.
  const struct {
    const char* name;
    TContentSearchOptions options;
    Log expected;
  } rows[] = {
      {"phrase",
       0,
       {kBegin, "folder /r/ 1", "match /r/a.txt", "unreadable entry /r/b.txt 13",
        "unreadable entry /r/c.txt 5", kFinish}},
      {"negated phrase",
       csoNegate,
       {kBegin, "folder /r/ 1", "unreadable entry /r/b.txt 13", "unreadable entry /r/c.txt 5",
        "match /r/d.txt", "match /r/e.txt", kFinish}},
  };
  for (const auto& row : rows) {
    for (const bool ahead : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (ahead ? ", helper" : ""));
      auto fs = std::make_shared<FakeFileSystem>();
      fs->lookupAhead = ahead;
      fs->AddFile("/r/a.txt", "a needle");
      // The two failures are told apart by their codes: a file that cannot be opened gives 13, one
      // that fails while being read gives 5.
      fs->AddFile("/r/b.txt", "a needle").cannotOpen = true;
      fs->AddFile("/r/c.txt", "a needle").failReadAfter = 1;  // fails before the phrase
      fs->AddFile("/r/d.txt", "hay");
      fs->AddFile("/r/e.txt", "hay");
      TFindFileW finder(nullptr, fs);
      finder.Criteria().Files().SetLocation(u"/r");
      finder.Criteria().Content().SetPhrase(u"needle");
      finder.Criteria().Content().SetOptions(row.options);
      Recorder recorder;
      recorder.Attach(finder);
      RecordUnreadableEntries(finder, recorder.log);
      RunSearch(finder, false);
      EXPECT_EQ(recorder.log, row.expected);
    }
  }
}

// With look-ups and verdicts on a helper thread, the events are those of a walk without it,
// and a search aborted in the middle of a folder takes the folder back from the helper before
// letting it go.
TEST(SearchComponent, LookUpsOnAHelperChangeNoEventAndEndWithAnAbort) {
  // Returns the whole log of one search. The match counter is already 1 at its first comparison,
  // so an abortAfter of 0 lets the search run to its end.
  const auto walk = [](bool ahead, int abortAfter, std::u16string_view phrase) {
    auto fs = Tree();
    // Every third file holds the phrase; two masks name some files twice.
    // Some cannot be looked up: reported in the same place either way.
    for (int i = 0; i < 60; ++i)
      fs->AddFile("/r/sub1/many" + std::to_string(i) + (i % 2 ? ".txt" : ".log"),
                  i % 3 == 0 ? "a needle here" : "nothing")
          .lookupError = i % 7 == 5 ? FakeFileSystem::kFailError : 0;
    fs->lookupAhead = ahead;
    // Slow look-ups give the helper and the walk time to work on the same folder together, which
    // is where a wrong order would show.
    fs->describeDelay = std::chrono::microseconds(50);
    TFindFileW finder(nullptr, fs);
    finder.Criteria().Files().SetLocation(u"/r");
    // Odd numbers are .txt files and fit both masks, even ones are .log files and fit the second
    // alone. So many1.txt is named twice and many2.log once.
    finder.Criteria().Files().SetFileName(u"*.txt;many*");
    finder.Criteria().Content().SetPhrase(phrase);
    Recorder recorder;
    recorder.Attach(finder);
    RecordUnreadableEntries(finder, recorder.log);
    int matches = 0;
    // The recorder's handler is kept before it is replaced, so that the new one can log through it
    // and count as well.
    const auto record = finder.OnFileMatch();
    finder.SetOnFileMatch([&](TFindFileW& f, const TFileDetails& d) {
      // Logging comes before the abort, so the match that ends the search is the last one in the
      // log.
      record(f, d);
      if (++matches == abortAfter) f.Abort();
    });
    RunSearch(finder, false);
    return recorder.log;
  };
  for (const std::u16string_view phrase : {u"", u"needle"}) {
    SCOPED_TRACE(Utf16ToUtf8(phrase));
    // The walk without the helper is the reference that the walks with it are compared to.
    const Log whole = walk(false, 0, phrase);
    ASSERT_GT(whole.size(), 20u);
    // Makes sure that the reference holds a failed look-up at all, or comparing the logs would not
    // cover one. 5 % 7 is 5, so many5 gets the error, and being odd it is a .txt file.
    ASSERT_NE(std::ranges::find(whole, "unreadable entry /r/sub1/many5.txt 13"), whole.end());
    EXPECT_EQ(walk(true, 0, phrase), whole);
    // All three counts are reached with the phrase too. Of the 20 files that hold it, many12,
    // many33 and many54 fail their look-up; of the other 17, 9 are .txt files named by both masks,
    // which makes 26 matches.
    for (const int abortAfter : {1, 3, 15}) {
      SCOPED_TRACE(abortAfter);
      EXPECT_EQ(walk(true, abortAfter, phrase), walk(false, abortAfter, phrase));
    }
  }
}

TEST(SearchComponent, ALookUpThatThrowsOnTheHelperReachesTheCallerAsWithoutIt) {
  // Two runs that differ in the helper alone; each must throw from Execute on the calling thread,
  // whichever thread met the exception.
  const auto walk = [](bool ahead) {
    auto fs = Tree();
    for (int i = 0; i < 40; ++i) fs->AddFile("/r/sub1/many" + std::to_string(i) + ".txt", "x");
    fs->lookupAhead = ahead;
    fs->throwOnDescribe = "/r/sub1/many30.txt";  // the helper, working from the end, meets it
    fs->describeDelay = std::chrono::microseconds(100);
    TFindFileW finder(nullptr, fs);
    finder.Criteria().Files().SetLocation(u"/r");
    Recorder recorder;
    recorder.Attach(finder);
    EXPECT_THROW(finder.Execute(), std::runtime_error);
    return recorder.log;
  };
  const Log alone = walk(false);
  // The finish event is sent before the exception leaves Execute, so handlers see each begin event
  // closed.
  EXPECT_EQ(alone.back(), kFinish);
  // The helper may meet many30 long before the walk gets there. Equal logs mean that the exception
  // is held back until the walk reaches that entry, and that the matches before it are still
  // reported.
  EXPECT_EQ(walk(true), alone);
}

TEST(SearchComponent, DescentStopsOnlyAtTheStopBits) {
  // The folder bits are put on /t/x/ one at a time, and the folder event tells whether the walk
  // went in.
  const struct {
    std::uint32_t folderBits;
    bool entered;
  } rows[] = {
      {FILE_ATTRIBUTE_READONLY, true},   {FILE_ATTRIBUTE_REPARSE_POINT, true},
      {FILE_ATTRIBUTE_COMPRESSED, true}, {FILE_ATTRIBUTE_HIDDEN, false},
      {FILE_ATTRIBUTE_SYSTEM, false},    {FILE_ATTRIBUTE_ENCRYPTED, false},
  };
  for (const auto& row : rows) {
    auto fs = std::make_shared<test::FakeFileSystem>();
    fs->AddFolder("/t/x/").attributes |= row.folderBits;
    fs->AddFile("/t/x/in.txt");
    TFindFileW finder(nullptr, fs);
    auto& attributes = finder.Criteria().Attributes();
    // These conditions demand that the attribute is not set. A read-only, reparse point or
    // compressed folder is entered all the same: those conditions sort out matches, not the way
    // down. Hidden and system are not set here, as they stop the descent by default.
    for (int index : {aiReadonly, aiReparsePoint, aiCompressed, aiEncrypted})
      attributes.SetAttributeStatus(index, fsUnset);
    finder.Criteria().Files().SetLocation(u"/t");
    bool entered = false;
    // The event comes for /t/ as well, so the flag is gathered with |= and a later folder cannot
    // clear it.
    finder.SetOnFolderChange(
        [&](TFindFileW&, const std::u16string& f, TFolderIgnore&) { entered |= f == u"/t/x/"; });
    finder.Execute();
    EXPECT_EQ(entered, row.entered) << std::hex << row.folderBits;
  }
}

TEST(SearchComponent, AFolderOnTheCurrentPathIsNotEnteredAgain) {
  // /r/sub1/back names the same folder as /r, as a link or bind mount would: known from its
  // entry (a link, looked up), or only once it is opened (a bind mount, or a folder that
  // needed no look-up). Either way it is passed over without an event.
  for (const bool entryKnows : {true, false})
    for (const bool quick : {false, true}) {
      SCOPED_TRACE(testing::Message() << "entry knows " << entryKnows << ", quick " << quick);
      auto fs = Tree();
      fs->AddFolder("/r/sub1/back/");
      fs->AddFile("/r/sub1/back/c.txt");
      // The folder gets the identity of /r/, and entryKnows says whether its entry already shows
      // it or whether it comes out when the folder is opened.
      fs->SetFolderId("/r/sub1/back/", fs->FolderId("/r/"), entryKnows);
      fs->quickAttributes = quick;
      TFindFileW finder(nullptr, fs);
      finder.Criteria().Files().SetLocation(u"/r");
      // Both sub1 and back hold a c.txt, so entering back by mistake would show as a second match.
      finder.Criteria().Files().SetFileName(u"c.txt");
      Recorder recorder;
      recorder.Attach(finder);
      RunSearch(finder, false);
      EXPECT_EQ(recorder.log,
                (Log{kBegin, "folder /r/ 1", "folder /r/sub1/ 2", "match /r/sub1/c.txt",
                     "folder /r/sub1/deep/ 3", "folder /r/sub2/ 2", kFinish}));
      // Passing the folder over must not cost a read when a looked-up entry already gave its
      // identity. In the other three combinations it has to be opened once to be recognized, and
      // not more than once.
      EXPECT_EQ(std::count(fs->foldersRead.begin(), fs->foldersRead.end(), "/r/sub1/back/"),
                entryKnows && !quick ? 0 : 1);
    }
}

TEST(SearchComponent, AFolderReachedAgainByAnotherPathIsReportedButNotEntered) {
  // /r/sub2/ names the folder /r/sub1/ already walked, as a link or bind mount beside it
  // would: it is an entry of /r/ like any other, but its own entries are not walked twice.
  for (const bool entryKnows : {true, false})
    for (const bool quick : {false, true}) {
      SCOPED_TRACE(testing::Message() << "entry knows " << entryKnows << ", quick " << quick);
      auto fs = Tree();
      fs->SetFolderId("/r/sub2/", fs->FolderId("/r/sub1/"), entryKnows);
      fs->quickAttributes = quick;
      TFindFileW finder(nullptr, fs);
      finder.Criteria().Files().SetLocation(u"/r");
      // The second mask, with the directory attribute ignored below, makes the folders themselves
      // matches. So the log shows sub2 reported as an entry of /r/ while its folder event is
      // missing.
      finder.Criteria().Files().SetFileName(u"*.txt;sub*");
      finder.Criteria().Attributes().SetDirectory(fsIgnore);
      Recorder recorder;
      recorder.Attach(finder);
      RunSearch(finder, false);
      EXPECT_EQ(recorder.log, (Log{kBegin, "folder /r/ 1", "match /r/a.txt", "match /r/sub1",
                                   "match /r/sub2", "folder /r/sub1/ 2", "match /r/sub1/c.txt",
                                   "folder /r/sub1/deep/ 3", "match /r/sub1/deep/d.txt", kFinish}));
      // Each target walks on its own: the folder is entered again for a second target.
      finder.Criteria().Files().SetLocation(u"/r/sub1;/r/sub2");
      // The same finder searches again, so the folders it remembers from the first search must not
      // count in this one. f.txt turns up because the fake keeps its own entries under each path,
      // whatever the identity says.
      recorder.log.clear();
      RunSearch(finder, false);
      EXPECT_EQ(recorder.log, (Log{kBegin, "folder /r/sub1/ 1", "match /r/sub1/c.txt",
                                   "folder /r/sub1/deep/ 2", "match /r/sub1/deep/d.txt",
                                   "folder /r/sub2/ 1", "match /r/sub2/f.txt", kFinish}));
    }
}

TEST(SearchComponent, ExceptionUnthreadedReachesTheCallerAfterFinish) {
  TFindFileW finder(nullptr, Tree());
  finder.Criteria().Files().SetLocation(u"/r");
  Recorder recorder;
  // The recorder logs the match before it calls this handler, which is why c.txt is among the
  // seven lines counted below.
  recorder.onMatch = [](TFindFileW&, const std::string& path) {
    if (path == "/r/sub1/c.txt") throw std::runtime_error("handler failed");
  };
  recorder.Attach(finder);
  EXPECT_THROW(finder.Execute(), std::runtime_error);
  EXPECT_EQ(recorder.log.back(), kFinish);
  EXPECT_EQ(recorder.log.size(), 7u);  // a.txt and b.log, sub1, c.txt, then the finish
  EXPECT_EQ(finder.CurrentLevel(), 0);
  EXPECT_FALSE(finder.Busy());
  // The component searches again afterwards.
  recorder.onMatch = nullptr;
  recorder.log.clear();
  finder.Execute();
  EXPECT_EQ(recorder.log.back(), kFinish);
}

TEST(SearchComponent, ExceptionThreadedIsReportedAndTheSearchEndsNormally) {
  TFindFileW finder(nullptr, Tree());
  finder.Criteria().Files().SetLocation(u"/r");
  std::vector<std::string> reports;
  // With a thread of its own the search cannot throw to the caller of Execute, so the exception
  // arrives here as its class name and message.
  finder.SetErrorReport([&](const std::string& cls, const std::string& message) {
    reports.push_back(cls + ": " + message);
  });
  Recorder recorder;
  recorder.onMatch = [](TFindFileW&, const std::string&) { throw EConvertError("bad value"); };
  recorder.Attach(finder);
  RunSearch(finder, true);
  // One report, although every match would throw: the first exception ends the walk.
  EXPECT_EQ(reports, std::vector<std::string>{"EConvertError: bad value"});
  // The finish event has aborted=0: an exception ends the search early but does not count as an
  // abort.
  EXPECT_EQ(recorder.log, (Log{kBegin, "folder /r/ 1", "match /r/a.txt", kFinish}));
  EXPECT_FALSE(finder.Busy());
  EXPECT_EQ(finder.CurrentLevel(), 0);
}

TEST(SearchComponent, DefaultErrorReportIsOneLineOnStandardError) {
  TFindFileW finder(nullptr, Tree());
  finder.Criteria().Files().SetLocation(u"/r");
  // No error report is set here, so the default one writes the line, with the full class name
  // including std::.
  finder.SetOnFileMatch([](TFindFileW&, const TFileDetails&) { throw std::out_of_range("boom"); });
  testing::internal::CaptureStderr();
  RunSearch(finder, true);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Application Error: std::out_of_range: boom\n");
}

TEST(SearchComponent, BeginHandlerThatThrowsLeavesTheComponentIdle) {
  TFindFileW finder(nullptr, Tree());
  finder.Criteria().Files().SetLocation(u"/r");
  int finishes = 0;
  finder.SetOnSearchBegin([](TFindFileW&) { throw std::runtime_error("no"); });
  finder.SetOnSearchFinish([&](TFindFileW&) { ++finishes; });
  EXPECT_THROW(finder.Execute(), std::runtime_error);
  EXPECT_FALSE(finder.Busy());
  // The finish event is sent even though the begin handler failed, so a consumer that cleans up
  // there can rely on it.
  EXPECT_EQ(finishes, 1);
}

TEST(SearchComponent, AbortWhileIdleKeepsTheLastState) {
  TFindFileW finder(nullptr, Tree());
  finder.Criteria().Files().SetLocation(u"/r");
  finder.SetOnFileMatch([](TFindFileW& f, const TFileDetails&) { f.Abort(); });
  finder.Execute();
  EXPECT_TRUE(finder.Aborted());
  // An abort with no search running neither sets nor clears the flag. It stays true here after an
  // aborted search and stays false below after a complete one; the start of a new search is what
  // resets it.
  finder.Abort();
  EXPECT_TRUE(finder.Aborted());
  finder.SetOnFileMatch(nullptr);
  finder.Execute();
  EXPECT_FALSE(finder.Aborted());
  finder.Abort();
  EXPECT_FALSE(finder.Aborted());
}

TEST(SearchComponent, DetailsCarryTheEntry) {
  auto fs = std::make_shared<test::FakeFileSystem>();
  auto& entry = fs->AddFile("/t/x.bin", "12345", FILE_ATTRIBUTE_READONLY);
  // The size is set apart from the five bytes of content and is too large for 32 bits, so a
  // cut-off on the way to the details would show.
  entry.size = 5'000'000'000;
  // 1709294400 is noon on 1 March 2024 in UTC. The check below converts the same value to local
  // time, so it holds in whatever time zone the test runs.
  entry.modified = UnixToFileTime(1709294400, 0);
  TFindFileW finder(nullptr, fs);
  finder.Criteria().Files().SetLocation(u"/t");
  std::vector<TFileDetails> seen;
  std::vector<std::u16string> texts;
  finder.SetOnFileMatch([&](TFindFileW&, const TFileDetails& d) {
    seen.push_back(d);
    // The text is copied while the handler runs; of the details kept in seen, just the attributes,
    // size and time are read after the search.
    texts.emplace_back(std::u16string(d.Location) + std::u16string(d.Name));
  });
  finder.Execute();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(texts[0], u"/t/x.bin");
  EXPECT_EQ(seen[0].Attributes, FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(seen[0].Size, 5'000'000'000);
  EXPECT_DOUBLE_EQ(seen[0].ModifiedTime, FileTimeToLocalDateTime(entry.modified));
}

TEST(SearchComponent, CriteriaChangedDuringASearchDoNotAffectIt) {
  TFindFileW finder(nullptr, Tree());
  finder.Criteria().Files().SetLocation(u"/r");
  Recorder recorder;
  // The mask changes when the search has already begun. The log still has a.txt and not b.log, so
  // the criteria are fixed before the begin event.
  recorder.onBegin = [](TFindFileW& f) { f.Criteria().Files().SetFileName(u"*.log"); };
  recorder.Attach(finder);
  finder.Criteria().Files().SetFileName(u"*.txt");
  finder.Criteria().Files().SetMaxLevel(1);
  finder.Execute();
  EXPECT_EQ(recorder.log, (Log{kBegin, "folder /r/ 1", "match /r/a.txt", kFinish}));
}

TEST(SearchComponent, DestroyingDuringAThreadedSearchAbortsAndWaits) {
  auto fs = Tree();
  // Both flags are written on the search thread and read on this one, hence atomic.
  std::atomic<bool> started{false};
  std::atomic<bool> sawAbort{false};
  int finishes = 0;
  {
    // Held by pointer so that the test can pick the moment of destruction, in the middle of a
    // match handler.
    auto finder = std::make_unique<TFindFileW>(nullptr, fs);
    finder->Criteria().Files().SetLocation(u"/r");
    finder->SetOnSearchFinish([&](TFindFileW&) { ++finishes; });
    finder->SetOnFileMatch([&](TFindFileW& f, const TFileDetails&) {
      started = true;
      // Keeps the search inside the handler until the abort arrives. The loop is bounded at 5000
      // waits of at least a millisecond each, so a missing abort fails the test instead of hanging
      // it.
      for (int i = 0; i < 5000 && !f.Aborted(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      sawAbort = f.Aborted();
    });
    finder->SetThreaded(true);
    finder->Execute();
    while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The handler is surely running by now. Destruction must set the abort flag and then wait for
    // the thread, as the handler still uses the finder and the locals of this test.
    finder.reset();
  }
  EXPECT_TRUE(sawAbort);
  // A component being destroyed sends no finish event, so no handler is called on a half-destroyed
  // object.
  EXPECT_EQ(finishes, 0);
}

}  // namespace
}  // namespace vindrel
