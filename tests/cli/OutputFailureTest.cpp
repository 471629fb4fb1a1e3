// Output that cannot be written: the first failed write ends the search at once, the summary
// says it was cut short, and the exit status is 2; help, version and --explain fail too.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/cli/FindRunner.h"
#include "tests/support/SuiteTree.h"

namespace vindrel::test {
namespace {

// Sends the program's output to /dev/full, where every write fails for lack of space, or starts it
// with standard streams closed, then checks the exit status and the messages. The large tree makes
// a write fail while the walk is still going on; the trees of one file fail only at the end. The
// sizes below set both the tree and the bounds on how far a cut search may get.
constexpr int kFolders = 40;
constexpr int kFilesPerFolder = 100;

class FullDisk : public SuiteTree<FullDisk, bool> {
 public:
  static void Build(TempTree& t) {
    // About 360 KiB of paths, several times the output buffer.
    for (int f = 0; f < kFolders; ++f)
      for (int i = 0; i < kFilesPerFolder; ++i)
        t.File("folder-" + std::to_string(f) + "/a-rather-long-file-name-" + std::to_string(i) +
               ".txt");
  }
};

// The parameter adds --threaded, so both ways of searching have to stop early.
TEST_P(FullDisk, TheFirstFailedWriteCutsTheSearchShort) {
  RunOptions options;
  options.stdoutPath = "/dev/full";
  std::vector<std::string> args = {tree->Root()};
  if (GetParam()) args.insert(args.begin(), "--threaded");
  const RunResult r = RunFind(args, options);
  EXPECT_EQ(r.status, 2);
  // Has to match the whole error text, so a second error line or a missing summary fails. The two
  // groups catch the folder and file counts.
  const std::regex lines(
      R"(vindrel-find: cannot write the output: No space left on device\n)"
      R"(Search cut short, the output failed - (\d+) folder\(s\) searched and (\d+) file\(s\) )"
      R"(found - \d+\.\d{3} second\(s\)\n)");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(r.err, m, lines)) << r.err;
  // Stopped at the first failure, long before the end of the walk.
  EXPECT_LT(std::stoi(m[1]), kFolders / 2) << r.err;
  // Half of 40 times 100 files, so fewer than 2,000 may be found.
  EXPECT_LT(std::stoi(m[2]), kFolders * kFilesPerFolder / 2) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Cli, FullDisk, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Threaded" : "Unthreaded"; });

// One short path fits in the output buffer, so no write fails until the buffer is emptied at the
// end.
TEST(FullDisk, ASmallResultFailsAtTheLastWrite) {
  TempTree tree;
  tree.File("a.txt", "x");
  RunOptions options;
  options.stdoutPath = "/dev/full";
  for (const char* format : {"plain", "table", "json"}) {
    const RunResult r = RunFind({"--format", format, tree.Root()}, options);
    EXPECT_EQ(r.status, 2) << format;
    EXPECT_NE(r.err.find("vindrel-find: cannot write the output: No space left on device\n"),
              std::string::npos)
        << format << ": " << r.err;
  }
}

TEST(FullDisk, HelpVersionAndExplainFailToo) {
  RunOptions options;
  options.stdoutPath = "/dev/full";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"-h"}, {"--version"}, {"--explain", "/"}}) {
    const RunResult r = RunFind(args, options);
    EXPECT_EQ(r.status, 2) << args[0];
    // No search ran, so the message stands alone without a summary.
    EXPECT_EQ(r.err, "vindrel-find: cannot write the output: No space left on device\n") << args[0];
  }
}

TEST(ClosedStream, ClosedStandardOutputIsRefusedBeforeAnythingIsWritten) {
  TempTree tree;
  tree.File("a.txt", "x");
  RunOptions options;
  // With descriptor 1 free, the next file the program opens could get that number, and results
  // would be written into it.
  options.closedDescriptors = {1};
  for (const char* format : {"plain", "json"}) {
    const RunResult r = RunFind({"--format", format, tree.Root()}, options);
    EXPECT_EQ(r.status, 2) << format;
    EXPECT_EQ(r.err, "vindrel-find: standard output is closed\n") << format;
  }
}

TEST(ClosedStream, ClosedInputAndErrorLeaveTheResultsWhole) {
  TempTree tree;
  tree.File("a.txt", "x");
  tree.File("b/c.txt", "x");
  RunOptions options;
  // Files opened later may get the numbers 0 and 2, and the summary has nowhere to go; neither may
  // change the results or the status.
  options.closedDescriptors = {0, 2};
  const RunResult r = RunFind({"--threaded", tree.Root()}, options);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(SortedLines(r.out),
            (std::vector<std::string>{tree.Path("a.txt"), tree.Path("b/c.txt")}));
}

}  // namespace
}  // namespace vindrel::test
