// The walk on a real Windows folder tree: hidden and system entries as the file system marks
// them, folders named twice in different case, trees deeper than MAX_PATH, threads.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/SearchComponent.h"
#include "platform/Unicode.h"
#include "tests/win32/Win32Tree.h"

namespace vindrel {
namespace {

using platform::Utf16ToUtf8;
using test::Win32Tree;

// The folders announced and the matches reported, relative to the tree's root and sorted:
// the listing order is the file system's (and Wine's), not what is tested.
struct Walk {
  // The root itself appears as "", and folders below it keep their ending "\".
  std::vector<std::string> folders, matches;
};

// Runs one search and returns what its two handlers collected. The location is set before `setup`
// runs, so `setup` adds the other criteria and could still replace it.
Walk Search(const Win32Tree& tree, std::u16string_view location,
            const std::function<void(TSearchCriteria&)>& setup, bool threaded = false) {
  TFindFileW finder;
  finder.Criteria().Files().SetLocation(location);
  setup(finder.Criteria());
  Walk walk;
  const std::size_t root = tree.Root().size();
  // Cuts by length without comparing text, so a root written in another case is cut as well. The
  // min keeps substr from throwing on a path shorter than the root; such a path becomes "".
  const auto relative = [root](std::u16string_view path) {
    return Utf16ToUtf8(path.substr(std::min(root, path.size())));
  };
  finder.SetOnFolderChange([&](TFindFileW&, const std::u16string& folder, TFolderIgnore&) {
    walk.folders.push_back(relative(folder));
  });
  finder.SetOnFileMatch([&](TFindFileW&, const TFileDetails& d) {
    walk.matches.push_back(relative(std::u16string(d.Location) + std::u16string(d.Name)));
  });
  finder.SetThreaded(threaded);
  finder.Execute();
  // The handlers write into the local `walk`, so a threaded search must be over before the lists
  // are sorted and returned. Running the window's messages until the finder is idle ensures that.
  if (threaded) finder.ThreadWindow().RunUntil([&] { return !finder.Busy(); });
  std::ranges::sort(walk.folders);
  std::ranges::sort(walk.matches);
  return walk;
}

using Names = std::vector<std::string>;

TEST(Win32Walk, HiddenAndSystemEntriesAreLeftOutByDefault) {
  Win32Tree tree;
  tree.File(u"a.txt");
  tree.File(u"hidden.txt");
  tree.File(u"system.txt");
  tree.File(u"secret\\inner.txt");
  tree.File(u"open\\b.txt");
  // Without these bits on disk the expectations below mean nothing, so the test is skipped rather
  // than failed.
  if (!tree.SetAttributes(u"hidden.txt", platform::FILE_ATTRIBUTE_HIDDEN) ||
      !tree.SetAttributes(u"system.txt", platform::FILE_ATTRIBUTE_SYSTEM) ||
      !tree.SetAttributes(u"secret", platform::FILE_ATTRIBUTE_HIDDEN))
    GTEST_SKIP() << "the file system does not keep hidden and system bits (Wine keeps them in "
                    "extended attributes, which this host file system lacks)";
  // Only the mask is set, so the attribute criteria keep their defaults. inner.txt carries no
  // hidden bit itself; it is missing because its folder "secret" is not entered.
  const Walk fresh =
      Search(tree, tree.Root(), [](TSearchCriteria& c) { c.Files().SetFileName(u"*.txt"); });
  EXPECT_EQ(fresh.matches, (Names{"a.txt", "open\\b.txt"}));
  EXPECT_EQ(fresh.folders, (Names{"", "open\\"}));

  // With the attribute criteria cleared, the two marked files and the content of the marked folder
  // come back.
  const Walk all = Search(tree, tree.Root(), [](TSearchCriteria& c) {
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
  // The second text differs in case and also in its ending "\". Only counts are checked, so the
  // test does not depend on which spelling names the folder.
  const Walk walk = Search(tree, tree.Path(u"Data") + u";" + upper + u"\\",
                           [](TSearchCriteria& c) { c.Files().SetFileName(u"*.txt"); });
  ASSERT_EQ(walk.matches.size(), 1u);
  EXPECT_EQ(walk.folders.size(), 1u);
}

TEST(Win32Walk, TreesDeeperThanMaxPathAreWalked) {
  Win32Tree tree;
  // Twenty levels come to 570 characters (10 of 28 and 10 of 29), even before the root is added.
  const std::u16string deep = test::DeepFolders(20);
  tree.File(deep + u"deep.txt", "needle");
  tree.File(u"top.txt", "needle");
  // The phrase makes the search read file contents, so the deep file has to be opened by its long
  // path, not merely listed.
  const Walk walk = Search(tree, tree.Root(), [](TSearchCriteria& c) {
    c.Files().SetFileName(u"*.txt");
    c.Content().SetPhrase(u"needle");
  });
  EXPECT_EQ(walk.matches, (Names{Utf16ToUtf8(deep) + "deep.txt", "top.txt"}));
  // The root and the 20 nested folders, each announced once.
  EXPECT_EQ(walk.folders.size(), 21u);
}

// Twenty files, f0.txt to f19.txt, must all be reported by the time the message loop in Search
// stops. A match lost between the threads would lower the count.
TEST(Win32Walk, AThreadedSearchEndsThroughTheMessageWindow) {
  Win32Tree tree;
  for (int i = 0; i < 20; ++i) tree.File(u"f" + platform::Utf8ToUtf16(std::to_string(i)) + u".txt");
  const Walk walk = Search(
      tree, tree.Root(), [](TSearchCriteria& c) { c.Files().SetFileName(u"*.txt"); }, true);
  EXPECT_EQ(walk.matches.size(), 20u);
}

}  // namespace
}  // namespace vindrel
