// What a run of vindrel-find listed, held against the fixture's paths.
#pragma once

#include <string>
#include <vector>

#include "tests/cli/FindRunner.h"
#include "tests/support/TempTree.h"

namespace vindrel::test {

// The full paths of the tree's `relative` entries, sorted as SortedLines sorts.
std::vector<std::string> Absolute(const TempTree& tree, std::vector<std::string> relative);

// Expects the run to have listed exactly the tree's `expected` entries (relative, in any
// order), one a line, and to have ended with status 0, or 1 when there are none.
void ExpectFound(const RunResult& r, const TempTree& tree,
                 const std::vector<std::string>& expected);

}  // namespace vindrel::test
