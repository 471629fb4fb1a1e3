// The walk on the real file system: hidden and virtual folders, links, their loops and
// branches, names in no valid encoding, folders that differ only in letter case, any depth.
#include <gtest/gtest.h>

#include <limits.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "engine/SearchComponent.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/Unicode.h"
#include "tests/support/TempTree.h"
#include "tests/support/Unprivileged.h"
#include "tests/support/WalkRecorder.h"

namespace vindrel {
namespace {

using platform::Utf16ToUtf8;
using platform::Utf8ToUtf16;
using test::TempTree;

test::WalkResult Search(const TempTree& tree, const std::function<void(TSearchCriteria&)>& setup,
                        std::shared_ptr<platform::FileSystem> fs = nullptr, bool threaded = false) {
  TFindFileW finder(nullptr, std::move(fs));
  finder.Criteria().Files().SetLocation(Utf8ToUtf16(tree.Root()));
  setup(finder.Criteria());
  return test::CollectWalk(finder, tree.Root(), threaded);
}

using Names = std::vector<std::string>;

TEST(Walk, HiddenFoldersAreNotEnteredByDefault) {
  TempTree tree;
  tree.File("a.txt");
  tree.File(".git/config.txt");
  tree.File("src/b.txt");
  auto walk = Search(tree, [](TSearchCriteria& c) { c.Files().SetFileName(u"*.txt"); });
  EXPECT_EQ(walk.folders, (Names{"", "src/"}));
  EXPECT_EQ(walk.matches, (Names{"a.txt", "src/b.txt"}));
  walk = Search(tree, [](TSearchCriteria& c) {
    c.Files().SetFileName(u"*.txt");
    c.Attributes().SetHidden(fsIgnore);
  });
  EXPECT_EQ(walk.folders, (Names{"", ".git/", "src/"}));
  EXPECT_EQ(walk.matches, (Names{".git/config.txt", "a.txt", "src/b.txt"}));
}

TEST(Walk, VirtualFileSystemMountPointsAreNotEnteredByDefault) {
  TempTree tree;
  tree.File("proc/1/status");
  tree.File("data/x");
  const std::string mountInfo = "22 28 0:21 / " + tree.Path("proc") + " rw - proc proc rw\n";
  auto fs = std::make_shared<platform::PosixFileSystem>([=] { return mountInfo; });
  auto walk = Search(
      tree, [](TSearchCriteria&) {}, fs);
  EXPECT_EQ(walk.folders, (Names{"", "data/"}));
  walk = Search(
      tree, [](TSearchCriteria& c) { c.Attributes().SetSystem(fsIgnore); }, fs);
  EXPECT_EQ(walk.folders, (Names{"", "data/", "proc/", "proc/1/"}));
}

TEST(Walk, ReadOnlyAndLinkedFoldersAreEntered) {
  TempTree tree;
  tree.File("locked/in.txt");
  tree.Chmod("locked", 0555);
  TempTree elsewhere;
  elsewhere.File("real.txt");
  tree.Symlink("link", elsewhere.Root());
  auto walk = Search(tree, [](TSearchCriteria& c) {
    c.Files().SetFileName(u"*.txt");
    c.Attributes().SetReadonly(fsUnset);
    c.Attributes().SetReparsePoint(fsUnset);
  });
  EXPECT_EQ(walk.folders, (Names{"", "link/", "locked/"}));
  EXPECT_EQ(walk.matches, (Names{"link/real.txt", "locked/in.txt"}));
}

TEST(Walk, LoopsOfLinksAreWalkedOnce) {
  TempTree tree;
  tree.File("a/x.txt");
  tree.Symlink("a/up", "..");   // back to the root
  tree.Symlink("a/self", ".");  // to itself
  tree.Folder("b/");
  tree.Symlink("b/toa", "../a");  // into a sibling
  tree.Symlink("a/tob", "../b");  // a -> b -> a closes a loop
  auto walk = Search(tree, [](TSearchCriteria& c) { c.Files().SetFileName(u"*.txt"); });
  // Three folders, each entered once, by its own path: the links lead back into the tree.
  EXPECT_EQ(walk.folders, (Names{"", "a/", "b/"}));
  EXPECT_EQ(walk.matches, (Names{"a/x.txt"}));
  // Threaded, the same walk.
  auto threaded = Search(
      tree, [](TSearchCriteria& c) { c.Files().SetFileName(u"*.txt"); }, nullptr, true);
  EXPECT_EQ(threaded.folders, walk.folders);
  EXPECT_EQ(threaded.matches, walk.matches);
}

TEST(Walk, BranchingLinksEnterEachFolderOnce) {
  // d0 .. d12, where each d_i holds two links, a and b, to d_(i+1): 2^12 paths lead from d0
  // to d12, but there are only thirteen folders to walk.
  constexpr int kLast = 12;
  TempTree tree;
  for (int i = 0; i < kLast; ++i) {
    const std::string folder = "d" + std::to_string(i) + "/";
    const std::string next = "../d" + std::to_string(i + 1);
    tree.Symlink(folder + "a", next);
    tree.Symlink(folder + "b", next);
  }
  tree.File("d" + std::to_string(kLast) + "/leaf.txt");
  auto walk = Search(tree, [](TSearchCriteria& c) {
    c.Files().SetLocation(c.Files().Location() + u"d0");
    c.Files().SetFileName(u"leaf.txt");
  });
  EXPECT_EQ(walk.folders.size(), std::size_t{kLast + 1});
  ASSERT_EQ(walk.matches.size(), 1u);
  EXPECT_TRUE(walk.matches[0].ends_with("/leaf.txt")) << walk.matches[0];
  // The second link of every folder is still reported as an entry, only not entered.
  walk = Search(tree, [](TSearchCriteria& c) {
    c.Files().SetLocation(c.Files().Location() + u"d0");
    c.Files().SetFileName(u"a;b");
    c.Attributes().SetDirectory(fsIgnore);
  });
  EXPECT_EQ(walk.folders.size(), std::size_t{kLast + 1});
  EXPECT_EQ(walk.matches.size(), std::size_t{2 * kLast});
  // From the root, each of the folders is entered once, by its own path or through a link.
  walk = Search(tree, [](TSearchCriteria& c) { c.Files().SetFileName(u"leaf.txt"); });
  EXPECT_EQ(walk.folders.size(), std::size_t{kLast + 2});
  EXPECT_EQ(walk.matches.size(), 1u);
}

TEST(Walk, AnyDepthIsWalkedWithFewFolderDescriptors) {
  TempTree tree;
  const std::string leaf = tree.Chain("", "d", 3000, "leaf.txt", "a deep needle");
  ASSERT_GT(tree.Path(leaf).size(), std::size_t{PATH_MAX});
  tree.File("d/beside.txt");  // found after the walk has come back up from the depths
  const auto txt = [](TSearchCriteria& c) { c.Files().SetFileName(u"*.txt"); };
  const Names expected{"d/beside.txt", leaf};
  auto walk = Search(tree, txt);
  EXPECT_EQ(walk.folders.size(), 3001u);
  EXPECT_EQ(walk.matches, expected);
  // The deepest file's content is read too.
  walk = Search(tree, [](TSearchCriteria& c) {
    c.Files().SetFileName(u"leaf.txt");
    c.Content().SetPhrase(u"NEEDLE");
  });
  EXPECT_EQ(walk.matches, (Names{leaf}));
  // The same walk in a child process that may hold no more than 256 descriptors.
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit limit{256, 256};
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(3);
    const auto limited = Search(tree, txt);
    ::_exit(limited.folders.size() == 3001 && limited.matches == expected ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot limit the descriptors here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "with 256 descriptors, every folder and file is found";
}

TEST(Walk, FoldersHaveNoSizeSoAMinimumSizeLeavesThemOut) {
  TempTree tree;
  tree.File("f.txt", "x");
  tree.File("sub/g.txt", "yy");
  const auto setup = [](std::int64_t minimum) {
    return [minimum](TSearchCriteria& c) {
      c.Files().SetFileName(u"*");
      c.Attributes().SetDirectory(fsIgnore);
      c.Size().SetMin(minimum);
    };
  };
  EXPECT_EQ(Search(tree, setup(0)).matches, (Names{"f.txt", "sub", "sub/g.txt"}));
  EXPECT_EQ(Search(tree, setup(1)).matches, (Names{"f.txt", "sub/g.txt"}));
  EXPECT_EQ(Search(tree, setup(2)).matches, (Names{"sub/g.txt"}));
}

TEST(Walk, NamesInNoValidEncodingSurviveToTheEvents) {
  TempTree tree;
  tree.File("caf\xE9/r\xE9sum\xE9.txt", "x");
  auto walk = Search(tree, [](TSearchCriteria& c) { c.Files().SetFileName(u"*.TXT"); });
  EXPECT_EQ(walk.matches, (Names{"caf\xE9/r\xE9sum\xE9.txt"}));
}

TEST(Walk, FoldersDifferingOnlyInCaseAreTwoTargets) {
  TempTree tree;
  tree.File("Data/upper.txt");
  tree.File("data/lower.txt");
  TFindFileW finder;
  finder.Criteria().Files().SetLocation(Utf8ToUtf16(tree.Path("Data") + ";" + tree.Path("data")));
  finder.Criteria().Files().SetFileName(u"*.TXT");
  std::vector<std::string> matches;
  finder.SetOnFileMatch(
      [&](TFindFileW&, const TFileDetails& d) { matches.push_back(Utf16ToUtf8(d.Name)); });
  finder.Execute();
  EXPECT_EQ(matches, (Names{"upper.txt", "lower.txt"}));
}

TEST(Walk, UnreadableFolderContributesNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to drop to another user";
  TempTree tree;
  tree.File("open/a.txt");
  tree.File("closed/b.txt");
  tree.Chmod("closed", 0700);
  tree.Chmod("", 0755);
  tree.Chmod("open", 0755);
  tree.Chmod("open/a.txt", 0644);
  // Root reads everything: walk as an unprivileged user in a child process.
  const int status = test::RunUnprivileged([&] {
    const auto walk = Search(tree, [](TSearchCriteria& c) { c.Files().SetFileName(u"*.txt"); });
    const bool ok =
        walk.folders == Names{"", "closed/", "open/"} && walk.matches == Names{"open/a.txt"};
    return ok ? 0 : 1;
  });
  ASSERT_GE(status, 0) << "the child died";
  if (status == test::kCannotChangeUser) GTEST_SKIP() << "cannot change user here";
  EXPECT_EQ(status, 0) << "the unreadable folder must be announced and yield nothing";
}

}  // namespace
}  // namespace vindrel
