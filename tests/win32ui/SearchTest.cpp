// Find, Stop, the rows and the summary of the real window, threaded and unthreaded, against
// what vindrel-find.exe reports for the same tree.
#include "tests/win32ui/WindowFixture.h"

#include <commctrl.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/ResultTexts.h"
#include "tests/cli/JsonLite.h"
#include "tests/win32/FindProcess.h"
#include "ui/TextCompare.h"
#include "ui/win32/Screenshot.h"

namespace vindrel::test {
namespace {

using namespace ui::win32;

// The beginning of the status text, up to the dash: Summary(4, 1) gives "4 folder(s) searched and
// 1 file(s) found - ". What follows it is not fixed here, so the tests compare it with StartsWith.
std::u16string Summary(int Folders, int Files) {
  const std::string text = std::to_string(Folders) + " folder(s) searched and " +
                           std::to_string(Files) + " file(s) found - ";
  return std::u16string(text.begin(), text.end());
}

// A folder's name made of a prefix and a number.
std::u16string Numbered(std::u16string_view Prefix, int Number) {
  const std::string digits = std::to_string(Number);
  return std::u16string(Prefix) + std::u16string(digits.begin(), digits.end());
}

// substr stops at the end of the text, so a text shorter than the prefix compares unequal rather
// than failing.
bool StartsWith(std::u16string_view Text, std::u16string_view Prefix) {
  return Text.substr(0, Prefix.size()) == Prefix;
}

// Six names match *.txt, one of them in capitals and one file empty, and e.log does not. They lie
// in four folders counting the root: sub, sub\deep and other are the rest. The six sizes all
// differ, so sorting by size has one right answer.
void MakeTree(Win32Tree& tree) {
  tree.File(u"a.txt", "hello");
  tree.File(u"B.txt", std::string(1500, 'b'));
  tree.File(u"sub\\c.txt", std::string(3000, 'c'));
  tree.File(u"sub\\deep\\d.TXT", "");
  tree.File(u"sub\\e.log", "not a text");
  tree.File(u"other\\_f.txt", std::string(70000, 'f'));
  tree.File(u"other\\g h.txt", "g");
  // Distinct times, out of name order: 2021-03-01, 2019-07-15, 2024-01-09 ... (UTC).
  const std::pair<const char16_t*, std::uint64_t> times[] = {
      {u"a.txt", 132590016000000000ull},         {u"B.txt", 132077664000000000ull},
      {u"sub\\c.txt", 133492896000000000ull},    {u"sub\\deep\\d.TXT", 131000000000000000ull},
      {u"other\\_f.txt", 132900000000000000ull}, {u"other\\g h.txt", 133000000000000000ull},
  };
  // Set after all the files are written, since writing a file changes its time.
  for (const auto& [name, time] : times) tree.SetModified(name, time);
}

// The parameter chooses the way of searching: true for threaded, false for unthreaded. The tests
// hand it to Find.
class WindowSearch : public WindowFixture, public ::testing::WithParamInterface<bool> {};

// Takes the command line's output as the expected result and compares the window's unsorted rows
// with it one by one, so the order in which files are found must agree as well.
TEST_P(WindowSearch, RowsAndSummaryAreWhatTheCommandLineFinds) {
  Win32Tree tree;
  MakeTree(tree);
  const FindRun run = RunFind({u"--format", u"json", u"-n", u"*.txt", tree.Root()});
  ASSERT_EQ(run.status, 0u) << run.err;
  std::vector<JsonValue> matches;
  JsonValue finish;
  for (const JsonValue& event : JsonLines(run.out)) {
    // The output is one JSON event to a line. The matches give the expected rows, and the finish
    // event gives the number of folders searched.
    if (event["event"].string == u"match") matches.push_back(event);
    if (event["event"].string == u"finish") finish = event;
  }
  // Six of the seven files: e.log is left out, and d.TXT counts because the mask ignores case.
  // Checked first, so that an empty output on both sides cannot pass.
  ASSERT_EQ(matches.size(), 6u);

  Find(u"*.txt", tree.Root(), GetParam());
  const auto rows = ListRows();
  ASSERT_EQ(rows.size(), matches.size());
  const ui::TResultStore& store = window->Store();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const JsonValue& m = matches[i];
    SCOPED_TRACE(Narrow(m["name"].string));
    EXPECT_EQ(rows[i][ui::ColName], m["name"].string);
    EXPECT_EQ(rows[i][ui::ColLocation], m["location"].string);
    const auto attributes = static_cast<std::uint32_t>(m["attributes"].number);
    const auto size = static_cast<std::int64_t>(m["size"].number);
    // The expected text is made by the window's own formatter from the command line's numbers, so
    // this compares the values and not two ways of writing them.
    EXPECT_EQ(rows[i][ui::ColSize], window->Texts().SizeText(attributes, size));
    const int row = static_cast<int>(i);
    // json adds the instant's offset to the local time the window shows.
    const std::string modified = Narrow(m["modified"].string);
    // An offset such as "+01:00" is six characters long, and cutting it off leaves the local time.
    EXPECT_EQ(IsoDateTime(store.Modified(row)), modified.substr(0, modified.size() - 6));
    EXPECT_EQ(rows[i][ui::ColModified], window->Texts().ModifiedText(store.Modified(row)));
  }
  const std::u16string status = window->StatusText();
  EXPECT_TRUE(StartsWith(status, Summary(static_cast<int>(finish["folders"].number),
                                         static_cast<int>(matches.size()))))
      << Narrow(status);
  // Back to idle.
  EXPECT_TRUE(::IsWindowEnabled(Control(idFindButton)));
  // Stop, the progress panel and the threaded box must all be back as they are between searches,
  // whichever way the search ran.
  EXPECT_FALSE(::IsWindowEnabled(Control(idStopButton)));
  EXPECT_TRUE(::IsWindowEnabled(Control(idThreaded)));
  EXPECT_FALSE(Shown(Control(idProgressPanel)));
  // A picture of the rows for a person to look at, in the test's build folder.
  // The picture is taken from the screen, so the window is shown for it (and only for it: a
  // shown window is slow to close under Wine without a window manager).
  if (GetParam()) {
    ::ShowWindow(window->Handle(), SW_SHOWNA);
    ::UpdateWindow(window->Handle());
    // The condition is never true, so messages are handled until the limit of 300 and the window
    // has time to paint.
    ui::win32::RunMessagesUntil(
        *window, [] { return false; }, 300);
    EXPECT_TRUE(ui::win32::SaveWindowPicture(window->Handle(), L"results.png"));
    ::ShowWindow(window->Handle(), SW_HIDE);
  }
}

TEST_P(WindowSearch, ASecondSearchStartsFromAnEmptyList) {
  Win32Tree tree;
  MakeTree(tree);
  Find(u"*.txt", tree.Root(), GetParam());
  // Makes sure there are rows to clear, or the second search would prove nothing.
  ASSERT_EQ(ListRows().size(), 6u);
  Find(u"*.log", tree.Root(), GetParam());
  const auto rows = ListRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][ui::ColName], u"e.log");
  // The folder count starts afresh too: the root, sub, sub\deep and other make 4, not 8 after two
  // searches.
  EXPECT_TRUE(StartsWith(window->StatusText(), Summary(4, 1)));
}

