// --threaded walks on the worker thread and reports the same entries as the plain walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/FindRunner.h"
#include "tests/cli/InterruptCheck.h"
#include "tests/cli/JsonLite.h"
#include "tests/support/TempTree.h"

namespace vindrel::test {
namespace {

TEST(ThreadedSearch, ReportsTheSamePathsAsTheUnthreadedSearch) {
  TempTree tree;
  for (int f = 0; f < 12; ++f) {
    const std::string folder = "f" + std::to_string(f) + "/";
    for (int i = 0; i < 15; ++i)
      tree.File(folder + "n" + std::to_string(i) + (i % 3 ? ".txt" : ".log"));
    tree.File(folder + ".hidden", "x");
    tree.File(folder + "deeper/more/leaf.txt", "x");
  }
  tree.Symlink("loop", ".");  // a link back into the tree is walked once
  for (const std::vector<std::string>& extra :
       {std::vector<std::string>{}, {"--all-attributes"}, {"-n", "*.txt", "--max-level", "3"}}) {
    std::vector<std::string> args = extra;
    args.push_back(tree.Root());
    const RunResult plain = RunFind(args);
    args.push_back("--threaded");
    const RunResult threaded = RunFind(args);
    EXPECT_EQ(threaded.status, plain.status);
    EXPECT_EQ(threaded.status, 0) << threaded.err;
    EXPECT_FALSE(plain.out.empty());
    EXPECT_EQ(SortedLines(threaded.out), SortedLines(plain.out));
  }
}

TEST(ThreadedSearch, JsonEventsKeepTheirOrderAndCounts) {
  TempTree tree;
  tree.File("a.txt", "x");
  tree.File("sub/b.txt", "x");
  const RunResult r = RunFind({"--threaded", "--format", "json", tree.Root()});
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::string> kinds;
  for (const JsonValue& value : JsonLines(r.out)) {
    kinds.push_back(value["event"].Utf8());
    if (kinds.back() == "finish") {
      EXPECT_EQ(value["folders"].number, 2);
      EXPECT_EQ(value["matches"].number, 2);
      EXPECT_FALSE(value["aborted"].boolean);
    }
  }
  EXPECT_EQ(kinds,
            (std::vector<std::string>{"begin", "folder", "match", "folder", "match", "finish"}));
}

TEST(ThreadedSearch, CtrlCAbortsTheWorkerAndExits130) {
  ExpectCtrlCAbortsTheSearch(true);
}

}  // namespace
}  // namespace vindrel::test
