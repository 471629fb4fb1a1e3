// The walk on a real Windows folder tree: hidden and system entries as the file system marks
// them, folders named twice in different case, trees deeper than MAX_PATH, threads.
#include <gtest/gtest.h>

#include "engine/SearchComponent.h"
#include "platform/Unicode.h"
#include "tests/support/WalkRecorder.h"
#include "tests/win32/Win32Tree.h"

namespace vindrel {
namespace {

using platform::Utf16ToUtf8;
using test::Win32Tree;

test::WalkResult Search(const Win32Tree& tree, std::u16string_view location,
            const std::function<void(TSearchCriteria&)>& setup, bool threaded = false) {
  TFindFileW finder;
  finder.Criteria().Files().SetLocation(location);
  setup(finder.Criteria());
  return test::CollectWalk(finder, Utf16ToUtf8(tree.Root()), threaded);
}

using Names = std::vector<std::string>;

TEST(Win32Walk, HiddenAndSystemEntriesAreLeftOutByDefault) {
  Win32Tree tree;
  tree.File(u"a.txt");
  tree.File(u"hidden.txt");
  tree.File(u"system.txt");
  tree.File(u"secret\\inner.txt");
  tree.File(u"open\\b.txt");
  if (!tree.SetAttributes(u"hidden.txt", platform::FILE_ATTRIBUTE_HIDDEN) ||
      !tree.SetAttributes(u"system.txt", platform::FILE_ATTRIBUTE_SYSTEM) ||
      !tree.SetAttributes(u"secret", platform::FILE_ATTRIBUTE_HIDDEN))
    GTEST_SKIP() << "the file system does not keep hidden and system bits (Wine keeps them in "
                    "extended attributes, which this host file system lacks)";
  const test::WalkResult fresh =
      Search(tree, tree.Root(), [](TSearchCriteria& c) { c.Files().SetFileName(u"*.txt"); });
  EXPECT_EQ(fresh.matches, (Names{"a.txt", "open\\b.txt"}));
  EXPECT_EQ(fresh.folders, (Names{"", "open\\"}));

  const test::WalkResult all = Search(tree, tree.Root(), [](TSearchCriteria& c) {
    c.Files().SetFileName(u"*.txt");
    c.Attributes().Clear();
  });
  EXPECT_EQ(all.matches,
            (Names{"a.txt", "hidden.txt", "open\\b.txt", "secret\\inner.txt", "system.txt"}));
}

TEST(Win32Walk, AFolderNamedTwiceInDifferentCaseIsWalkedOnce) {
  Win32Tree tree;
  tree.File(u"Data\\a.txt");
  const std::u16string upper = tree.Path(u"DATA");
  const test::WalkResult walk = Search(tree, tree.Path(u"Data") + u";" + upper + u"\\",
                           [](TSearchCriteria& c) { c.Files().SetFileName(u"*.txt"); });
  ASSERT_EQ(walk.matches.size(), 1u);
  EXPECT_EQ(walk.folders.size(), 1u);
}

TEST(Win32Walk, TreesDeeperThanMaxPathAreWalked) {
  Win32Tree tree;
  const std::u16string deep = test::DeepFolders(20);
  tree.File(deep + u"deep.txt", "needle");
  tree.File(u"top.txt", "needle");
  const test::WalkResult walk = Search(tree, tree.Root(), [](TSearchCriteria& c) {
    c.Files().SetFileName(u"*.txt");
    c.Content().SetPhrase(u"needle");
  });
  EXPECT_EQ(walk.matches, (Names{Utf16ToUtf8(deep) + "deep.txt", "top.txt"}));
  EXPECT_EQ(walk.folders.size(), 21u);
}

TEST(Win32Walk, AThreadedSearchEndsThroughTheMessageWindow) {
  Win32Tree tree;
  for (int i = 0; i < 20; ++i) tree.File(u"f" + platform::Utf8ToUtf16(std::to_string(i)) + u".txt");
  const test::WalkResult walk = Search(
      tree, tree.Root(), [](TSearchCriteria& c) { c.Files().SetFileName(u"*.txt"); }, true);
  EXPECT_EQ(walk.matches.size(), 20u);
}

}  // namespace
}  // namespace vindrel
