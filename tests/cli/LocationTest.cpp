// Locations and path lines as typed: no folder part is the current folder, every byte of an
// argument counts, and a missing location is named, hinted at and makes the status 1.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "tests/cli/FindRunner.h"
#include "tests/support/TempTree.h"

namespace vindrel::test {
namespace {

struct Relative {
  const char* label;
  std::vector<std::string> args;
  std::vector<std::string> found;  // relative to the working folder, sorted
};

void PrintTo(const Relative& row, std::ostream* os) {
  *os << row.label;
}

class RelativeLines : public ::testing::TestWithParam<Relative> {};

// Run from inside the tree: a line without a folder part must stay there, never reach "/".
TEST_P(RelativeLines, StayInTheCurrentFolder) {
  TempTree tree;
  for (const char* file : {"hosts", "a.txt", "sub/hosts", "sub/b.txt", "sub/deep/hosts"})
    tree.File(file, "x");
  RunOptions options;
  options.workingDirectory = tree.Root();
  const RunResult r = RunFind(GetParam().args, options);
  std::vector<std::string> expected;
  for (const auto& file : GetParam().found) expected.push_back(tree.Path(file));
  EXPECT_EQ(SortedLines(r.out), expected) << r.err;
  EXPECT_EQ(r.status, expected.empty() ? 1 : 0) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cli, RelativeLines,
    ::testing::Values(
        Relative{"MaskOnly", {"-p", "*.txt"}, {"a.txt", "sub/b.txt"}},
        Relative{"NameOnly", {"-p", "hosts"}, {"hosts", "sub/deep/hosts", "sub/hosts"}},
        Relative{"ThisFolderOnly", {"-p", "<hosts"}, {"hosts"}},
        Relative{"TwoLevels", {"-p", "2>hosts"}, {"hosts", "sub/hosts"}},
        Relative{"SecondLevelOnly", {"-p", "2-2>hosts"}, {"sub/hosts"}},
        Relative{"RelativeFolder", {"-p", "<sub/hosts"}, {"sub/hosts"}},
        Relative{"PrefixAloneAsLocation", {"-n", "hosts", "<"}, {"hosts"}},
        Relative{"LevelsAloneAsLocation", {"-n", "hosts", "2>"}, {"hosts", "sub/hosts"}},
        Relative{"DotLocation", {"-n", "*.txt", "."}, {"a.txt", "sub/b.txt"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Location, SpacesAtEitherEndNameAnotherFolder) {
  TempTree tree;
  tree.File("lead/plain.txt", "x");
  tree.File(" lead/before.txt", "x");
  tree.File("lead /after.txt", "x");
  RunOptions options;
  options.workingDirectory = tree.Root();
  for (const auto& [location, file] :
       std::vector<std::pair<std::string, std::string>>{{" lead", " lead/before.txt"},
                                                        {"lead ", "lead /after.txt"},
                                                        {"lead", "lead/plain.txt"}}) {
    const RunResult r = RunFind({location}, options);
    EXPECT_EQ(r.out, tree.Path(file) + "\n") << "'" << location << "': " << r.err;
    EXPECT_EQ(r.status, 0) << "'" << location << "'";
  }
  const RunResult line = RunFind({"-p", " lead/*.txt"}, options);
  EXPECT_EQ(line.out, tree.Path(" lead/before.txt") + "\n") << line.err;
}

TEST(Location, APatternWhereAFolderGoesGetsAHintAndStatusOne) {
  TempTree tree;
  tree.File("README", "x");
  tree.File("docs/guide.md", "x");
  RunOptions options;
  options.workingDirectory = tree.Root();
  // The hint is typed as it stands: quoted where the shell would split or expand the name.
  for (const auto& [pattern, hint] : {std::pair{"README", "README"},
                                      {"NOTES", "NOTES"},
                                      {"my file", "'my file'"},
                                      {"*.txt", "'*.txt'"},
                                      {"it's", "'it'\\''s'"}}) {
    const RunResult r = RunFind({pattern, "docs"}, options);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, tree.Path("docs/guide.md") + "\n");
    EXPECT_NE(r.err.find(tree.Path(pattern) + ": "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("; to find names, use -n " + std::string(hint) + "\n"), std::string::npos)
        << r.err;
  }
  // A path with a delimiter was meant as a folder: the line says only what is wrong.
  const RunResult r = RunFind({"./NOTES", "docs"}, options);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.find("to find names"), std::string::npos) << r.err;
}

// What stands where a folder was named is said in plain words, and no folder is counted as
// searched there (each counts as one that could not be read).
TEST(Location, WhatIsNoFolderIsNamedAndNotCountedAsSearched) {
  TempTree tree;
  tree.File("notes.txt", "x");
  const struct {
    std::string location, line;
  } rows[] = {
      {tree.Path("notes.txt"), tree.Path("notes.txt") + ": is a file, not a folder"},
      {"/dev/null", "/dev/null: is a device, not a folder"},
      {tree.Path("missing"), tree.Path("missing") + ": No such file or directory"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.location);
    const RunResult r = RunFind({row.location});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("vindrel-find: " + row.line + "\n", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("\n0 folder(s) searched and 0 file(s) found - "), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(" - 1 folder(s) could not be read\n"), std::string::npos) << r.err;
  }
}

TEST(Location, AnUnreadableLevelPrefixLocationStillExitsOne) {
  TempTree tree;
  tree.File("a.txt", "x");
  const RunResult r = RunFind({"2>" + tree.Path("gone"), tree.Root()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, tree.Path("a.txt") + "\n");
  EXPECT_NE(r.err.find(tree.Path("gone") + ": No such file or directory\n"), std::string::npos)
      << r.err;
}

TEST(Location, ImpossibleLevelsWarnAndStillSearch) {
  TempTree tree;
  tree.File("a/b/c.txt", "x");
  const RunResult r = RunFind({"3-2>" + tree.Root()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("vindrel-find: warning: location '3-2>" + tree.Root() +
                            "': level 3 is deeper than level 2, so nothing there is reported\n",
                        0),
            0u)
      << r.err;
  EXPECT_NE(r.err.find(" folder(s) searched and 0 file(s) found"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace vindrel::test

namespace vindrel::test {
namespace {

// A relative location needs the current folder; one that was removed is never taken for
// another folder (the root would search the whole machine).
struct NoBase {
  const char* label;
  std::vector<std::string> args;
  const char* mention;  // what the message must name
};

void PrintTo(const NoBase& row, std::ostream* os) {
  *os << row.label;
}

class RemovedCurrentFolder : public ::testing::TestWithParam<NoBase> {};

TEST_P(RemovedCurrentFolder, IsAnErrorNamingWhy) {
  TempTree tree;
  tree.Folder("gone/");
  RunOptions options;
  // The shell enters the folder and removes it, then starts the program there.
  options.launcher = {"/bin/sh", "-c", "cd \"$0\" && rmdir \"$0\" && exec \"$@\"",
                      tree.Path("gone")};
  std::vector<std::string> args = {"-d", "1", "--all-attributes"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const RunResult r = RunFind(args, options);
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find(GetParam().mention), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("the current folder cannot be read (No such file or directory"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "not one line: " << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cli, RemovedCurrentFolder,
    ::testing::Values(NoBase{"NoLocation", {}, "location '.'"},
                      NoBase{"Dot", {"."}, "location '.'"},
                      NoBase{"RelativeFolder", {"sub"}, "location 'sub'"},
                      NoBase{"LevelPrefixed", {"2>sub"}, "location '2>sub'"},
                      NoBase{"PathLineWithoutFolder", {"-p", "*.txt"}, "--path '*.txt'"},
                      NoBase{"RelativePathLine", {"-p", "<sub/*.txt"}, "--path '<sub/*.txt'"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(RemovedCurrentFolder, AbsoluteLocationsStillWork) {
  TempTree tree;
  tree.File("kept/a.txt", "x");
  tree.Folder("gone/");
  RunOptions options;
  options.launcher = {"/bin/sh", "-c", "cd \"$0\" && rmdir \"$0\" && exec \"$@\"",
                      tree.Path("gone")};
  const RunResult r = RunFind({"-n", "*.txt", tree.Path("kept")}, options);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, tree.Path("kept/a.txt") + "\n");
}

// "~" without HOME and without a password entry has no folder to stand for.
TEST(HomeFolder, WithoutHomeOrPasswordEntryIsAnError) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as a user without a password entry";
  TempTree tree;
  RunOptions options;
  options.extraEnv = {"HOME"};
  options.launcher = {"/usr/bin/setpriv", "--reuid=48213", "--regid=48213", "--clear-groups"};
  options.workingDirectory = "/";
  const RunResult r = RunFind({"-d", "1", "~/"}, options);
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("location '~/': '~' stands for the home folder, and there is none"),
            std::string::npos)
      << r.err;
}

}  // namespace
}  // namespace vindrel::test