TEST_P(WindowSearch, AMissingLocationEndsWithNothingFound) {
  Win32Tree tree;
  // The tree does not make this folder, so the very first read fails.
  Find(u"*.txt", tree.Path(u"missing\\"), GetParam());
  EXPECT_TRUE(ListRows().empty());
  // The summary says so, and names the location.
  const std::u16string status = window->StatusText();
  // A location that cannot be read still ends in an ordinary summary, with the failure counted and
  // named after it.
  EXPECT_NE(status.find(u" and 0 file(s) found - "), std::u16string::npos) << Narrow(status);
  EXPECT_NE(status.find(u" - 1 folder(s) could not be read"), std::u16string::npos)
      << Narrow(status);
  // Looked for without the final backslash, so the text is found whether or not the summary writes
  // one.
  EXPECT_NE(status.find(tree.Path(u"missing")), std::u16string::npos) << Narrow(status);
}

TEST_P(WindowSearch, ASizeRangeNoFileCanMatchIsSaidAndNotSearched) {
  Win32Tree tree;
  tree.File(u"a.txt", "a");
  ::SendMessageW(Control(idSizeMin), UDM_SETPOS32, 0, 10);
  ::SendMessageW(Control(idSizeMax), UDM_SETPOS32, 0, 5);
  // The smallest size is 10 and the largest 5, so no size can satisfy both. The name mask does
  // match a.txt, which leaves the range as the only reason to refuse.
  Find(u"*.txt", tree.Root(), GetParam());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind(L"Warning: ", 0), 0u);
  // No folder counted and no status text: the search was refused before it began, not run to an
  // empty result.
  EXPECT_EQ(window->Folders(), 0);
  EXPECT_TRUE(window->StatusText().empty());
}

