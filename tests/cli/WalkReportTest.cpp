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

// ---- entries that cannot be looked up ----------------------------------------------------

// s/ can be listed but not searched (mode 644): its names can be read, the details of its
// entries cannot.
class UnsearchableFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 1; i <= kEntries; ++i) tree.File("s/d" + std::to_string(i) + ".txt", "x");
    tree.File("seen.txt", "x");
    tree.Chmod("s", 0644);
    options.bindByPermissions = true;
  }
  // Enough for the walk's helper to take the folder.
  static constexpr int kEntries = 6;
  TempTree tree;
  RunOptions options;
};

// Whatever the format, an entry is listed, or it is counted and named with --verbose; never
// dropped without a word, with the walk's helper or without.
TEST_F(UnsearchableFolder, EveryFormatListsTheEntryOrCountsIt) {
  const struct {
    const char* label;
    std::vector<std::string> args;
    bool listed;  // a name is all the format needs
  } rows[] = {
      {"plain", {}, true},
      {"null", {"-0"}, true},
      {"table", {"--format", "table"}, false},
      {"size criterion", {"--max-size", "1K"}, false},
      {"json", {"--format", "json"}, false},
  };
  const std::regex summary(R"(2 folder\(s\) searched and (\d+) file\(s\) found - \d+\.\d{3})"
                           R"( second\(s\)( - 6 entries could not be read)?\n)");
  for (const auto& row : rows) {
    for (const char* ahead : {"VINDREL_READAHEAD=0", "VINDREL_READAHEAD=1"}) {
      SCOPED_TRACE(std::string(row.label) + ", " + ahead);
      RunOptions run = options;
      run.extraEnv.push_back(ahead);
      std::vector<std::string> args = row.args;
      args.insert(args.begin(), "--verbose");
      args.push_back(tree.Root());
      const RunResult r = RunFind(args, run);
      EXPECT_EQ(r.status, 0);
      std::vector<std::string> expected;  // the entries to be named
      if (!row.listed)
        for (int i = 1; i <= kEntries; ++i)
          expected.push_back(tree.Path("s/d" + std::to_string(i) + ".txt"));
      const bool json = !row.args.empty() && row.args.back() == "json";
      int listed = 0;
      if (json) {
        int counted = -1;
        std::vector<std::string> events;
        for (const JsonValue& event : JsonLines(r.out)) {
          const std::string kind = event["event"].Utf8();
          if (kind == "finish") counted = static_cast<int>(event["unreadableEntries"].number);
          if (kind == "match" && event["name"].Utf8().starts_with("d")) ++listed;
          if (kind != "unreadable") continue;
          EXPECT_EQ(event.Keys(), (std::vector<std::string>{"event", "location", "name", "path",
                                                            "level", "error"}));
          EXPECT_EQ(event["location"].Utf8(), tree.Path("s/"));
          EXPECT_EQ(event["level"].number, 2);
          EXPECT_EQ(event["error"].Utf8(), "Permission denied");
          events.push_back(event["path"].Utf8());
        }
        EXPECT_EQ(counted, row.listed ? 0 : kEntries);
        std::sort(events.begin(), events.end());
        EXPECT_EQ(events, expected);
      } else {
        EXPECT_NE(r.out.find("seen.txt"), std::string::npos) << r.out;
        for (int i = 1; i <= kEntries; ++i)
          if (r.out.find("d" + std::to_string(i) + ".txt") != std::string::npos) ++listed;
        std::smatch parts;
        const std::string last = r.err.substr(r.err.rfind('\n', r.err.size() - 2) + 1);
        ASSERT_TRUE(std::regex_match(last, parts, summary)) << r.err;
        EXPECT_EQ(parts[2].matched, !row.listed) << r.err;
      }
      EXPECT_EQ(listed, row.listed ? kEntries : 0) << r.out;
      // --verbose names each entry passed over, in every format.
      std::vector<std::string> named;
      const std::string prefix = "vindrel-find: ";
      const std::string suffix = ": Permission denied";
      for (const std::string& line : SortedLines(r.err))
        if (line.starts_with(prefix) && line.ends_with(suffix))
          named.push_back(line.substr(prefix.size(), line.size() - prefix.size() - suffix.size()));
      std::sort(named.begin(), named.end());
      EXPECT_EQ(named, expected);
    }
  }
}

// Without --verbose the entries are only counted.
TEST_F(UnsearchableFolder, EntriesAreCountedWithoutVerbose) {
  const RunResult r = RunFind({"--format", "table", tree.Root()}, options);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(std::regex_match(
      r.err, std::regex(R"(2 folder\(s\) searched and 1 file\(s\) found - \d+\.\d{3} second\(s\))"
                        R"( - 6 entries could not be read\n)")))
      << r.err;
}

// A file whose content cannot be read is neither listed nor dropped without a word, whether
// the phrase is sought or its absence (-x): counted, and named with --verbose, as grep does.
TEST(UnreadableContent, IsCountedAndNamedForAPhraseAndItsAbsence) {
  TempTree tree;
  tree.File("has.txt", "a needle");
  tree.File("hay.txt", "hay");
  tree.File("locked.txt", "a needle");
  tree.Chmod("locked.txt", 0);
  RunOptions options;
  options.bindByPermissions = true;
  const struct {
    std::vector<std::string> args;
    const char* listed;
  } rows[] = {
      {{"-c", "needle"}, "has.txt"},
      {{"-x", "-c", "needle"}, "hay.txt"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.args.front());
    std::vector<std::string> args = row.args;
    args.push_back("--verbose");
    args.push_back(tree.Root());
    const RunResult r = RunFind(args, options);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, tree.Path(row.listed) + "\n");
    EXPECT_TRUE(std::regex_match(
        r.err, std::regex("vindrel-find: " + tree.Path("locked.txt") +
                          R"(: Permission denied\n1 folder\(s\) searched and 1 file\(s\) found)"
                          R"( - \d+\.\d{3} second\(s\) - 1 entry could not be read\n)")))
        << r.err;

    args.insert(args.begin(), {"--format", "json"});
    const RunResult json = RunFind(args, options);
    std::vector<std::string> unreadable;
    for (const JsonValue& event : JsonLines(json.out))
      if (event["event"].Utf8() == "unreadable") unreadable.push_back(event["path"].Utf8());
    EXPECT_EQ(unreadable, std::vector<std::string>{tree.Path("locked.txt")}) << json.out;
  }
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
