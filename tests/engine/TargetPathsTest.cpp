// Locations, path lines and level prefixes turned into target folders; the cache rules.
#include <gtest/gtest.h>

#include <unistd.h>

#include "engine/FileCriteria.h"
#include "engine/Persistent.h"
#include "platform/Paths.h"
#include "platform/Unicode.h"
#include "tests/support/TargetList.h"

namespace vindrel {
namespace {

using test::Target;
using test::TargetsOf;

// Turns the texts of a TFileCriteria into search targets and compares folder, masks, recursion and
// level range with the expected ones. TargetsOf supplies the finished list for most tests, while a
// few drive TTargetPaths directly through AddFolderAndMasks and AddPath. Location entries become
// targets first; path lines then extend a target with the same folder or append a new one. Masks
// repeat regardless of letter case, folders only when their names are exactly equal. The closing
// tests cover SplitUniqueList and the cached list, which a setter drops only if it changes
// something the list is built from, except that SetPaths drops it regardless.
TEST(TargetPaths, Locations) {
  const struct {
    std::u16string location;
    // The last three fields are recursion, minimum level and maximum level. A lone number before
    // ">" is the maximum, so "2>" gives 0 and 2, while "1 - 3 >" gives both. A missing or
    // unreadable number ends as 0 here, and -1 ends as 65535, the largest unsigned 16-bit value.
    std::vector<Target> targets;
  } rows[] = {
      {u"/", {{u"/", {u"*.txt"}, true, 0, 0}}},
      {u"/data;/srv", {{u"/data/", {u"*.txt"}, true, 0, 0}, {u"/srv/", {u"*.txt"}, true, 0, 0}}},
      // Two texts for one folder: one target, its mask not repeated.
      {u"/data; /data/ ;;", {{u"/data/", {u"*.txt"}, true, 0, 0}}},
      {u"/data; /data ;;", {{u"/data/", {u"*.txt"}, true, 0, 0}}},
      // Folder names are case-sensitive here: two folders.
      {u"/data;/DATA", {{u"/data/", {u"*.txt"}, true, 0, 0}, {u"/DATA/", {u"*.txt"}, true, 0, 0}}},
      {u"</data", {{u"/data/", {u"*.txt"}, false, 0, 0}}},
      {u">/data", {{u"/data/", {u"*.txt"}, true, 0, 0}}},
      {u"2>/data", {{u"/data/", {u"*.txt"}, true, 0, 2}}},
      {u"1 - 3 > /data", {{u"/data/", {u"*.txt"}, true, 1, 3}}},
      {u"x>/data", {{u"/data/", {u"*.txt"}, true, 0, 0}}},
      {u"3->/data", {{u"/data/", {u"*.txt"}, true, 3, 0}}},
      {u"-4>/data", {{u"/data/", {u"*.txt"}, true, 0, 4}}},
      {u"1--1>/data", {{u"/data/", {u"*.txt"}, true, 1, 65535}}},
      {u"<2>/data", {{u"/data/", {u"*.txt"}, true, 0, 0}}},  // ">" decides; "<2" is no number
      {u"/data/./x/../y//", {{u"/data/y/", {u"*.txt"}, true, 0, 0}}},
      {u"", {}},
      {u" ; ;", {}},
  };
  for (const auto& r : rows) {
    TFileCriteria criteria;
    criteria.SetFileName(u"*.txt");
    criteria.SetLocation(r.location);
    EXPECT_EQ(TargetsOf(criteria), r.targets) << platform::Utf16ToUtf8(r.location);
  }
}

// No drive letters and no mapped drives here: "C:" is a folder name like any other.
TEST(TargetPaths, DriveLettersAreOrdinaryNames) {
  // Without a leading slash "C:/data" is a relative path, so the expected results are built on the
  // current directory.
  const std::u16string cwd = platform::CurrentDirectory();
  EXPECT_EQ(DriveToUncPath(u"C:/data"), u"C:/data");
  EXPECT_EQ(ExpandToUncPath(u"C:/data"), platform::ExpandFileName(cwd + u"/C:/data"));
  TFileCriteria criteria;
  criteria.SetFileName(u"*.txt");
  criteria.SetLocation(u"c:");
  EXPECT_EQ(
      TargetsOf(criteria),
      (std::vector<Target>{{platform::ExpandFileName(cwd + u"/c:/"), {u"*.txt"}, true, 0, 0}}));
}

// A list with no usable piece falls back to *.*, so a target is never left without a mask in these
// rows. *.TXT repeats *.txt, and the spelling that came first is kept.
TEST(TargetPaths, FileNameMasks) {
  const struct {
    std::u16string fileName;
    std::vector<std::u16string> masks;
  } rows[] = {
      {u"", {u"*.*"}},
      {u" ; ;", {u"*.*"}},
      {u"*.txt;*.doc;*.TXT", {u"*.txt", u"*.doc"}},
      {u" a* ;b?", {u"a*", u"b?"}},
  };
  for (const auto& r : rows) {
    TFileCriteria criteria;
    criteria.SetFileName(r.fileName);
    criteria.SetLocation(u"/data");
    const auto targets = TargetsOf(criteria);
    // A fatal check, because the next line would index an empty vector if no target had been
    // built.
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].masks, r.masks) << platform::Utf16ToUtf8(r.fileName);
  }
}

