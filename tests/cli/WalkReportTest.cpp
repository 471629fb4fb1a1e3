// What the walk tells about the folders it met: those it could not read (counted, listed with
// --verbose, events in json) and those -X kept it out of.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "tests/cli/FindRunner.h"
#include "tests/cli/JsonLite.h"
#include "tests/support/SuiteTree.h"

namespace vindrel::test {
namespace {

// a/ holds a locked folder, b/ another one below a readable level; c/ is readable.
class UnreadableFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.File("a/locked/inside.txt", "x");
    tree.File("b/deeper/locked/inside.txt", "x");
    tree.File("c/seen.txt", "x");
    tree.Chmod("a/locked", 0);
    tree.Chmod("b/deeper/locked", 0);
    options.bindByPermissions = true;
  }
  TempTree tree;
  RunOptions options;
};

TEST_F(UnreadableFolders, AreCountedInTheSummary) {
  const RunResult r = RunFind({"-n", "*.txt", tree.Root()}, options);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, tree.Path("c/seen.txt") + "\n");
  EXPECT_TRUE(std::regex_match(
      r.err, std::regex(R"(7 folder\(s\) searched and 1 file\(s\) found - \d+\.\d{3} second\(s\))"
                        R"( - 2 folder\(s\) could not be read\n)")))
      << r.err;
}

TEST_F(UnreadableFolders, AreNamedWithVerbose) {
  const RunResult r = RunFind({"--verbose", "-n", "*.txt", tree.Root()}, options);
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> lines = SortedLines(r.err);
  ASSERT_EQ(lines.size(), 3u) << r.err;
  EXPECT_EQ(lines[1], "vindrel-find: " + tree.Path("a/locked") + ": Permission denied");
  EXPECT_EQ(lines[2], "vindrel-find: " + tree.Path("b/deeper/locked") + ": Permission denied");
  EXPECT_NE(lines[0].find("2 folder(s) could not be read"), std::string::npos) << lines[0];
}

TEST_F(UnreadableFolders, AreEventsInJson) {
  const RunResult r = RunFind({"--format", "json", "-n", "*.txt", tree.Root()}, options);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  std::vector<std::string> unreadable;
  std::string previous;
  int finishCount = -1;
  for (const std::string& line : SortedLines(r.out)) {
    const auto event = ParseJson(line);
    ASSERT_TRUE(event.has_value()) << line;
    const std::string kind = (*event)["event"].Utf8();
    if (kind == "finish") finishCount = static_cast<int>((*event)["unreadable"].number);
    if (kind != "unreadable") continue;
    EXPECT_EQ(event->Keys(), (std::vector<std::string>{"event", "folder", "level", "error"}));
    EXPECT_EQ((*event)["error"].Utf8(), "Permission denied");
    unreadable.push_back((*event)["folder"].Utf8() + " " +
                         std::to_string(static_cast<int>((*event)["level"].number)));
  }
  EXPECT_EQ(unreadable, (std::vector<std::string>{tree.Path("a/locked/") + " 3",
                                                  tree.Path("b/deeper/locked/") + " 4"}));
  EXPECT_EQ(finishCount, 2);
  // The event follows the folder event of the same folder.
  EXPECT_NE(r.out.find("{\"event\":\"folder\",\"folder\":\"" + tree.Path("a/locked/") +
                       "\",\"level\":3}\n{\"event\":\"unreadable\""),
            std::string::npos)
      << r.out;
}

// ---- -X ------------------------------------------------------------------------------------

struct ExcludeRow {
  const char* label;
  std::vector<std::string> args;  // "@/x" stands for the fixture's path x
  std::vector<std::string> expected;
  std::vector<std::string> keptOut;  // folders that get no folder event, nor anything below them
};

void PrintTo(const ExcludeRow& row, std::ostream* os) {
  *os << row.label;
}

class ExcludeFolders : public SuiteTree<ExcludeFolders, ExcludeRow> {
 public:
  static void Build(TempTree& t) {
    for (const char* path : {"top.txt", "src/a.txt", "src/.git/objects/o.txt", "src/build/b.txt",
                             "lib/build/c.txt", "lib/Build2/d.txt"})
      t.File(path, "x");
  }
};

