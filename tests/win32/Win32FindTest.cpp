// vindrel-find.exe end to end on Windows: backslash paths in its JSON, attributes as stored,
// arguments that the ANSI code page cannot hold, and its exit status.
#include <gtest/gtest.h>

#include "platform/Unicode.h"
#include "tests/cli/JsonLite.h"
#include "tests/win32/FindProcess.h"
#include "tests/win32/Win32Tree.h"

#include <windows.h>

namespace vindrel::test {
namespace {

std::vector<JsonValue> Matches(const std::string& out) {
  std::vector<JsonValue> matches;
  std::size_t start = 0;
  while (start < out.size()) {
    const std::size_t stop = out.find('\n', start);
    const auto value = ParseJson(out.substr(start, stop - start));
    EXPECT_TRUE(value.has_value()) << out.substr(start, stop - start);
    if (value && (*value)["event"].string == u"match") matches.push_back(*value);
    if (stop == std::string::npos) break;
    start = stop + 1;
  }
  return matches;
}

TEST(Win32Find, JsonNamesEachMatchWithItsBackslashFolderAndStoredAttributes) {
  Win32Tree tree;
  tree.File(u"a.txt", "hello");
  tree.File(u"sub\\c.txt", "c");
  tree.File(u"b.log");
  const bool readOnly = tree.SetAttributes(u"a.txt", FILE_ATTRIBUTE_READONLY);
  const FindRun run = RunFind({u"--format", u"json", u"-n", u"*.txt", tree.Root()});
  EXPECT_EQ(run.status, 0u) << run.err;
  const auto matches = Matches(run.out);
  ASSERT_EQ(matches.size(), 2u) << run.out;
  std::vector<std::pair<std::u16string, std::u16string>> found;
  for (const auto& m : matches) found.emplace_back(m["location"].string, m["name"].string);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found[0], std::make_pair(tree.Root(), std::u16string(u"a.txt")));
  EXPECT_EQ(found[1], std::make_pair(tree.Path(u"sub\\"), std::u16string(u"c.txt")));
  for (const auto& m : matches)
    if (m["name"].string == u"a.txt") {
      EXPECT_EQ(m["size"].number, 5);
      if (readOnly) {
        EXPECT_EQ(int(m["attributes"].number) & FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY);
      }
    }
}

TEST(Win32Find, ArgumentsOutsideTheAnsiCodePageSurvive) {
  Win32Tree tree;
  // Cyrillic and CJK names: no Western ANSI code page holds them.
  const std::u16string folder = u"\u0416\u4E2D";
  tree.File(folder + u"\\\u00FC\u0431.txt", "x");
  const FindRun run = RunFind({u"--format", u"json", u"-n", u"\u00FC*.txt", tree.Path(folder)});
  EXPECT_EQ(run.status, 0u) << run.err;
  const auto matches = Matches(run.out);
  ASSERT_EQ(matches.size(), 1u) << run.out;
  EXPECT_EQ(matches[0]["location"].string, tree.Path(folder + u"\\"));
  EXPECT_EQ(matches[0]["name"].string, u"\u00FC\u0431.txt");
}

TEST(Win32Find, NothingMatchedExitsWithOne) {
  Win32Tree tree;
  tree.File(u"a.txt");
  const FindRun run = RunFind({u"-n", u"*.none", tree.Root()});
  EXPECT_EQ(run.status, 1u);
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(run.err.find("1 folder(s) searched and 0 file(s) found"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace vindrel::test
