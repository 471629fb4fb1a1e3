// The status bar's texts: the running count beside the folder, and the summary that says
// which folders could not be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ui/SearchStatus.h"

using namespace vindrel;
using namespace vindrel::ui;

namespace {

// Drives TSearchStatus through a search as its caller would: Begin, then reports of folders
// entered and of what could not be read, then the texts made from those totals. The running text
// needs only the match count, while the finish text also takes the row formats, the elapsed
// milliseconds and whether the search was cancelled. Unreadable folders feed two outputs, a short
// tail on the summary and a longer list on request. Begin resets all of it for the next search.
TEST(SearchStatusTest, RunningTextPutsTheCountFirst) {
  TSearchStatus s;
  s.Begin();
  s.FolderEntered(u"/data/a/");
  EXPECT_EQ(s.RunningText(0), u"0 file(s) found - /data/a/");
  s.FoldersEntered(3, u"/data/a/b/c/");
  // FolderEntered counts one and FoldersEntered adds its whole batch, so 1 + 3 gives 4, although
  // only the last folder of the batch is named.
  EXPECT_EQ(s.Folders(), 4);
  EXPECT_EQ(s.RunningText(1234), u"1234 file(s) found - /data/a/b/c/");
  // A batch with no folder keeps the one in hand.
  s.FoldersEntered(0, u"");
  EXPECT_EQ(s.RunningText(5), u"5 file(s) found - /data/a/b/c/");
}

TEST(SearchStatusTest, FinishTextSaysWhatCouldNotBeRead) {
  // The default formats use a point as decimal separator, hence 0.250 for 250 ms below.
  const TRowTexts texts;
  struct Unreadable {
    std::u16string_view folder;
    bool named;
    std::u16string_view reason;
  };
  struct Case {
    std::vector<Unreadable> unreadable;
    std::u16string_view tail;  // after the summary
    int entries = 0;           // entries that could not be read
  };
  // Only folders reported as named are spelled out, at most three of them: with five, the tail
  // shows /a, /b and /c and then 5 - 3 = "2 more". Unnamed ones raise the count alone, so /x with
  // /t/s/ gives 2 but lists just /x. An empty reason becomes "cannot be read". Unreadable entries
  // get a part of their own, after the folders.
  const Case cases[] = {
      {{}, u""},
      {{{u"/t/sub/", false, u""}, {u"/t/sub2/", false, u""}}, u" - 2 folder(s) could not be read"},
      {{{u"/nope/", true, u"No such file or directory"}},
       u" - 1 folder(s) could not be read (/nope: No such file or directory)"},
      {{{u"/x", true, u""}, {u"/t/s/", false, u""}},
       u" - 2 folder(s) could not be read (/x: cannot be read)"},
      {{{u"/a/", true, u"r"},
        {u"/b/", true, u"r"},
        {u"/c/", true, u"r"},
        {u"/d/", true, u"r"},
        {u"/e/", true, u"r"}},
       u" - 5 folder(s) could not be read (/a: r; /b: r; /c: r; 2 more)"},
      {{}, u" - 3 entries could not be read", 3},
      {{{u"/x", true, u"r"}},
       u" - 1 folder(s) could not be read (/x: r) - 1 entry could not be read",
       1},
  };
  for (const Case& c : cases) {
    TSearchStatus s;
    s.Begin();
    s.FolderEntered(u"/t/");
    for (const Unreadable& u : c.unreadable) s.FolderUnreadable(u.folder, u.named, u.reason);
    // Called with 0 in most cases, which must add nothing to the tail.
    s.EntriesUnreadable(c.entries);
    EXPECT_EQ(s.Unreadable(), static_cast<int>(c.unreadable.size()));
    EXPECT_EQ(
        s.FinishText(texts, 2, 250, false),
        u"1 folder(s) searched and 2 file(s) found - 0.250 second(s)" + std::u16string(c.tail));
  }
}

TEST(SearchStatusTest, TheUnreadableFoldersAreListedOnRequest) {
  TSearchStatus s;
  s.Begin();
  // With nothing unreadable the list is empty and the tip is the summary unchanged, without the
  // hint.
  EXPECT_EQ(s.UnreadableList(), u"");
  EXPECT_EQ(s.StatusTip(u"3 folder(s) searched"), u"3 folder(s) searched");
  s.FolderUnreadable(u"/t/a/", false, u"Permission denied");
  s.FolderUnreadable(u"/nope/", true, u"No such file or directory");
  s.FolderUnreadable(u"/t/b\u202E/", false, u"");
  // Unlike the summary, the list includes unnamed folders with their reasons, in the order
  // reported. The right-to-left override is written as its code so that it cannot reorder the
  // line.
  EXPECT_EQ(s.UnreadableList(),
            u"3 folder(s) could not be read:\n"
            u"/t/a: Permission denied\n"
            u"/nope: No such file or directory\n"
            u"/t/b<U+202E>: cannot be read");
  EXPECT_EQ(s.StatusTip(u"summary"), u"summary\n" + std::u16string(kUnreadableListHint));
  // Without a summary the hint stands alone, with no line break before it.
  EXPECT_EQ(s.StatusTip(u""), kUnreadableListHint);
  s.Begin();
  EXPECT_EQ(s.UnreadableList(), u"");
}

TEST(SearchStatusTest, TheListIsBoundedAndSaysSo) {
  TSearchStatus s;
  s.Begin();
  // Seven past the bound, and only the last folder is named, so the summary check at the end
  // depends on a folder that the list leaves out.
  const int total = static_cast<int>(TSearchStatus::kListedMax) + 7;
  for (int i = 0; i < total; ++i) {
    const std::string folder = "/t/" + std::to_string(i) + "/";
    s.FolderUnreadable(std::u16string(folder.begin(), folder.end()), i == total - 1, u"r");
  }
  const std::u16string list = s.UnreadableList();
  const auto lines = std::count(list.begin(), list.end(), u'\n');
  // One heading, kListedMax folders and the closing remark make kListedMax + 2 lines; the last has
  // no line break, which leaves kListedMax + 1 breaks.
  EXPECT_EQ(lines, static_cast<long>(TSearchStatus::kListedMax) + 1);
  EXPECT_EQ(list.substr(0, list.find(u'\n')), u"1007 folder(s) could not be read:");
  // Numbering starts at 0, so with a bound of 1000 the last folder listed is /t/999.
  EXPECT_NE(list.find(u"\n/t/999: r\n"), std::u16string::npos);
  EXPECT_EQ(list.find(u"/t/1000:"), std::u16string::npos);
  EXPECT_TRUE(list.ends_with(u"\n... and 7 more, not listed."));
  // A shorter list for a box that cannot scroll counts the rest the same way.
  EXPECT_EQ(s.UnreadableList(2),
            u"1007 folder(s) could not be read:\n/t/0: r\n/t/1: r\n... and 1005 more, not listed.");
  // A named location past the bound is still spelled out in the summary.
  EXPECT_NE(s.FinishText(TRowTexts(), 0, 1, false).find(u"(/t/1006: r)"), std::u16string::npos);
}

TEST(SearchStatusTest, FoldersAreShownWithTheirControlsVisible) {
  TSearchStatus s;
  s.Begin();
  // A raw line break would split the one-line status text.
  s.FolderEntered(u"/t/new\nline/");
  EXPECT_EQ(s.RunningText(2), u"2 file(s) found - /t/new<U+000A>line/");
  s.FolderUnreadable(u"/x\u202Eab/", true, u"r");
  EXPECT_NE(s.FinishText(TRowTexts(), 0, 1, false).find(u"(/x<U+202E>ab: r)"),
            std::u16string::npos);
}

TEST(SearchStatusTest, BeginForgetsTheLastSearch) {
  // Reports made before the first Begin fill the counters, so the zeros below come from Begin and
  // not from a fresh object.
  TSearchStatus s;
  s.FolderEntered(u"/a/");
  s.FolderUnreadable(u"/a/", true, u"gone");
  s.EntriesUnreadable(4);
  s.Begin();
  EXPECT_EQ(s.Folders(), 0);
  EXPECT_EQ(s.Unreadable(), 0);
  EXPECT_EQ(s.UnreadableEntries(), 0);
  EXPECT_EQ(s.FinishText(TRowTexts(), 0, 1, true),
            u"Search cancelled - 0 folder(s) searched and 0 file(s) found - 0.001 second(s)");
}

TEST(SearchStatusTest, DisplayFolder) {
  struct Case {
    std::u16string_view in, out;
  };
  // The end separator is dropped except where it is the root itself: "/" and "C:\" stay whole,
  // because "C:" alone means something else on Windows. Repeated separators go together, so "/a//"
  // becomes "/a".
  const Case cases[] = {
      {u"/nope/", u"/nope"},     {u"/", u"/"},     {u"C:\\x\\", u"C:\\x"}, {u"C:\\", u"C:\\"},
      {u"//srv/s/", u"//srv/s"}, {u"/a//", u"/a"}, {u"plain", u"plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(DisplayFolder(c.in), c.out);
}

}  // namespace
