// A fixture tree made once for all the tests of a suite: the suite derives from
// SharedTree<Suite> (or SharedTree<Suite, ::testing::TestWithParam<Row>>) and says what the
// tree holds in a static Fill(TempTree&).
#pragma once

#include <gtest/gtest.h>

#include "tests/support/TempTree.h"

namespace vindrel::test {

template <typename Suite, typename Base = ::testing::Test>
class SharedTree : public Base {
 public:
  static void SetUpTestSuite() {
    tree = new TempTree();
    Suite::Fill(*tree);
  }
  static void TearDownTestSuite() {
    delete tree;
    tree = nullptr;
  }

 protected:
  static inline TempTree* tree = nullptr;
};

}  // namespace vindrel::test
