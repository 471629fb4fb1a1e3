// Ctrl-C during a search, observed through the json output.
#include "tests/cli/InterruptCheck.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "tests/cli/FindRunner.h"
#include "tests/cli/JsonLite.h"
#include "tests/support/TempTree.h"

namespace vindrel::test {

// Interrupts a search that is stuck on a full output pipe and checks that it still ends its json
// output properly. The order matters: read two lines, signal, drain, then wait.
void ExpectCtrlCAbortsTheSearch(bool threaded) {
  TempTree tree;
  constexpr int kFolders = 20, kFilesPerFolder = 150;  // far more output than any buffer holds
  for (int f = 0; f < kFolders; ++f)
    for (int i = 0; i < kFilesPerFolder; ++i)
      tree.File("d" + std::to_string(f) + "/file-with-a-longish-name-" + std::to_string(i) +
                ".txt");

  std::vector<std::string> args = {"--format", "json", tree.Root()};
  if (threaded) args.push_back("--threaded");
  RunningFind find(args, 4096);
  std::string line;
  ASSERT_TRUE(find.ReadLine(line));
  EXPECT_EQ(line, "{\"event\":\"begin\"}");
  // A folder event shows that the walk has begun, so the signal cannot arrive before it.
  ASSERT_TRUE(find.ReadLine(line));
  EXPECT_EQ(line.rfind("{\"event\":\"folder\"", 0), 0u) << line;

  find.Signal(SIGINT);
  // Drained before Wait, because a process blocked on the full pipe could not exit.
  const std::string rest = find.ReadAll();
  // 128 + SIGINT (2). WaitFor gives the same number for a death by signal, so the finish event
  // below is what shows an orderly end.
  EXPECT_EQ(find.Wait(), 130);
  EXPECT_EQ(find.ReadErrors(), "");

  ASSERT_FALSE(rest.empty());
  ASSERT_EQ(rest.back(), '\n');
  // Starts before the final newline: in "a\nb\n" the search from index 2 finds 1, and the last
  // line is "b\n".
  const std::size_t lastStart = rest.rfind('\n', rest.size() - 2);
  const std::string last = rest.substr(lastStart == std::string::npos ? 0 : lastStart + 1);
  const auto finish = ParseJson(last);
  ASSERT_TRUE(finish.has_value()) << last;
  EXPECT_EQ((*finish)["event"].Utf8(), "finish");
  EXPECT_TRUE((*finish)["aborted"].boolean);
  EXPECT_LT((*finish)["matches"].number, kFolders * kFilesPerFolder);
}

}  // namespace vindrel::test