TEST_P(ExcludeFolders, KeepTheWalkOutOfMatchingFolders) {
  std::vector<std::string> args = {"--all-attributes", "-n", "*.txt", "--format", "json"};
  for (const auto& arg : ExpandPaths(*tree, GetParam().args)) args.push_back(arg);
  const RunResult r = RunFind(args);
  std::vector<std::string> matches, folders;
  EXPECT_EQ(r.status, GetParam().expected.empty() ? 1 : 0) << r.err;
  for (const std::string& line : SortedLines(r.out)) {
    const auto event = ParseJson(line);
    ASSERT_TRUE(event.has_value()) << line;
    const std::string kind = (*event)["event"].Utf8();
    if (kind == "match") matches.push_back((*event)["location"].Utf8() + (*event)["name"].Utf8());
    if (kind == "folder") folders.push_back((*event)["folder"].Utf8());
  }
  std::vector<std::string> expected;
  for (const auto& path : GetParam().expected) expected.push_back(tree->Path(path));
  std::sort(expected.begin(), expected.end());
  std::sort(matches.begin(), matches.end());
  EXPECT_EQ(matches, expected) << r.err;
  for (const auto& folder : folders)
    for (const auto& out : GetParam().keptOut)
      EXPECT_NE(folder.rfind(tree->Path(out), 0), 0u) << folder << " was entered";
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ExcludeFolders,
    ::testing::Values(
        ExcludeRow{"None",
                   {"@/"},
                   {"top.txt", "src/a.txt", "src/.git/objects/o.txt", "src/build/b.txt",
                    "lib/build/c.txt", "lib/Build2/d.txt"},
                   {}},
        ExcludeRow{"ByName",
                   {"-X", "build", "@/"},
                   {"top.txt", "src/a.txt", "src/.git/objects/o.txt", "lib/Build2/d.txt"},
                   {"src/build/", "lib/build/"}},
        ExcludeRow{"ByNameWithoutRegardToCase",
                   {"-X", "BUILD*", "@/"},
                   {"top.txt", "src/a.txt", "src/.git/objects/o.txt"},
                   {"src/build/", "lib/build/", "lib/Build2/"}},
        ExcludeRow{"ByFullPath",
                   {"--exclude-folder", "@/src/build", "@/"},
                   {"top.txt", "src/a.txt", "src/.git/objects/o.txt", "lib/build/c.txt",
                    "lib/Build2/d.txt"},
                   {"src/build/"}},
        ExcludeRow{"ByFullPathWithTrailingDelimiter",
                   {"-X", "@/lib/", "@/"},
                   {"top.txt", "src/a.txt", "src/.git/objects/o.txt", "src/build/b.txt"},
                   {"lib/"}},
        ExcludeRow{"ByPathMaskAtAnyDepth",
                   {"-X", "*/.git", "-X", "*/lib/build", "@/"},
                   {"top.txt", "src/a.txt", "src/build/b.txt", "lib/Build2/d.txt"},
                   {"src/.git/", "lib/build/"}},
        // As fd's --exclude: a relative path is taken below each location.
        ExcludeRow{"RelativePathBelowTheLocation",
                   {"-X", "src/build", "@/"},
                   {"top.txt", "src/a.txt", "src/.git/objects/o.txt", "lib/build/c.txt",
                    "lib/Build2/d.txt"},
                   {"src/build/"}},
        ExcludeRow{"DotRelativePath",
                   {"-X", "./lib/build", "@/"},
                   {"top.txt", "src/a.txt", "src/.git/objects/o.txt", "src/build/b.txt",
                    "lib/Build2/d.txt"},
                   {"lib/build/"}},
        ExcludeRow{"RelativePathBelowEachLocation",
                   {"-X", "./build", "-X", ".git/objects", "@/src", "@/lib"},
                   {"src/a.txt", "lib/Build2/d.txt"},
                   {"src/build/", "lib/build/", "src/.git/objects/"}},
        ExcludeRow{"RelativePathIsAnchoredToTheLocation",
                   {"-X", ".git/objects", "@/"},
                   {"top.txt", "src/a.txt", "src/.git/objects/o.txt", "src/build/b.txt",
                    "lib/build/c.txt", "lib/Build2/d.txt"},
                   {}},
        ExcludeRow{"TheLocationItselfIsStillSearched",
                   {"-X", "src", "@/src"},
                   {"src/a.txt", "src/.git/objects/o.txt", "src/build/b.txt"},
                   {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ExcludeFolder, AnExcludedFolderIsNotCountedAsSearched) {
  TempTree tree;
  tree.File("keep/a.txt", "x");
  tree.File("skip/inner/b.txt", "x");
  const RunResult r = RunFind({"-X", "skip", tree.Root()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, tree.Path("keep/a.txt") + "\n");
  EXPECT_EQ(r.err.rfind("2 folder(s) searched and 1 file(s) found", 0), 0u) << r.err;
}

}  // namespace
}  // namespace vindrel::test
