// Searches under the limits a user or a service may set: few descriptors, no threads. Each
// runs the real program in a child that lowers its own limit before it starts.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/cli/FindRunner.h"
#include "tests/support/TempTree.h"

namespace vindrel::test {
namespace {

constexpr const char* kPrlimit = "/usr/bin/prlimit";

// A deep chain and wide folders, every file holding the phrase; the paths, sorted.
std::vector<std::string> PhraseTree(TempTree& tree) {
  std::vector<std::string> files;
  files.push_back(tree.Path(tree.Chain("", "deep", 150, "leaf.txt", "needle")));
  for (int i = 0; i < 30; ++i) {
    const std::string name = "wide/" + std::to_string(i) + "/f.txt";
    tree.File(name, "a needle here");
    files.push_back(tree.Path(name));
  }
  tree.File("top.txt", "needle");
  files.push_back(tree.Path("top.txt"));
  std::sort(files.begin(), files.end());
  return files;
}

// The walk's path and the helper give up descriptors before a file to read goes without one.
TEST(Limits, FewDescriptorsStillReadEveryFile) {
  if (::access(kPrlimit, X_OK) != 0) GTEST_SKIP() << "no " << kPrlimit;
  TempTree tree;
  const std::vector<std::string> expected = PhraseTree(tree);
  for (const int limit : {16, 20, 28, 32, 64}) {
    SCOPED_TRACE(limit);
    RunOptions options;
    const std::string n = std::to_string(limit);
    options.launcher = {kPrlimit, "--nofile=" + n + ":" + n};
    const RunResult r = RunFind({"-c", "needle", tree.Root()}, options);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(SortedLines(r.out), expected);
    EXPECT_EQ(r.err.find("could not be read"), std::string::npos) << r.err;
  }
}

// Without a thread to spare (a limit on processes or memory) the search runs on one thread.
TEST(Limits, NoThreadToSpareStillSearches) {
  if (::access(kPrlimit, X_OK) != 0) GTEST_SKIP() << "no " << kPrlimit;
  TempTree tree;
  const std::vector<std::string> expected = PhraseTree(tree);
  RunOptions options;
  // The limit counts the processes of the real user: root is exempt, so a user with no
  // other process runs it, and one process is all it may have.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chmod(tree.Root().c_str(), 0755), 0);
    options.launcher = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  }
  options.launcher.insert(options.launcher.end(), {kPrlimit, "--nproc=1:1"});
  // The leak checker of a sanitizer build needs a thread of its own at exit, which this limit
  // denies; it would end the program with its own error after the search.
  options.extraEnv.push_back("ASAN_OPTIONS=detect_leaks=0");
  for (const char* format : {"plain", "json"}) {
    SCOPED_TRACE(format);
    const RunResult r = RunFind({"-c", "needle", "--format", format, tree.Root()}, options);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("Resource temporarily unavailable"), std::string::npos) << r.err;
    if (std::string(format) == "plain")
      EXPECT_EQ(SortedLines(r.out), expected);
    else
      EXPECT_NE(r.out.find("\"matches\":32"), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace vindrel::test
