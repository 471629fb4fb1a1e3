// Picked folders, the dialogs' start folders and the export's word.
#include <gtest/gtest.h>

#include "ui/Places.h"

using namespace vindrel::ui;

namespace {

// Compares the results for literal paths in both separator styles with the exact text expected.
// Each test stands alone and shares no state.
TEST(PlacesTest, AFolderWithASemicolonIsSaidNotSplit) {
  EXPECT_FALSE(PickedFolderProblem(u"/home/me/plain/"));
  // A semicolon separates locations in the search text, so this folder would read as two.
  const auto problem = PickedFolderProblem(u"/home/me/semi;colon/");
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->find(u"\"/home/me/semi;colon/\""), std::u16string::npos);
}

TEST(PlacesTest, FirstLocationFolder) {
  struct Case {
    std::u16string_view location, folder;
  };
  // Prefixes such as "2>", "1-3>" and "<" are dropped, blanks trimmed and empty pieces skipped;
  // with no piece left, the fallback is returned.
  const Case cases[] = {
      {u"/a/;/b/", u"/a/"},  {u"  /a/ ; /b/", u"/a/"},
      {u">/x/", u"/x/"},     {u"2>/x/", u"/x/"},
      {u"1-3> /x/", u"/x/"}, {u"</only/", u"/only/"},
      {u";; /b/", u"/b/"},   {u"", u"/home/"},
      {u" ; ", u"/home/"},   {u"C:\\Data\\", u"C:\\Data\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstLocationFolder(c.location, u"/home/"), c.folder);
}

TEST(PlacesTest, ExportSuggestion) {
  // The first argument wins, then the first location, then the fallback; a missing end separator
  // is added.
  EXPECT_EQ(ExportSuggestion(u"", u"/src/;/doc/", u"/home/", u'/'), u"/src/results.csv");
  EXPECT_EQ(ExportSuggestion(u"/out/", u"/src/", u"/home/", u'/'), u"/out/results.csv");
  EXPECT_EQ(ExportSuggestion(u"", u"", u"/home", u'/'), u"/home/results.csv");
  EXPECT_EQ(ExportSuggestion(u"", u"C:\\x", u"", u'\\'), u"C:\\x\\results.csv");
  EXPECT_EQ(FolderOf(u"/out/found.csv"), u"/out/");
  EXPECT_EQ(FolderOf(u"found.csv"), u"");
  EXPECT_EQ(ExportDoneText(3, u"/out/found.csv"), u"Exported 3 row(s) to /out/found.csv");
}

}  // namespace
