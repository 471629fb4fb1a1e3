// The Windows file services on a real folder tree: listings from FindFirstFileW, masks matched
// by the system, attributes as the file system stores them, identity and long paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/FileSystem.h"
#include "platform/win32/Win32FileSystem.h"
#include "tests/win32/Win32Tree.h"

namespace vindrel::platform {
namespace {

using test::Narrow;
using test::Win32Tree;

struct Listed {
  std::u16string name;
  std::uint32_t attributes;
};

std::vector<Listed> Enumerate(Win32FileSystem& fs, const std::u16string& folder,
                              std::u16string_view mask) {
  FolderListing listing;
  EXPECT_TRUE(fs.ReadFolder(folder, listing)) << Narrow(folder);
  std::vector<Listed> result;
  FileEnumeration enumeration(fs, listing, mask);
  FindData data;
  while (enumeration.Next(data))
    result.push_back({std::u16string(data.cFileName), data.dwFileAttributes});
  return result;
}

std::set<std::u16string> Names(const std::vector<Listed>& listed) {
  std::set<std::u16string> names;
  for (const auto& entry : listed) names.insert(entry.name);
  return names;
}

TEST(Win32FileSystem, DotAndDotDotComeBackAsFolders) {
  Win32Tree tree;
  tree.File(u"a.txt", "a");
  Win32FileSystem fs;
  const auto listed = Enumerate(fs, tree.Root(), u"*");
  for (const std::u16string_view dot : {u".", u".."}) {
    const auto it = std::find_if(listed.begin(), listed.end(),
                                 [dot](const Listed& e) { return e.name == dot; });
    ASSERT_NE(it, listed.end()) << Narrow(dot);
    EXPECT_NE(it->attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
  }
  EXPECT_EQ(Names(listed), (std::set<std::u16string>{u".", u"..", u"a.txt"}));
}

TEST(Win32FileSystem, AttributesAsTheFileSystemStoresThem) {
  Win32Tree tree;
  struct Case {
    std::u16string_view name;
    std::uint32_t attributes;
  };
  const Case cases[] = {
      {u"hidden.txt", FILE_ATTRIBUTE_HIDDEN},
      {u"system.txt", FILE_ATTRIBUTE_SYSTEM},
      {u"both.txt", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY},
      {u"readonly.txt", FILE_ATTRIBUTE_READONLY},
      {u"plain.txt", FILE_ATTRIBUTE_NORMAL},
  };
  for (const Case& c : cases) {
    tree.File(c.name, "x");
    if (!tree.SetAttributes(c.name, c.attributes))
      GTEST_SKIP() << "the file system does not keep the attributes set (Wine stores hidden and "
                      "system bits in extended attributes, which this host file system lacks)";
  }
  tree.Folder(u"hiddenFolder");
  if (!tree.SetAttributes(u"hiddenFolder", FILE_ATTRIBUTE_HIDDEN))
    GTEST_SKIP() << "the file system does not keep a folder's hidden bit";

  Win32FileSystem fs;
  const auto listed = Enumerate(fs, tree.Root(), u"*");
  // Not the archive bit: Wine shows it on every file, whatever was set.
  constexpr std::uint32_t kShown = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                   FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY;
  for (const Case& c : cases) {
    const auto it = std::find_if(listed.begin(), listed.end(),
                                 [&c](const Listed& e) { return e.name == c.name; });
    ASSERT_NE(it, listed.end()) << Narrow(c.name);
    EXPECT_EQ(it->attributes & kShown, c.attributes & kShown) << Narrow(c.name);
  }
  const auto folder = std::find_if(listed.begin(), listed.end(),
                                   [](const Listed& e) { return e.name == u"hiddenFolder"; });
  ASSERT_NE(folder, listed.end());
  EXPECT_EQ(folder->attributes & kShown, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY);
}

TEST(Win32FileSystem, TheSystemMatchesEachMaskWithoutRegardToCase) {
  Win32Tree tree;
  for (const auto* name : {u"a.txt", u"B.TXT", u"d.txtx", u"c.log", u"readme"}) tree.File(name);
  Win32FileSystem fs;
  const auto txt = Names(Enumerate(fs, tree.Root(), u"*.txt"));
  EXPECT_TRUE(txt.count(u"a.txt") && txt.count(u"B.TXT"));
  EXPECT_FALSE(txt.count(u"c.log") || txt.count(u"readme"));
  // d.txtx's short name D~1.TXT matches too where 8.3 names exist (Wine always makes them).
  for (const auto& name : txt)
    EXPECT_TRUE(name == u"a.txt" || name == u"B.TXT" || name == u"d.txtx") << Narrow(name);
  EXPECT_EQ(Names(Enumerate(fs, tree.Root(), u"c.*")), (std::set<std::u16string>{u"c.log"}));
  EXPECT_EQ(Names(Enumerate(fs, tree.Root(), u"READ?E")), (std::set<std::u16string>{u"readme"}));
  EXPECT_TRUE(Enumerate(fs, tree.Root(), u"*.none").empty());
  EXPECT_EQ(Names(Enumerate(fs, tree.Root(), u"*.*")).size(), 7u);  // five, "." and ".."
}

TEST(Win32FileSystem, AFolderThatCannotBeOpenedYieldsNothing) {
  Win32Tree tree;
  tree.File(u"file.txt");
  Win32FileSystem fs;
  FolderListing listing;
  EXPECT_FALSE(fs.ReadFolder(tree.Path(u"missing\\"), listing));
  EXPECT_EQ(listing.Count(), 0u);
  EXPECT_FALSE(fs.ReadFolder(tree.Path(u"file.txt\\"), listing));
  EXPECT_EQ(listing.Count(), 0u);
}

TEST(Win32FileSystem, AFolderHasTheSameIdentityUnderEveryCaseOfItsName) {
  Win32Tree tree;
  tree.Folder(u"Sub");
  tree.Folder(u"Other");
  Win32FileSystem fs;
  FolderListing a, b, c;
  ASSERT_TRUE(fs.ReadFolder(tree.Path(u"Sub\\"), a));
  ASSERT_TRUE(fs.ReadFolder(tree.Path(u"sUB\\"), b));
  ASSERT_TRUE(fs.ReadFolder(tree.Path(u"Other\\"), c));
  EXPECT_TRUE(a.FolderId().Known());
  EXPECT_EQ(a.FolderId(), b.FolderId());
  EXPECT_NE(a.FolderId(), c.FolderId());
}

TEST(Win32FileSystem, PathsLongerThanMaxPathAreListedAndRead) {
  Win32Tree tree;
  const std::u16string deep = test::DeepFolders(16);
  tree.File(deep + u"deep.txt", "hello");
  const std::u16string folder = tree.Path(deep);
  ASSERT_GT(folder.size(), 400u);
  Win32FileSystem fs;
  EXPECT_EQ(Names(Enumerate(fs, folder, u"*.txt")), (std::set<std::u16string>{u"deep.txt"}));
  const auto reader = fs.OpenForReading(folder + u"deep.txt");
  ASSERT_NE(reader, nullptr);
  char buffer[16] = {};
  EXPECT_EQ(reader->Read(buffer, sizeof buffer), 5u);
  EXPECT_EQ(std::string(buffer, 5), "hello");
}

TEST(Win32FileSystem, ReadingAFileAndSeekingBack) {
  Win32Tree tree;
  tree.File(u"f.txt", "hello world");
  tree.Folder(u"sub");
  Win32FileSystem fs;
  const auto reader = fs.OpenForReading(tree.Path(u"f.txt"));
  ASSERT_NE(reader, nullptr);
  char buffer[32] = {};
  EXPECT_EQ(reader->Read(buffer, 5), 5u);
  EXPECT_TRUE(reader->Seek(-2));
  EXPECT_EQ(reader->Read(buffer, sizeof buffer), 8u);
  EXPECT_EQ(std::string(buffer, 8), "lo world");
  EXPECT_EQ(reader->Read(buffer, sizeof buffer), 0u);
  EXPECT_EQ(fs.OpenForReading(tree.Path(u"sub")), nullptr);
  EXPECT_EQ(fs.OpenForReading(tree.Path(u"missing.txt")), nullptr);
}

}  // namespace
}  // namespace vindrel::platform
