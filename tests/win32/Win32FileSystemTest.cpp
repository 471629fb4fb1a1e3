// The Windows file services on a real folder tree: listings from FindFirstFileW, masks matched
// by the system, attributes as the file system stores them, identity and long paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/FileEnumeration.h"
#include "platform/Paths.h"
#include "platform/win32/Win32FileSystem.h"
#include "tests/win32/Win32Tree.h"

#include <windows.h>

namespace vindrel::platform {
namespace {

using test::Narrow;
using test::Win32Tree;

// wchar_t and char16_t are both 16 bits wide on Windows. The pointer is good only while `s` lives
// and is unchanged.
const wchar_t* WideText(const std::u16string& s) {
  return reinterpret_cast<const wchar_t*>(s.c_str());
}

// Owns its name, because Enumerate reuses one FindData for the whole listing.
struct Listed {
  std::u16string name;
  std::uint32_t attributes;
};

// Reads the folder into a listing first and applies the mask while enumerating it. A failed read
// is reported but does not stop the test, as ASSERT cannot be used in a function that returns a
// value.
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

// Drops the order, which the file system decides, and also duplicates: a name listed twice would
// not show in a comparison of these sets.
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
    // Must stop the test when the entry is absent, since the next line dereferences the iterator.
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
    // Whether the attributes were kept decides if there is anything to compare; without the skip,
    // a file system that drops them would look like a faulty listing.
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
  // FILE_ATTRIBUTE_NORMAL lies outside kShown, so for plain.txt the expected value is 0: none of
  // the four bits may be set. For the other files the comparison also proves that the directory
  // bit is absent.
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
  // Only names that must or must not match are fixed here. An exact set would depend on whether
  // the volume keeps short names.
  const auto txt = Names(Enumerate(fs, tree.Root(), u"*.txt"));
  EXPECT_TRUE(txt.count(u"a.txt") && txt.count(u"B.TXT"));
  EXPECT_FALSE(txt.count(u"c.log") || txt.count(u"readme"));
  // d.txtx's short name D~1.TXT matches too where 8.3 names exist (Wine always makes them).
  for (const auto& name : txt)
    EXPECT_TRUE(name == u"a.txt" || name == u"B.TXT" || name == u"d.txtx") << Narrow(name);
  EXPECT_EQ(Names(Enumerate(fs, tree.Root(), u"c.*")), (std::set<std::u16string>{u"c.log"}));
  // "?" stands for the "m" and the capitals match small letters, so "READ?E" finds "readme".
  EXPECT_EQ(Names(Enumerate(fs, tree.Root(), u"READ?E")), (std::set<std::u16string>{u"readme"}));
  EXPECT_TRUE(Enumerate(fs, tree.Root(), u"*.none").empty());
  // "*.*" also takes "readme", which has no dot. The count is of distinct names, as Names returns
  // a set.
  EXPECT_EQ(Names(Enumerate(fs, tree.Root(), u"*.*")).size(), 7u);  // five, "." and ".."
}

TEST(Win32FileSystem, AFolderThatCannotBeOpenedYieldsNothing) {
  Win32Tree tree;
  tree.File(u"file.txt");
  Win32FileSystem fs;
  FolderListing listing;
  EXPECT_FALSE(fs.ReadFolder(tree.Path(u"missing\\"), listing));
  EXPECT_EQ(listing.Count(), 0u);
  // A file named as if it were a folder must fail too. The same listing is passed again, and it
  // must hold no entries after either failure.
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
  // Checked before the comparisons, so that they are made between identities the system really
  // gave.
  EXPECT_TRUE(a.FolderId().Known());
  EXPECT_EQ(a.FolderId(), b.FolderId());
  EXPECT_NE(a.FolderId(), c.FolderId());
}

TEST(Win32FileSystem, PathsLongerThanMaxPathAreListedAndRead) {
  Win32Tree tree;
  const std::u16string deep = test::DeepFolders(16);
  tree.File(deep + u"deep.txt", "hello");
  const std::u16string folder = tree.Path(deep);
  // Proves that the path is well past MAX_PATH, which is 260; with a shorter one the test would
  // pass without testing anything.
  ASSERT_GT(folder.size(), 400u);
  Win32FileSystem fs;
  EXPECT_EQ(Names(Enumerate(fs, folder, u"*.txt")), (std::set<std::u16string>{u"deep.txt"}));
  // Starts at a value other than 0, so that the check for 0 shows that OpenContent set it.
  int error = -1;
  const auto reader = fs.OpenContent(folder + u"deep.txt", error);
  EXPECT_EQ(error, 0);
  ASSERT_NE(reader, nullptr);
  char buffer[16] = {};
  // Asking for 16 bytes of a 5-byte file returns the 5 there are.
  EXPECT_EQ(reader->Read(buffer, sizeof buffer), 5u);
  EXPECT_EQ(std::string(buffer, 5), "hello");
}

TEST(Win32FileSystem, ReadingAFileAndSeekingBack) {
  Win32Tree tree;
  tree.File(u"f.txt", "hello world");
  tree.Folder(u"sub");
  Win32FileSystem fs;
  int error = -1;
  const auto reader = fs.OpenContent(tree.Path(u"f.txt"), error);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(error, 0);
  char buffer[32] = {};
  EXPECT_EQ(reader->Read(buffer, 5), 5u);
  // Seek counts from the current position: after 5 bytes, -2 leads to offset 3, and the 8 bytes
  // left of the 11 are "lo world". The next read returns 0, which marks the end.
  EXPECT_TRUE(reader->Seek(-2));
  EXPECT_EQ(reader->Read(buffer, sizeof buffer), 8u);
  EXPECT_EQ(std::string(buffer, 8), "lo world");
  EXPECT_EQ(reader->Read(buffer, sizeof buffer), 0u);
  // A folder has no content to open. The error it leaves is not checked; the 0 below belongs to
  // the missing file.
  EXPECT_EQ(fs.OpenContent(tree.Path(u"sub"), error), nullptr);
  EXPECT_EQ(fs.OpenContent(tree.Path(u"missing.txt"), error), nullptr);
  EXPECT_EQ(error, 0);  // gone, not unreadable
}

// No name holds a delimiter or a drive's ":": the system must not be asked to list the
// folder such a mask names, or its entries would come back under this folder's path.
TEST(Win32FileSystem, AMaskHoldingAPathMatchesNothing) {
  Win32Tree tree;
  tree.File(u"a.txt");
  tree.File(u"sub\\inner.txt");
  Win32FileSystem fs;
  // Each mask holds a "\", a "/" or a ":". The first four would find entries in "sub" or in the
  // parent folder if they were simply appended to the root's path.
  for (const std::u16string_view mask : {u"sub\\*.txt", u"sub/*.txt", u"sub\\*", u"..\\*.*",
                                         u"\\*.txt", u"C:*.txt", u"a.txt:stream", u"./a.txt"}) {
    EXPECT_TRUE(Enumerate(fs, tree.Root(), mask).empty()) << Narrow(mask);
    EXPECT_TRUE(MaskHoldsPath(mask)) << Narrow(mask);
  }
  EXPECT_FALSE(MaskHoldsPath(u"*.txt"));
  // The same file is found when its folder is listed with a plain mask, so the empty results above
  // come from the masks and not from a missing file.
  EXPECT_EQ(Names(Enumerate(fs, tree.Path(u"sub\\"), u"*.txt")),
            (std::set<std::u16string>{u"inner.txt"}));
}

// Looking never stands in the way: while a file is open for its content, another program
// can rename it, write it and delete it.
TEST(Win32FileSystem, AFileBeingReadCanBeRenamedWrittenAndDeleted) {
  Win32Tree tree;
  tree.File(u"f.txt", "hello world");
  Win32FileSystem fs;
  int error = -1;
  const auto reader = fs.OpenContent(tree.Path(u"f.txt"), error);
  ASSERT_NE(reader, nullptr);
  const std::u16string from = tree.Path(u"f.txt"), to = tree.Path(u"g.txt");
  // Opening succeeds only if the reader's handle shares write access and this call in turn shares
  // the read access the reader already holds.
  HANDLE writer = ::CreateFileW(WideText(from), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(writer, INVALID_HANDLE_VALUE) << "error " << ::GetLastError();
  // Closed before the rename and the deletion, so that the reader's handle is the only one of the
  // test's that could block them.
  if (writer != INVALID_HANDLE_VALUE) ::CloseHandle(writer);
  EXPECT_TRUE(::MoveFileW(WideText(from), WideText(to))) << "error " << ::GetLastError();
  char buffer[5] = {};
  // The handle belongs to the file and not to its name, so reading goes on after the rename.
  EXPECT_EQ(reader->Read(buffer, sizeof buffer), 5u);
  // The reader is still open here, so this works only if its handle shares delete access, as the
  // rename above also needs.
  EXPECT_TRUE(::DeleteFileW(WideText(to))) << "error " << ::GetLastError();
}

// A folder's identity under its other names: the "\\?\" form, a detour, the 8.3 short name.
TEST(Win32FileSystem, AFolderIsKnownUnderEveryNameOfIt) {
  Win32Tree tree;
  tree.Folder(u"Program Data");
  tree.Folder(u"other");
  // Taken without a closing delimiter, while the next form has one: both must give the same
  // identity.
  const FileId id = FolderIdentity(tree.Path(u"Program Data"));
  ASSERT_TRUE(id.Known());
  EXPECT_EQ(FolderIdentity(u"\\\\?\\" + tree.Path(u"Program Data\\")), id);
  EXPECT_EQ(FolderIdentity(tree.Path(u"other\\..\\PROGRAM DATA")), id);
  EXPECT_NE(FolderIdentity(tree.Path(u"other")), id);
  EXPECT_FALSE(FolderIdentity(tree.Path(u"missing")).Known());
  wchar_t shortName[MAX_PATH];
  const std::u16string full = tree.Path(u"Program Data");
  const DWORD n = ::GetShortPathNameW(WideText(full), shortName, MAX_PATH);
  // GetShortPathNameW returns 0 on failure, the size needed when the buffer is too small, and
  // otherwise the length without the terminator. Only in the last case does the buffer hold a
  // path. One equal to the long path gives no second name to test, so the test is skipped, after
  // the checks above have run.
  if (n == 0 || n >= MAX_PATH ||
      std::u16string_view(reinterpret_cast<char16_t*>(shortName), n) == full)
    GTEST_SKIP() << "the file system keeps no short names here";
  EXPECT_EQ(FolderIdentity(std::u16string(reinterpret_cast<char16_t*>(shortName), n)), id);
}

}  // namespace
}  // namespace vindrel::platform
