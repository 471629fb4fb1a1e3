// A fixture tree made once for all the cases of a parameterized suite and removed after them.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/TempTree.h"

namespace vindrel::test {

// `Suite` derives from SuiteTree<Suite, Param> and fills the tree in `static void
// Build(TempTree&)`; its cases read the tree through `tree`.
template <class Suite, class Param>
class SuiteTree : public ::testing::TestWithParam<Param> {
 protected:
  static void SetUpTestSuite() {
    tree = std::make_unique<TempTree>();
    Suite::Build(*tree);
  }
  static void TearDownTestSuite() { tree.reset(); }

  static inline std::unique_ptr<TempTree> tree;
};

}  // namespace vindrel::test
