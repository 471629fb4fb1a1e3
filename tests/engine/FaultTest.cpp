// The walk on trees that fight back: entries that change under it, huge folders, long names,
// paths longer than the system allows, special files and mount loops.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/SearchComponent.h"
#include "platform/Unicode.h"
#include "tests/support/TempTree.h"
#include "tests/support/WalkRecorder.h"

namespace vindrel {
namespace {

using platform::Utf16ToUtf8;
using platform::Utf8ToUtf16;
using test::TempTree;

using Result = test::WalkResult;

// A walk of `root` from cleared criteria; `setup` may set handlers of its own, which the walk
// leaves in place of its own recording.
Result Walk(const std::string& root, const std::function<void(TFindFileW&)>& setup = nullptr) {
  TFindFileW finder;
  finder.Criteria().Clear();
  finder.Criteria().Files().SetLocation(Utf8ToUtf16(root));
  if (setup) setup(finder);
  return test::CollectWalk(finder, root);
}

TEST(Faults, FolderReplacedByAFileBeforeItIsEntered) {
  TempTree tree;
  tree.File("a.txt");
  tree.File("sub/inner.txt");
  // While the root's own entries are reported, the folder "sub" becomes a file. It was a
  // folder when the root was listed, so it is announced; it cannot be read, so it yields
  // nothing, and the file that took its name is no folder to walk.
  std::vector<std::u16string> found;
  const Result r = Walk(tree.Root(), [&](TFindFileW& f) {
    f.Criteria().Files().SetFileName(u"*.txt");
    f.SetOnFileMatch([&](TFindFileW&, const TFileDetails& d) {
      found.emplace_back(d.Name);
      if (d.Name == u"a.txt") {
        std::filesystem::remove_all(tree.Path("sub"));
        tree.File("sub", "now a file");
      }
    });
  });
  EXPECT_EQ(r.folders, (std::vector<std::string>{"", "sub/"}));
  EXPECT_EQ(found, std::vector<std::u16string>{u"a.txt"});
}

TEST(Faults, FolderThatVanishesBeforeItIsEntered) {
  TempTree tree;
  tree.File("a.txt");
  tree.File("sub/deeper/inner.txt");
  const Result r = Walk(tree.Root(), [&](TFindFileW& f) {
    f.Criteria().Files().SetFileName(u"*.txt");
    f.SetOnFolderChange([&](TFindFileW&, const std::u16string& folder, TFolderIgnore&) {
      if (Utf16ToUtf8(folder) == tree.Path("sub/")) std::filesystem::remove_all(tree.Path("sub/deeper"));
    });
  });
  EXPECT_EQ(r.matches, (std::vector<std::string>{"a.txt"}));
}

TEST(Faults, AHundredThousandEntriesInOneFolder) {
  TempTree tree;
  tree.Folder("many/");
  const int dir = ::open(tree.Path("many").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(dir, 0);
  for (int i = 0; i < 100000; ++i) {
    const std::string name = "f" + std::to_string(i) + (i % 10 == 0 ? ".log" : ".txt");
    const int fd = ::openat(dir, name.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
  }
  ::close(dir);
  std::size_t all = 0, logs = 0;
  Walk(tree.Root(), [&](TFindFileW& f) {
    f.SetOnFileMatch([&](TFindFileW&, const TFileDetails& d) {
      ++all;
      logs += d.Name.ends_with(u".log");
    });
  });
  EXPECT_EQ(all, 100001u);  // the files and the folder itself
  EXPECT_EQ(logs, 10000u);
}

TEST(Faults, NamesOfTheLongestLength) {
  TempTree tree;
  const std::string ascii(255, 'n');
  std::string wide;
  for (int i = 0; i < 85; ++i) wide += "\xE4\xB8\xAD";  // 85 three-byte characters: 255 bytes
  tree.File(ascii);
  tree.File(wide);
  const Result r = Walk(tree.Root());
  EXPECT_EQ(r.matches, (std::vector<std::string>{ascii, wide}));
}

TEST(Faults, TreeDeeperThanTheLongestPath) {
  TempTree tree;
  // 30 levels of 200-byte names: about 6,000 bytes of path at the bottom.
  tree.Chain("", std::string(200, 'd'), 30, "here.txt");
  std::size_t found = 0, longest = 0;
  Walk(tree.Root(), [&](TFindFileW& f) {
    f.Criteria().Files().SetFileName(u"here.txt");
    f.SetOnFileMatch([&](TFindFileW&, const TFileDetails& d) {
      ++found;
      longest = std::max(longest, d.Location.size());
    });
  });
  // Found, though its path is longer than any path a single call accepts.
  EXPECT_EQ(found, 1u);
  EXPECT_GT(longest, 4096u);
}

TEST(Faults, SpecialFilesAreListedButNeverRead) {
  TempTree tree;
  tree.File("plain.txt", "needle");
  tree.Fifo("pipe.txt");
  {
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = tree.Path("sock.txt");
    ASSERT_LT(path.size(), sizeof(address.sun_path));
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(s);
  }
  const bool device = ::mknod(tree.Path("null.txt").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  std::vector<std::string> expected{"pipe.txt", "plain.txt", "sock.txt"};
  if (device) expected.insert(expected.begin(), "null.txt");

  EXPECT_EQ(Walk(tree.Root()).matches, expected);
  const Result fresh = Walk(tree.Root(), [](TFindFileW& f) { f.Criteria().SetAttributes(TAttributesCriteria()); });
  EXPECT_EQ(fresh.matches, (std::vector<std::string>{"plain.txt"})) << "special files are system files";
  // With a phrase, only the regular file is opened; the walk does not hang on the FIFO.
  const Result phrase = Walk(tree.Root(), [](TFindFileW& f) { f.Criteria().Content().SetPhrase(u"needle"); });
  EXPECT_EQ(phrase.matches, (std::vector<std::string>{"plain.txt"}));
  const Result negated = Walk(tree.Root(), [](TFindFileW& f) {
    f.Criteria().Content().SetPhrase(u"needle");
    f.Criteria().Content().SetOptions(csoNegate);
    f.Criteria().Attributes().SetDirectory(fsUnset);
  });
  EXPECT_TRUE(negated.matches.empty()) << "a file that cannot be read matches neither way";
}

TEST(Faults, BindMountLoopIsWalkedOnce) {
  TempTree tree;
  tree.File("top.txt");
  tree.Folder("a/loop/");
  if (::mount(tree.Root().c_str(), tree.Path("a/loop").c_str(), nullptr, MS_BIND, nullptr) != 0)
    GTEST_SKIP() << "cannot bind-mount here";
  struct Unmount {
    std::string path;
    ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
  } unmount{tree.Path("a/loop")};
  const Result r = Walk(tree.Root(), [](TFindFileW& f) { f.Criteria().Files().SetFileName(u"*.txt"); });
  EXPECT_EQ(r.folders, (std::vector<std::string>{"", "a/"}));
  EXPECT_EQ(r.matches, (std::vector<std::string>{"top.txt"}));
}

}  // namespace
}  // namespace vindrel
