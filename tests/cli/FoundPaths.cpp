// What a run of vindrel-find listed, held against the fixture's paths.
#include "tests/cli/FoundPaths.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vindrel::test {

std::vector<std::string> Absolute(const TempTree& tree, std::vector<std::string> relative) {
  for (auto& path : relative) path = tree.Path(path);
  std::sort(relative.begin(), relative.end());
  return relative;
}

void ExpectFound(const RunResult& r, const TempTree& tree,
                 const std::vector<std::string>& expected) {
  EXPECT_EQ(SortedLines(r.out), Absolute(tree, expected)) << r.err;
  EXPECT_EQ(r.status, expected.empty() ? 1 : 0) << r.err;
}

}  // namespace vindrel::test