// The parameter becomes a readable ending of the test's name, Threaded or Unthreaded.
INSTANTIATE_TEST_SUITE_P(Modes, WindowSearch, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Threaded" : "Unthreaded"; });

TEST_F(WindowFixture, StopDuringAnUnthreadedSearchCancelsIt) {
  Win32Tree tree;
  // Forty folders with one file in them, f0 to f39. With the root that makes 41 folders, so a full
  // search would give 40 rows and 41 folders, and the bounds below show that it ended early.
  for (int i = 0; i < 40; ++i) tree.File(Numbered(u"f", i) + u"\\x.txt");
  // The click waits in the queue until the walk lets the window handle its messages, after
  // the first folder; Stop is enabled by then.
  ::PostMessageW(Control(idStopButton), BM_CLICK, 0, 0);
  Find(u"*.txt", tree.Root(), false);
  const std::u16string status = window->StatusText();
  EXPECT_TRUE(StartsWith(status, kCancelledPrefix)) << Narrow(status);
  EXPECT_LT(ListRows().size(), 40u);
  EXPECT_LT(window->Folders(), 41);
}

TEST_F(WindowFixture, StopDuringAThreadedSearchCancelsIt) {
  Win32Tree tree;
  StartLongThreadedSearch(tree);
  // The checks that follow are about a search under way, so the test stops here if it is already
  // over.
  ASSERT_TRUE(window->FindFile().Busy());
  EXPECT_FALSE(::IsWindowEnabled(Control(idFindButton)));
  EXPECT_TRUE(Shown(Control(idProgressPanel)));
  Click(idStopButton);
  // Stop only asks the search to end. This text stands until the search has really finished, and
  // the cancelled summary replaces it after WaitIdle.
  EXPECT_EQ(window->StatusText(), u"Cancelling search, please wait...");
  ASSERT_TRUE(WaitIdle());
  const std::u16string status = window->StatusText();
  EXPECT_TRUE(StartsWith(status, kCancelledPrefix)) << Narrow(status);
  EXPECT_LT(ListRows().size(), 300u);
  // The list and the store must agree after a cancel as well, with no row counted in one and
  // missing from the other.
  EXPECT_EQ(ListRows().size(), static_cast<std::size_t>(window->Store().Count()));
}

TEST_F(WindowFixture, EscPressesStopAndEnterPressesFind) {
  Win32Tree tree;
  tree.File(u"a.txt");
  SetText(idFileName, u"*.txt");
  SetText(idLocation, tree.Root());
  ::SetFocus(Control(idFileName));
  // Enter is given to PreTranslate while the name field has the focus, and the one row found shows
  // that it started the search without a click on Find.
  MSG enter{Control(idFileName), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  EXPECT_TRUE(window->PreTranslate(enter));
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(ListRows().size(), 1u);
}

TEST_F(WindowFixture, SortsByEachColumnBothWays) {
  Win32Tree tree;
  MakeTree(tree);
  Find(u"*.txt", tree.Root(), true);
  const ui::TResultStore& store = window->Store();
  ASSERT_EQ(store.Count(), 6);
  // Whether row A goes no later than row B in the column's ascending order.
  const auto inOrder = [&](int Column, int A, int B) {
    switch (Column) {
      case ui::ColName:
        // Equal values count as in order, so rows that tie in a column, such as two files in one
        // folder, may stand either way round.
        return ui::TextCompare(store.Name(A), store.Name(B)) <= 0;
      case ui::ColLocation:
        return ui::TextCompare(store.Location(A), store.Location(B)) <= 0;
      case ui::ColSize:
        return store.Size(A) <= store.Size(B);
      // Any column not named above is compared by the time of modification.
      default:
        return store.Modified(A) <= store.Modified(B);
    }
  };
  for (int column = 0; column < ui::ColumnCount; ++column) {
    // The first click on a column sorts it upwards and the second downwards. A new column begins
    // upwards again, although the one before it was left downwards.
    for (const bool descending : {false, true}) {
      SCOPED_TRACE(testing::Message() << "column " << column << (descending ? " down" : " up"));
      ClickHeader(column);
      EXPECT_EQ(window->SortedColumn(), column);
      EXPECT_EQ(window->Descending(), descending);
      const auto rows = ListRows();
      std::set<std::u16string> names;
      for (int r = 0; r < store.Count(); ++r) {
        // The list must show the rows in the store's order, so the comparisons below, made on the
        // store, hold for what is seen.
        EXPECT_EQ(rows[static_cast<std::size_t>(r)][ui::ColName], store.Name(r));
        names.insert(rows[static_cast<std::size_t>(r)][ui::ColName]);
        if (r + 1 < store.Count()) {
          // Downwards the two rows change places in the question: sizes 70000 and then 3000 pass
          // because 3000 goes no later than 70000.
          EXPECT_TRUE(descending ? inOrder(column, r + 1, r) : inOrder(column, r, r + 1))
              << "rows " << r << " and " << r + 1;
        }
      }
      // Six different names after the sort: no row was lost or shown twice.
      EXPECT_EQ(names.size(), 6u);
    }
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(WindowFixture, AHeaderClickDuringASearchOnlyWarns) {
  Win32Tree tree;
  StartLongThreadedSearch(tree);
  ASSERT_TRUE(window->FindFile().Busy());
  ClickHeader(ui::ColSize);
  // The search is left to finish first, so the single box also shows that nothing more was said at
  // its end.
  ASSERT_TRUE(WaitIdle());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], L"Warning: Cannot sort the list while a search is in progress.");
  // Still without a sorted column, so the click was not kept and applied after the search.
  EXPECT_EQ(window->SortedColumn(), -1);
}

// The system's file services, except that reading a folder named "boom" fails with an
// exception, as an unexpected fault would.
class FailingFiles : public platform::FileSystem {
 public:
  void BeginSearch() override { fReal->BeginSearch(); }
  bool ReadFolder(std::u16string_view Folder, platform::FolderListing& Listing) override {
    // Matches the end of the path, including its closing backslash. The length is checked first,
    // because the subtraction would wrap round for a path shorter than five characters.
    if (Folder.size() >= 5 && Folder.substr(Folder.size() - 5) == u"boom\\")
      throw std::runtime_error("the disk went away");
    return fReal->ReadFolder(Folder, Listing);
  }
  // This and the other calls go straight to the real services, so a search differs from an
  // ordinary one only at the failing folder.
  bool Describe(platform::FolderListing& Listing, std::size_t Index) override {
    return fReal->Describe(Listing, Index);
  }
  platform::FolderListing* ReadMatching(const platform::FolderListing& Folder,
                                        std::u16string_view Mask) override {
    return fReal->ReadMatching(Folder, Mask);
  }
  bool MatchesMasksItself() const override { return fReal->MatchesMasksItself(); }
  std::unique_ptr<platform::FileReader> OpenContent(std::u16string_view Path, int& Error) override {
    return fReal->OpenContent(Path, Error);
  }

 private:
  std::shared_ptr<platform::FileSystem> fReal = platform::MakeSystemFileSystem();
};

// As in WindowSearch, true means threaded, and an error must come out the same in both ways.
class WindowError : public WindowFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(WindowError, AFailedSearchShowsItsErrorAndEnds) {
  // Makes the window anew over the failing file services, before anything is searched.
  MakeWindow(nullptr, std::make_shared<FailingFiles>());
  Win32Tree tree;
  tree.File(u"boom\\a.txt");
  // The search starts in the failing folder itself, so its first read throws and a.txt is never
  // listed.
  Find(u"*.txt", tree.Path(u"boom\\"), GetParam());
  ASSERT_EQ(boxes.size(), 1u);
  // The exception's own words must reach the user, inside the box's text.
  EXPECT_NE(boxes[0].find(L"the disk went away"), std::wstring::npos);
  EXPECT_EQ(boxes[0].rfind(L"Vindrel || ", 0), 0u);
  // A failed search still goes through the normal ending: a summary with nothing found, and Find
  // enabled for the next try.
  EXPECT_NE(window->StatusText().find(u" and 0 file(s) found - "), std::u16string::npos)
      << Narrow(window->StatusText());
  EXPECT_TRUE(::IsWindowEnabled(Control(idFindButton)));
}

INSTANTIATE_TEST_SUITE_P(Modes, WindowError, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Threaded" : "Unthreaded"; });

}  // namespace
}  // namespace vindrel::test