TEST(TargetPaths, LevelPrefixesStartFromTheCriteriaLevels) {
  TFileCriteria criteria;
  criteria.SetMinLevel(2);
  criteria.SetMaxLevel(5);
  // "2>/a" replaces both criteria levels, its minimum falling from 2 to 0. A bare ">" gives no
  // numbers and keeps 2 and 5, just as /c does without a prefix.
  criteria.SetLocation(u"2>/a;>/b;/c;7-9>/d");
  EXPECT_EQ(TargetsOf(criteria), (std::vector<Target>{{u"/a/", {u"*.*"}, true, 0, 2},
                                                      {u"/b/", {u"*.*"}, true, 2, 5},
                                                      {u"/c/", {u"*.*"}, true, 2, 5},
                                                      {u"/d/", {u"*.*"}, true, 7, 9}}));
  // The criteria setting governs only entries without a prefix: /c at index 2 stops recursing,
  // while the ">" of /b at index 1 still forces it.
  criteria.SetSubfolders(false);
  EXPECT_FALSE(TargetsOf(criteria)[2].recursive);
  EXPECT_TRUE(TargetsOf(criteria)[1].recursive);
}

// The text after the last slash is the mask and what precedes it the folder. "/data" therefore
// means the mask "data" in the root, and only "/data/" means the folder, with *.* as its mask.
TEST(TargetPaths, PathLines) {
  const std::u16string cwd = platform::CurrentDirectory();
  const struct {
    std::u16string line;
    Target target;
  } rows[] = {
      {u"/data/*.log", {u"/data/", {u"*.log"}, true, 0, 0}},
      {u"/data/", {u"/data/", {u"*.*"}, true, 0, 0}},
      {u"/data", {u"/", {u"data"}, true, 0, 0}},
      {u"</tmp/*.tmp", {u"/tmp/", {u"*.tmp"}, false, 0, 0}},
      {u"2>/data/*.log", {u"/data/", {u"*.log"}, true, 0, 2}},
      // No folder at all: the empty folder text becomes the root.
      {u"*.log", {u"/", {u"*.log"}, true, 0, 0}},
      {u"  /data/*.c  ", {u"/data/", {u"*.c"}, true, 0, 0}},
  };
  for (const auto& r : rows) {
    TFileCriteria criteria;
    criteria.Paths().Add(r.line);
    EXPECT_EQ(TargetsOf(criteria), std::vector<Target>{r.target}) << platform::Utf16ToUtf8(r.line);
  }
  // A line of blanks yields no target at all, unlike *.log, which lacks a folder but still has a
  // mask.
  TFileCriteria blank;
  blank.Paths().Add(u"   ");
  EXPECT_TRUE(TargetsOf(blank).empty());
}

TEST(TargetPaths, PathLineUpdatesALocationTargetInPlace) {
  TFileCriteria criteria;
  criteria.SetFileName(u"*.txt");
  criteria.SetLocation(u"/data;/srv");
  // The folder is already a target, so this line adds *.log behind *.txt and its "<" turns
  // recursion off there. The target keeps its first place, and /srv/ is untouched.
  criteria.Paths().Add(u"</data/*.log");
  criteria.Paths().Add(u"/new/*.c");
  EXPECT_EQ(TargetsOf(criteria),
            (std::vector<Target>{{u"/data/", {u"*.txt", u"*.log"}, false, 0, 0},
                                 {u"/srv/", {u"*.txt"}, true, 0, 0},
                                 {u"/new/", {u"*.c"}, true, 0, 0}}));
}

