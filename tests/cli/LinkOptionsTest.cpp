// The walk's switches on the command line: -P keeps the walk off links to folders, --xdev on
// each location's file system.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/cli/FindRunner.h"
#include "tests/support/TempTree.h"

namespace vindrel::test {
namespace {

// Runs the program over temporary trees that hold links to folders and compares the printed paths
// with exact expected lists. Lines cuts the output at each newline and sorts it, so the order of
// the walk does not matter, but expected lists have to be written in sorted order. A last line
// without its newline is kept too, and empty output gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

TEST(LinkOptions, NoFollowReportsLinksWithoutEnteringThem) {
  TempTree tree, elsewhere;
  tree.File("own/a.txt", "x");
  elsewhere.File("b.txt", "x");
  tree.Symlink("out", elsewhere.Root());
  struct Row {
    std::vector<std::string> args;
    std::vector<std::string> expected;
  };
  // By default b.txt is found through the link. In the last row the mask "out" matches the link
  // itself, which is printed while nothing below it is.
  const Row rows[] = {
      {{"-n", "*.txt"}, {tree.Path("out/b.txt"), tree.Path("own/a.txt")}},
      {{"-P", "-n", "*.txt"}, {tree.Path("own/a.txt")}},
      {{"--no-follow", "--all-attributes", "-n", "out;*.txt"},
       {tree.Path("out"), tree.Path("own/a.txt")}},
  };
  for (const Row& row : rows) {
    std::vector<std::string> args = row.args;
    args.push_back(tree.Root());
    const RunResult r = RunFind(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Lines(r.out), row.expected) << testing::PrintToString(row.args);
  }
  // Asking for both -L and -P is refused; the later one does not simply win.
  EXPECT_EQ(RunFind({"-L", "-P", tree.Root()}).status, 2);
}

TEST(LinkOptions, OneFileSystemStaysOnTheLocationsDevice) {
  // /proc is a file system of its own wherever the tests run.
  TempTree tree;
  tree.File("a.txt", "x");
  tree.Symlink("proc", "/proc/self");
  struct stat own {
  }, proc{};
  ASSERT_EQ(::stat(tree.Root().c_str(), &own), 0);
  ASSERT_EQ(::stat("/proc/self", &proc), 0);
  // On one shared device --xdev would have nothing to stop at, and the runs below would prove
  // nothing.
  ASSERT_NE(own.st_dev, proc.st_dev);
  for (const char* option : {"--xdev", "--one-file-system"}) {
    const RunResult r = RunFind({option, "-d", "2", "--all-attributes", "-n", "*", tree.Root()});
    EXPECT_EQ(r.status, 0) << r.err;
    // The link proc is listed as an entry of the tree, but no path below it may appear.
    EXPECT_EQ(Lines(r.out), (std::vector<std::string>{tree.Path("a.txt"), tree.Path("proc")}))
        << option;
  }
  // Without it, the link's folder is walked.
  const RunResult r = RunFind({"-d", "2", "--all-attributes", "-n", "*", tree.Root()});
  EXPECT_NE(r.out.find(tree.Path("proc/status") + "\n"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace vindrel::test