TEST(TargetPaths, AMaskIsHeldOnce) {
  TFileCriteria criteria;
  criteria.SetFileName(u"*.txt;a*");
  criteria.SetLocation(u"/data");
  // Repeats the *.txt that came from the file name list, so only the *.log of the next line is
  // added.
  criteria.Paths().Add(u"/data/*.TXT");
  criteria.Paths().Add(u"/data/*.log");
  EXPECT_EQ(TargetsOf(criteria),
            (std::vector<Target>{{u"/data/", {u"*.txt", u"a*", u"*.log"}, true, 0, 0}}));
}

TEST(TargetPaths, ThousandsOfMasksKeepTheOrderOfTheirFirstOccurrence) {
  // 15,000 distinct masks, each given again in another case; the folding is the tables' one
  // unit for one, so the capital sharp s of "STRAẞE" repeats "straße".
  constexpr int kMasks = 15'000;
  std::u16string text;
  std::vector<std::u16string> expected;
  for (int i = 0; i < kMasks; ++i) {
    const std::u16string mask =
        u"stra\u00DFe-" + platform::Utf8ToUtf16(std::to_string(i)) + u".txt";
    expected.push_back(mask);
    text += mask + u";";
  }
  // The repeats run backwards from 14,999 to 0, so a list that moved a mask to its latest
  // occurrence would come out in the wrong order.
  for (int i = kMasks; i-- > 0;)
    text += u"STRA\u1E9EE-" + platform::Utf8ToUtf16(std::to_string(i)) + u".TXT;";
  EXPECT_EQ(SplitUniqueList(text, u';').Lines(), expected);
  TFileCriteria criteria;
  criteria.SetFileName(text);
  criteria.SetLocation(u"/data");
  const auto targets = TargetsOf(criteria);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].masks, expected);
  // The same list as separate masks of one folder and as path lines.
  TTargetPaths paths;
  TStringList masks;
  for (const auto& mask : expected) masks.Add(mask);
  // The list itself holds this repeat of its first mask; AddFolderAndMasks has to leave it out
  // when filling the target.
  masks.Add(u"STRA\u1E9EE-0.TXT");
  paths.AddFolderAndMasks(u"/data", &masks, true, 0, 0);
  paths.AddPath(u"/data/Stra\u00DFe-1.TXT", true, 0, 0);
  paths.AddPath(u"/data/other.txt", true, 0, 0);
  // Of the two path lines only this mask is new; the other repeats mask 1 in a different case.
  expected.push_back(u"other.txt");
  EXPECT_EQ(paths.Items(0).FileMasks().Lines(), expected);
}

TEST(TargetPaths, ThousandsOfLocationsAndPathLinesKeepTheirOrder) {
  // 20,000 folders, each named again, and 20,000 path lines into one folder, each given
  // twice in another case: every folder and mask once, in the order of first occurrence.
  constexpr int kCount = 20'000;
  TTargetPaths paths;
  std::vector<std::u16string> folders, masks;
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < kCount; ++i) {
      const std::u16string n = platform::Utf8ToUtf16(std::to_string(i));
      // The folder is named in the same case both times, since another case would make another
      // folder; the masks below may change case and still count as repeats.
      paths.AddFolderAndMasks(u"/data/d" + n, nullptr, true, 0, 0);
      paths.AddPath(round == 0 ? u"/lines/m" + n + u".txt" : u"/lines/M" + n + u".TXT", true, 0, 0);
      if (round == 0) {
        folders.push_back(u"/data/d" + n + u"/");
        masks.push_back(u"m" + n + u".txt");
      }
    }
  // The extra target is /lines/, which collects all the path lines.
  ASSERT_EQ(paths.Count(), kCount + 1);
  for (int i = 0; i < kCount; ++i) {
    // /lines/ is created right after d0 and takes index 1, so d0 stays at 0 and every later folder
    // sits one place higher: d1 at 2, d19999 at 20,000.
    EXPECT_EQ(paths.Items(i < 1 ? 0 : i + 1).Folder(), folders[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(paths.Items(1).Folder(), u"/lines/");
  EXPECT_EQ(paths.Items(1).FileMasks().Lines(), masks);
  EXPECT_EQ(paths.Find(u"/data/d19999/"), &paths.Items(kCount));
  // A mask put into the target's list directly is held as well.
  paths.Items(1).FileMasks().Add(u"direct.txt");
  // AddPath has to notice a mask that did not come in through it. The count therefore rises by one
  // for direct.txt and not again for DIRECT.txt.
  paths.AddPath(u"/lines/DIRECT.txt", true, 0, 0);
  EXPECT_EQ(paths.Items(1).FileMasks().Count(), kCount + 1);
}

// Masks are repeats only when the matcher cannot tell them apart; a language's equivalences
// (ß and ss, the ligature ﬁ and fi, a soft hyphen) would drop masks that find other files.
TEST(TargetPaths, MasksRepeatOnlyWhenTheyMatchTheSameNames) {
  const struct {
    std::u16string first, second;
    bool repeat;
  } rows[] = {
      {u"strasse*", u"stra\u00DFe*", false},
      {u"\uFB01le*", u"file*", false},
      {u"so\u00ADft*", u"soft*", false},
      {u"\u00C6ble*", u"Aeble*", false},
      {u"*.TXT", u"*.txt", true},
      {u"\u00C4rger*", u"\u00E4RGER*", true},
      {u"\u0394*", u"\u03B4*", true},
  };
  for (const auto& r : rows) {
    const std::vector<std::u16string> both{r.first, r.second};
    // For a repeat the first spelling is the one that stays, so *.TXT is kept and *.txt dropped.
    const std::vector<std::u16string> expected =
        r.repeat ? std::vector<std::u16string>{r.first} : both;
    const auto where = platform::Utf16ToUtf8(r.first + u" / " + r.second);
    EXPECT_EQ(SplitUniqueList(r.first + u";" + r.second, u';').Lines(), expected) << where;
    // The same pair in a target's masks: from the name list, and from a path line.
    TFileCriteria criteria;
    criteria.SetFileName(r.first);
    criteria.SetLocation(u"/data");
    // Here the second mask arrives by another route than the first, and the same comparison must
    // apply across both.
    criteria.Paths().Add(u"/data/" + r.second);
    const auto targets = TargetsOf(criteria);
    ASSERT_EQ(targets.size(), 1u) << where;
    EXPECT_EQ(targets[0].masks, expected) << where;
  }
}

// Folders are told apart by the bytes of their names: a path line into one folder never
// renames a target of another whose name a language would take for the same.
TEST(TargetPaths, FoldersAlikeInALanguageStayApart) {
  const struct {
    std::u16string a, b;
  } rows[] = {
      {u"Stra\u00DFe", u"Strasse"},
      {u"\u00C6ble", u"Aeble"},
      {u"so\u00ADft", u"soft"},
      {u"\uFB01le", u"file"},
  };
  for (const auto& r : rows) {
    const auto where = platform::Utf16ToUtf8(r.a + u" / " + r.b);
    TFileCriteria criteria;
    criteria.SetFileName(u"*.txt");
    criteria.SetLocation(u"/t/" + r.a + u";/t/" + r.b);
    // The line names the second folder. A lookup that equated the two names would meet the first
    // target earlier and put *.log there.
    criteria.Paths().Add(u"/t/" + r.b + u"/*.log");
    EXPECT_EQ(TargetsOf(criteria),
              (std::vector<Target>{{u"/t/" + r.a + u"/", {u"*.txt"}, true, 0, 0},
                                   {u"/t/" + r.b + u"/", {u"*.txt", u"*.log"}, true, 0, 0}}))
        << where;
  }
}

TEST(TargetPaths, FindAndItems) {
  TTargetPaths targets;
  // Null for the masks is allowed and gives the target *.*. The folder is stored with a closing
  // slash, which is the form Find is asked for below.
  targets.AddFolderAndMasks(u"/data", nullptr, true, 0, 0);
  EXPECT_NE(targets.Find(u"/data/"), nullptr);
  EXPECT_EQ(targets.Find(u"/DATA/"), nullptr);
  EXPECT_EQ(targets.Items(0).FileMasks().Lines(), std::vector<std::u16string>{u"*.*"});
  // With one target the only valid index is 0; one past the end and a negative index both throw.
  EXPECT_THROW(targets.Items(1), EListError);
  EXPECT_THROW(targets.Items(-1), EListError);
}

TEST(TargetPaths, RelativeAndHomeFolders) {
  TFileCriteria criteria;
  // "sub" is resolved against the current directory and "~" against the home directory, and both
  // targets end in a slash.
  criteria.SetLocation(u"sub;~/docs");
  const auto targets = TargetsOf(criteria);
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[0].folder, platform::ExpandFileName(platform::CurrentDirectory() + u"/sub/"));
  EXPECT_EQ(targets[1].folder, platform::ExpandFileName(platform::HomeDirectory() + u"/docs/"));
}

// Pieces are trimmed of blanks, tabs and line ends, and empty ones are dropped. Comparison ignores
// case by default, beyond ASCII too, and keeps the first spelling; TListCase::Exact keeps both "a"
// and "A".
TEST(SplitUniqueList, Pieces) {
  EXPECT_EQ(SplitUniqueList(u"", u';').Lines(), std::vector<std::u16string>{});
  EXPECT_EQ(SplitUniqueList(u";a;;b;", u';').Lines(), (std::vector<std::u16string>{u"a", u"b"}));
  EXPECT_EQ(SplitUniqueList(u" a ;A; \tb\n", u';').Lines(),
            (std::vector<std::u16string>{u"a", u"b"}));
  EXPECT_EQ(SplitUniqueList(u"a;A", u';', TListCase::Exact).Lines(),
            (std::vector<std::u16string>{u"a", u"A"}));
  EXPECT_EQ(SplitUniqueList(u"\u00C9t\u00E9;\u00E9T\u00C9", u';').Lines(),
            std::vector<std::u16string>{u"\u00C9t\u00E9"});
}

TEST(FileCriteria, CachedTargetsAreDroppedOnlyByRealChanges) {
  TFileCriteria criteria;
  criteria.SetFileName(u"*.txt");
  criteria.SetLocation(u"/data");
  // Builds the list and confirms it is there, so that a later false can only come from the setter
  // called in between.
  auto rebuild = [&] {
    criteria.BuildTargetPaths();
    EXPECT_TRUE(criteria.HasTargetPaths());
  };
  rebuild();
  criteria.SetFileName(u"*.txt");
  EXPECT_TRUE(criteria.HasTargetPaths()) << "same text keeps the list";
  // The cache compares the text exactly, although *.txt and *.TXT count as one mask inside a list.
  criteria.SetFileName(u"*.TXT");
  EXPECT_FALSE(criteria.HasTargetPaths()) << "another letter case drops it";
  rebuild();
  criteria.SetLocation(u"/data");
  // True and the two zero levels are the values a new TFileCriteria already has, so nothing
  // changes.
  criteria.SetSubfolders(true);
  criteria.SetMinLevel(0);
  criteria.SetMaxLevel(0);
  EXPECT_TRUE(criteria.HasTargetPaths());
  criteria.SetMaxLevel(3);
  EXPECT_FALSE(criteria.HasTargetPaths());
  rebuild();
  // The list is handed back to its own owner with equal content, and the cached targets still go:
  // SetPaths does not compare first.
  criteria.SetPaths(criteria.Paths());
  EXPECT_FALSE(criteria.HasTargetPaths()) << "writing Paths always drops it";
  rebuild();
  criteria.Paths().Clear();
  EXPECT_TRUE(criteria.HasTargetPaths()) << "clearing an empty list changes nothing";
  // The edit goes through the reference that Paths returns, not through a setter of the criteria,
  // and still has to drop the cached targets.
  criteria.Paths().Add(u"/x/");
  EXPECT_FALSE(criteria.HasTargetPaths());
  rebuild();
  criteria.SetFilters({u"*.tmp"});
  EXPECT_TRUE(criteria.HasTargetPaths()) << "filters never shape the list";
}

TEST(FileCriteria, AssignCopiesEverythingAndDropsTheCache) {
  TFileCriteria source;
  source.SetFileName(u"*.c");
  source.SetLocation(u"/src");
  source.Paths().Add(u"/x/*.h");
  source.SetFilters({u"*.o"});
  source.SetSubfolders(false);
  source.SetMinLevel(2);
  source.SetMaxLevel(4);
  TFileCriteria target;
  target.SetLocation(u"/src");
  // Gives the target a list built from its old values; kept after Assign, it would lack the new
  // masks and the path line.
  target.BuildTargetPaths();
  target.Assign(source);
  EXPECT_FALSE(target.HasTargetPaths());
  EXPECT_EQ(target.FileName(), u"*.c");
  EXPECT_EQ(target.Paths().Lines(), std::vector<std::u16string>{u"/x/*.h"});
  EXPECT_EQ(target.Filters().Lines(), std::vector<std::u16string>{u"*.o"});
  EXPECT_FALSE(target.Subfolders());
  EXPECT_EQ(target.MinLevel(), 2);
  EXPECT_EQ(target.MaxLevel(), 4);
  // The copy is independent of its source.
  source.Paths().Add(u"/y/");
  EXPECT_EQ(target.Paths().Count(), 1);
  // Clear restores defaults rather than zeros: Subfolders was false after the copy and is true
  // again.
  target.Clear();
  EXPECT_TRUE(target.FileName().empty());
  EXPECT_TRUE(target.Subfolders());
  EXPECT_EQ(target.Paths().Count(), 0);
  EXPECT_EQ(target.Filters().Count(), 0);
}

}  // namespace
}  // namespace vindrel
