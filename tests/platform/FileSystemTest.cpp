// Folder listings, entry attributes and file reading on the real file system.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <limits.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>
#include <vector>

#include "platform/DateTime.h"
#include "platform/FileEnumeration.h"
#include "platform/Unicode.h"
#include "platform/posix/PosixFileSystem.h"
#include "tests/support/TempTree.h"

namespace vindrel::platform {
namespace {

using test::TempTree;

// Every entry of `folder` (but "." and "..") with its attribute word, by raw name.
std::map<std::string, FindData> Describe(PosixFileSystem& fs, const std::string& folder,
                                         FolderListing& listing) {
  // The listing belongs to the caller, so a test can go on asking it about single entries after
  // the map is built.
  std::map<std::string, FindData> result;
  // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that returns
  // a value.
  EXPECT_TRUE(fs.ReadFolder(Utf8ToUtf16(folder), listing));
  FileEnumeration all(fs, listing, u"*.*");
  FindData data;
  while (all.Next(data)) {
    const std::string name = Utf16ToUtf8(data.cFileName);
    // The same FindData is handed to Next again and again, so the map takes a copy of it.
    // Converting the name back to UTF-8 restores the raw bytes of names that were not valid UTF-8.
    if (name != "." && name != "..") result[name] = data;
  }
  return result;
}

// The dot in a trailing ".*" may be missing from the name: "readme" matches both "*.*" and
// "readme.*", while "readme2" does not match the latter. A "?" takes exactly one character, so
// "ac" fails against "a?c".
TEST(EnumerationMask, MatchesWithoutRegardToCase) {
  const struct {
    std::u16string name, mask;
    bool matches;
  } cases[] = {
      {u"readme.txt", u"*.txt", true},
      {u"README.TXT", u"*.txt", true},
      {u"readme.txt", u"*.doc", false},
      {u"readme", u"*.*", true},
      {u"readme", u"*", true},
      {u".bashrc", u"*.*", true},
      {u"readme", u"readme.*", true},
      {u"readme.md", u"readme.*", true},
      {u"readme2", u"readme.*", false},
      {u"a.b", u"a.*", true},
      {u"abc", u"a?c", true},
      {u"ac", u"a?c", false},
      {u"caf\u00C9.txt", u"CAF\u00E9*", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchEnumerationMask(c.name, c.mask), c.matches)
        << Utf16ToUtf8(c.name) << " ~ " << Utf16ToUtf8(c.mask);
}

// Runs the enumeration and the plain mask rule over the same listing and compares the names they
// accept. A change to how FileEnumeration treats some form of mask must keep both in step.
TEST(FileEnumeration, EveryMaskFormAgreesWithTheMaskRule) {
  TempTree tree;
  const char* names[] = {"a.txt", "B.TXT",  "c.txt.bak",       "txt", ".txt",
                         "d.tXt", "readme", "caf\xC3\xA9.TXT", "x.t", "long.name.txt"};
  for (const char* n : names) tree.File(n);
  PosixFileSystem fs;
  FolderListing listing;
  ASSERT_TRUE(fs.ReadFolder(Utf8ToUtf16(tree.Root()), listing));
  for (const std::u16string mask : {u"*.txt", u"*TXT", u"*t", u"*.*", u"*", u"readme.*", u"?.t*",
                                    u"*\u00C9.txt", u"*.", u"*.txt.bak"}) {
    // Both lists are sorted before the comparison, so the test demands the same set of names and
    // says nothing about their order.
    std::vector<std::u16string> enumerated, expected;
    FileEnumeration e(fs, listing, mask);
    FindData data;
    while (e.Next(data))
      if (data.cFileName != u"." && data.cFileName != u"..")
        enumerated.emplace_back(data.cFileName);
    for (std::size_t i = 0; i < listing.Count(); ++i)
      if (!listing.IsDotOrDotDot(i) && MatchEnumerationMask(listing.Name(i), mask))
        expected.emplace_back(listing.Name(i));
    std::sort(enumerated.begin(), enumerated.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(enumerated, expected) << Utf16ToUtf8(mask);
  }
}

TEST(PosixFileSystem, FoldersNeedNoLookUpForNameAndMountBits) {
  TempTree tree;
  tree.Folder("plain/");
  tree.Folder(".hidden/");
  tree.Folder("proc/");
  tree.File("file");
  // One line of the Linux mountinfo format: the fifth field is the mount point, and the file
  // system type follows the lone dash. Supplying it as text makes an ordinary test folder count as
  // a proc mount without the right to mount anything.
  const std::string mountInfo = "22 28 0:21 / " + tree.Path("proc") + " rw - proc proc rw\n";
  PosixFileSystem fs([&] { return mountInfo; });
  fs.BeginSearch();
  FolderListing listing;
  ASSERT_TRUE(fs.ReadFolder(Utf8ToUtf16(tree.Root()), listing));
  std::map<std::string, std::uint32_t> seen;
  // The last argument names the attribute bits the caller cares about. Hidden follows from the
  // leading dot and system from the mount table, so neither needs the file's metadata.
  FileEnumeration folders(fs, listing, u"*.*", EnumerationScope::FoldersOnly,
                          FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  FindData data;
  while (folders.Next(data)) seen[Utf16ToUtf8(data.cFileName)] = data.dwFileAttributes;
  // The regular file "file" is absent because the scope lets only folders through.
  EXPECT_EQ(seen, (std::map<std::string, std::uint32_t>{
                      {".", FILE_ATTRIBUTE_DIRECTORY},
                      {"..", FILE_ATTRIBUTE_DIRECTORY},
                      {"plain", FILE_ATTRIBUTE_DIRECTORY},
                      {".hidden", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN},
                      {"proc", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM}}));
  for (std::size_t i = 0; i < listing.Count(); ++i)
    if (!listing.IsDotOrDotDot(i)) {
      // Described tells whether an entry was looked up; true here would mean the enumeration had
      // paid for metadata it did not need.
      EXPECT_FALSE(listing.Described(i)) << listing.RawName(i);
    }
  // Asking for a bit that only the metadata tells (encrypted) looks the folders up.
  FileEnumeration lookedUp(fs, listing, u"*.*", EnumerationScope::FoldersOnly,
                           FILE_ATTRIBUTE_ENCRYPTED);
  // The loop body is empty because the look-ups that Next makes are what is being tested, not the
  // data.
  while (lookedUp.Next(data)) {
  }
  for (std::size_t i = 0; i < listing.Count(); ++i)
    if (listing.RawName(i) == "plain") {
      // The same listing answered false above, so it was this second enumeration that looked the
      // folder up.
      EXPECT_TRUE(listing.Described(i));
    }
}

TEST(PosixFileSystem, AttributeWordFollowsTheTable) {
  TempTree tree;
  tree.File("plain.txt", "hello");
  tree.File(".hidden", "x");
  tree.File("readonly.txt", "x");
  tree.Chmod("readonly.txt", 0444);
  tree.Folder("folder/");
  tree.Folder(".hiddenfolder/");
  tree.Symlink("linkdir", "folder");
  tree.Symlink("linkfile", "plain.txt");
  tree.Symlink("dangling", "nowhere");
  tree.Fifo("pipe");
  tree.File("empty", "");
  {
    // A file with a hole: its length needs more blocks than it has.
    const int fd = ::open(tree.Path("sparse").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // 8 << 20 is 8388608 bytes of length with nothing written, so the file reports far fewer
    // blocks than that length would fill.
    ASSERT_EQ(::ftruncate(fd, 8 << 20), 0);
    ::close(fd);
  }

  PosixFileSystem fs;
  fs.BeginSearch();
  FolderListing listing;
  auto entries = Describe(fs, tree.Root(), listing);

  // A link carries its target's word plus the reparse-point bit: "linkdir" adds it to DIRECTORY
  // and "linkfile" to NORMAL. "dangling" has no target to take a word from, so the bit stands
  // alone.
  const struct {
    const char* name;
    std::uint32_t attributes;
  } expected[] = {
      {"plain.txt", FILE_ATTRIBUTE_NORMAL},
      {".hidden", FILE_ATTRIBUTE_HIDDEN},
      {"readonly.txt", FILE_ATTRIBUTE_READONLY},
      {"folder", FILE_ATTRIBUTE_DIRECTORY},
      {".hiddenfolder", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN},
      {"linkdir", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT},
      {"linkfile", FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_REPARSE_POINT},
      {"dangling", FILE_ATTRIBUTE_REPARSE_POINT},
      {"pipe", FILE_ATTRIBUTE_SYSTEM},
      {"empty", FILE_ATTRIBUTE_NORMAL},
      {"sparse", FILE_ATTRIBUTE_SPARSE_FILE},
  };
  // Checking the count as well as the names below catches an entry that the table does not expect.
  ASSERT_EQ(entries.size(), std::size(expected));
  for (const auto& e : expected) {
    // This must come before entries[e.name]: operator[] would insert an empty record for a missing
    // name, and the failure would look like a wrong attribute.
    ASSERT_TRUE(entries.count(e.name)) << e.name;
    EXPECT_EQ(entries[e.name].dwFileAttributes, e.attributes) << e.name;
  }
  EXPECT_EQ(entries["plain.txt"].Size(), 5);
  EXPECT_EQ(entries["linkfile"].Size(), 5);  // the target's size
  // The size is the file's length, hole included, not the space it takes on disk.
  EXPECT_EQ(entries["sparse"].Size(), 8 << 20);
  // The id is that of the folder the link leads to, so the same folder can be recognised by either
  // route.
  EXPECT_EQ(entries["linkdir"].id, entries["folder"].id);
  // A folder has no size of its own, and neither has a link to one.
  EXPECT_EQ(entries["folder"].Size(), 0);
  EXPECT_EQ(entries[".hiddenfolder"].Size(), 0);
  EXPECT_EQ(entries["linkdir"].Size(), 0);
}

// Describe gives the attributes found by look-up as the reference. AttributesWithoutLookup is then
// asked about a second listing for many sets of bits, and may decline but must not contradict the
// reference.
TEST(PosixFileSystem, WhatTheListingTellsAgreesWithTheLookUp) {
  TempTree tree;
  tree.File("plain.txt", "hello");
  tree.File(".hidden", "x");
  tree.Folder("folder/");
  tree.Folder(".hiddenfolder/");
  tree.Folder("proc/");
  tree.Symlink("linkdir", "folder");
  tree.Symlink("linkfile", "plain.txt");
  tree.Symlink("dangling", "nowhere");
  tree.Fifo("pipe");
  const std::string mountInfo = "22 28 0:21 / " + tree.Path("proc") + " rw - proc proc rw\n";
  PosixFileSystem fs([&] { return mountInfo; });
  fs.BeginSearch();
  FolderListing described;
  auto truth = Describe(fs, tree.Root(), described);

  constexpr std::uint32_t kDefault =
      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;
  // No bits at all, the default set, and then bits 0 to 16 one at a time, which is 0x1 up to
  // 0x10000.
  std::vector<std::uint32_t> wanted = {0, kDefault};
  for (int bit = 0; bit < 17; ++bit) wanted.push_back(1u << bit);
  FolderListing listing;
  // A fresh listing is needed: the entries of the first have been looked up by now, and the check
  // on Described below would fail.
  ASSERT_TRUE(fs.ReadFolder(Utf8ToUtf16(tree.Root()), listing));
  std::map<std::string, bool> toldByDefault;
  for (std::size_t i = 0; i < listing.Count(); ++i) {
    if (listing.IsDotOrDotDot(i)) continue;
    const std::string name(listing.RawName(i));
    for (const std::uint32_t bits : wanted) {
      std::uint32_t attributes = 0;
      // False means that these bits can't be told without a look-up, which is a permitted answer.
      // The map of default answers at the end keeps the method from passing by declining
      // everything.
      if (!fs.AttributesWithoutLookup(listing, i, bits, attributes)) continue;
      // Whatever is told without a look-up is what the look-up says, as far as was asked.
      EXPECT_EQ(attributes & bits, truth[name].dwFileAttributes & bits)
          << name << " wanted " << std::hex << bits;
      if (bits == kDefault) toldByDefault[name] = true;
    }
    EXPECT_FALSE(listing.Described(i)) << name;
  }
  // With the default criteria only links, which may lead to folders, need their look-up.
  EXPECT_EQ(toldByDefault, (std::map<std::string, bool>{{"plain.txt", true},
                                                        {".hidden", true},
                                                        {"folder", true},
                                                        {".hiddenfolder", true},
                                                        {"proc", true},
                                                        {"pipe", true}}));
}

// Reads the chain of `depth` subfolders named `name` below `top`, one listing per level.
std::vector<std::unique_ptr<FolderListing>> ReadChain(PosixFileSystem& fs, const std::string& top,
                                                      std::u16string_view name, int depth) {
  // The listings are held by pointer so that they stay where they are while the vector grows; a
  // subfolder's listing refers to its parent's.
  std::vector<std::unique_ptr<FolderListing>> levels;
  levels.push_back(std::make_unique<FolderListing>());
  std::u16string folder = Utf8ToUtf16(top);
  EXPECT_TRUE(fs.ReadFolder(folder, *levels.back()));
  for (int i = 0; i < depth; ++i) {
    // The full path grows along with the listings and keeps its closing slash, as ReadSubfolder is
    // given both the short name and the whole path.
    folder.append(name).push_back(u'/');
    auto next = std::make_unique<FolderListing>();
    // On failure the vector comes back shorter than depth + 1, so callers check its size before
    // they index it.
    if (!fs.ReadSubfolder(*levels.back(), name, folder, *next)) {
      ADD_FAILURE() << "level " << i + 2 << " cannot be read";
      break;
    }
    levels.push_back(std::move(next));
  }
  return levels;
}

// Counts the entries of /proc/self/fd, where Linux shows one name per open descriptor of the
// process. Reading that folder opens one more, which the return statement takes off again.
std::size_t OpenDescriptors() {
  std::size_t count = 0;
  FolderListing listing;
  PosixFileSystem fs;
  if (fs.ReadFolder(u"/proc/self/fd/", listing))
    for (std::size_t i = 0; i < listing.Count(); ++i) count += listing.IsDotOrDotDot(i) ? 0 : 1;
  return count - 1;  // the listing's own
}

TEST(PosixFileSystem, SubfoldersOpenRelativeToTheirParentAtAnyDepth) {
  // The name has 47 characters, 48 with its slash, so 100 levels make 4800, more than Linux's
  // PATH_MAX of 4096.
  constexpr int kDepth = 100;  // deeper than the descriptors held, longer than a path may be
  const std::u16string name = u"a-folder-name-that-soon-passes-the-longest-path";
  TempTree tree;
  const std::string leaf = tree.Chain("", Utf16ToUtf8(name), kDepth, "leaf.txt", "deep");
  // These two assertions guard the test itself: should either limit grow past the chain, the
  // checks below would no longer exercise long paths or released descriptors.
  ASSERT_GT(tree.Path(leaf).size(), std::size_t{PATH_MAX});
  ASSERT_GT(std::size_t{kDepth}, PosixFileSystem::kHeldFolders);
  PosixFileSystem fs;
  // Taken before the chain is read, so that the difference further down counts what the listings
  // hold and not what the test program had open anyway.
  const std::size_t before = OpenDescriptors();
  auto levels = ReadChain(fs, tree.Root(), name, kDepth);
  ASSERT_EQ(levels.size(), std::size_t{kDepth + 1});
  // Only the deepest few levels hold a descriptor.
  EXPECT_LE(OpenDescriptors() - before, PosixFileSystem::kHeldFolders);
  FolderListing& deepest = *levels.back();
  // The top folder counts as depth 1, so 100 subfolders below it end at 101.
  EXPECT_EQ(deepest.Depth(), std::size_t{kDepth + 1});
  ASSERT_EQ(deepest.Count(), 3u);  // ".", ".." and the leaf
  std::size_t leafIndex = 0;
  while (deepest.RawName(leafIndex) != "leaf.txt") ++leafIndex;
  ASSERT_TRUE(fs.Describe(deepest, leafIndex));
  FindData data;
  deepest.Fill(leafIndex, data);
  EXPECT_EQ(data.Size(), 4);
  // A file deeper than any path the system takes whole is still read.
  int error = -1;
  auto reader = fs.OpenContent(Utf8ToUtf16(tree.Path(leaf)), error);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(error, 0);
  // Zero-filled and larger than the content, so the four bytes read are followed by a terminator.
  char text[8] = {};
  EXPECT_EQ(reader->Read(text, sizeof text), 4u);
  EXPECT_EQ(std::string(text), "deep");
}

TEST(PosixFileSystem, AFolderThatLetGoOfItsDescriptorIsOpenedAgain) {
  TempTree tree;
  tree.File("top/d/x.txt", "x");  // a sibling of the chain in the first subfolder
  tree.Chain("top/", "d", 100, "leaf.txt");
  PosixFileSystem fs;
  auto levels = ReadChain(fs, tree.Path("top/"), u"d", 100);
  ASSERT_EQ(levels.size(), 101u);
  FolderListing& first = *levels[1];
  // A negative handle marks a listing that has given up its descriptor. This one is levels[1], the
  // folder "top/d".
  EXPECT_LT(first.Handle(), 0);  // far above the deepest level
  std::size_t x = 0;
  while (x < first.Count() && first.RawName(x) != "x.txt") ++x;
  ASSERT_LT(x, first.Count());
  // The look-up needs the folder's descriptor, so it has to be opened again first; the handle is
  // checked to be valid afterwards.
  ASSERT_TRUE(fs.Describe(first, x));
  FindData data;
  first.Fill(x, data);
  EXPECT_EQ(data.Size(), 1);
  EXPECT_GE(first.Handle(), 0);
  // A folder that is no longer the one that was listed is not taken for it.
  levels.resize(2);
  // Dropping the handle by hand forces the next read to find the folder by its name again.
  first.SetHandle(-1);
  // Renamed rather than deleted: the old folder goes on existing, so the new one can't be given
  // the same inode number and pass for it.
  ASSERT_EQ(::rename(tree.Path("top/d").c_str(), tree.Path("top/gone").c_str()), 0);
  tree.Folder("top/d/");
  FolderListing next;
  EXPECT_FALSE(fs.ReadSubfolder(first, u"d", Utf8ToUtf16(tree.Path("top/d/d/")), next));
}

// A folder read ahead, by a handle of the helper's own, lists as the walk's own read does; it
// is taken for the walk's subfolder only while the name still leads to that folder.
TEST(PosixFileSystem, AFolderReadAheadIsAdoptedOnlyWhileItIsStillThere) {
  TempTree tree;
  for (const char* name : {"a/one.txt", "a/in/two.txt", "b/x", "c/y"}) tree.File(name);
  PosixFileSystem fs;
  // With a share of zero nothing would be read ahead, so the rest of the test relies on this.
  ASSERT_GT(fs.ReadAheadHandles(), 0u);
  FolderListing root;
  ASSERT_TRUE(fs.ReadFolder(Utf8ToUtf16(tree.Root()), root));
  // A separate descriptor for the root, so the helper does not depend on the one in the listing,
  // which may be let go. The test has to give it back with CloseAheadHandle at the end.
  const int handle = fs.DuplicateFolderHandle(root);
  ASSERT_GE(handle, 0);
  std::vector<char> buffer;
  // The buffer is passed in and reused from call to call.
  const auto readAhead = [&](const char* name, FolderListing& listing) {
    return fs.ReadSubfolderAhead(handle, name, listing, buffer);
  };
  FolderListing ahead, own;
  ASSERT_TRUE(readAhead("a", ahead));
  ASSERT_TRUE(fs.ReadSubfolder(root, u"a", Utf8ToUtf16(tree.Path("a/")), own));
  // Compared index by index, so both ways of reading must give the entries in the same order as
  // well as the same names and kinds.
  ASSERT_EQ(ahead.Count(), own.Count());
  for (std::size_t i = 0; i < own.Count(); ++i) {
    EXPECT_EQ(ahead.RawName(i), own.RawName(i));
    EXPECT_EQ(ahead.Kind(i), own.Kind(i));
  }
  EXPECT_EQ(ahead.FolderId(), own.FolderId());
  EXPECT_GE(ahead.Handle(), 0);
  // Adoption ties the listing to its parent; until then it had been read through the duplicate
  // handle alone.
  ASSERT_TRUE(fs.AdoptSubfolder(root, u"a", ahead));
  EXPECT_EQ(ahead.Parent(), &root);
  // Adopted, it serves look-ups and subfolders as the walk's own listing does.
  FolderListing inner;
  EXPECT_TRUE(fs.ReadSubfolder(ahead, u"in", Utf8ToUtf16(tree.Path("a/in/")), inner));
  // Removed, or replaced by another folder, after it was read: not adopted.
  FolderListing removed, replaced;
  // Both folders must be read before the renames below, so that adoption meets a listing that was
  // right when it was made. Afterwards "b" leads nowhere and "c" leads to a different folder.
  ASSERT_TRUE(readAhead("b", removed));
  ASSERT_TRUE(readAhead("c", replaced));
  ASSERT_EQ(::rename(tree.Path("b").c_str(), tree.Path("b2").c_str()), 0);
  ASSERT_EQ(::rename(tree.Path("c").c_str(), tree.Path("c2").c_str()), 0);
  tree.Folder("c/");
  EXPECT_FALSE(fs.AdoptSubfolder(root, u"b", removed));
  EXPECT_FALSE(fs.AdoptSubfolder(root, u"c", replaced));
  // Not a folder, or gone: the error number, as the walk's own read gives it.
  FolderListing failed;
  // "b" was renamed above, so opening it fails with ENOENT, while the regular file below gives
  // ENOTDIR.
  EXPECT_FALSE(readAhead("b", failed));
  EXPECT_EQ(failed.Error(), ENOENT);
  tree.File("f.txt");
  EXPECT_FALSE(readAhead("f.txt", failed));
  EXPECT_EQ(failed.Error(), ENOTDIR);
  fs.CloseAheadHandle(handle);
}

// The helper's share of descriptors shrinks with the process's limit, to none when it is low.
TEST(PosixFileSystem, ReadAheadHandlesFollowTheDescriptorLimit) {
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  const struct {
    rlim_t limit;
    // Bounds instead of exact numbers leave room to tune the formula: at 400 anything from 8 to 64
    // will do. At 100000 both bounds are 64, which pins the cap.
    std::size_t least, most;
  } rows[] = {{64, 0, 0}, {160, 0, 0}, {400, 8, 64}, {100000, 64, 64}};
  for (const auto& row : rows) {
    // A soft limit can't be set above the hard one, so such rows are skipped on machines with a
    // lower ceiling.
    if (saved.rlim_max != RLIM_INFINITY && row.limit > saved.rlim_max) continue;
    SCOPED_TRACE(row.limit);
    // Only the soft limit is changed; a lowered hard limit could not be raised again without
    // privileges.
    struct rlimit lower = saved;
    lower.rlim_cur = row.limit;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lower), 0);
    // The object is made and asked while the lowered limit is in force. The old limit returns
    // before the expectations, so a failing row does not leave it low for later tests.
    const std::size_t handles = PosixFileSystem().ReadAheadHandles();
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    EXPECT_GE(handles, row.least);
    EXPECT_LE(handles, row.most);
  }
}

// Under a low limit the walk's path holds what the limit leaves, less room for the files it
// reads, and at least its own folder.
TEST(PosixFileSystem, HeldFoldersFollowTheDescriptorLimit) {
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  // A limit bounds the numbers of new descriptors: the free ones are the unused numbers below
  // it. The limit that leaves `free` of them:
  std::vector<int> open;
  {
    // The inner scope closes this listing before the limits are worked out. Its own descriptor
    // shows up in the folder too, so it is left out of the list.
    FolderListing listing;
    PosixFileSystem fs;
    ASSERT_TRUE(fs.ReadFolder(u"/proc/self/fd/", listing));
    for (std::size_t i = 0; i < listing.Count(); ++i)
      if (!listing.IsDotOrDotDot(i) &&
          std::stoi(std::string(listing.RawName(i))) != listing.Handle())
        open.push_back(std::stoi(std::string(listing.RawName(i))));
  }
  // Finds the smallest limit with `free` unused numbers below it. With 0, 1, 2 and 5 open and free
  // = 3, a limit of 6 leaves 3 and 4, and 7 adds 6, so the answer is 7.
  const auto leaving = [&open](std::size_t free) {
    rlim_t limit = 0;
    while (limit -
               std::count_if(open.begin(), open.end(), [&](int fd) { return rlim_t(fd) < limit; }) <
           free)
      ++limit;
    return limit;
  };
  // The second row leaves ten descriptors beyond the spare ones, so ten folders are held. The
  // third leaves two, fewer than the spare ones, and the count stops at one instead of falling to
  // zero.
  const struct {
    rlim_t limit;
    std::size_t held;
  } rows[] = {{100000, PosixFileSystem::kHeldFolders},
              {leaving(PosixFileSystem::kSpareDescriptors + 10), 10},
              {leaving(2), 1}};
  for (const auto& row : rows) {
    if (saved.rlim_max != RLIM_INFINITY && row.limit > saved.rlim_max) continue;
    SCOPED_TRACE(row.limit);
    struct rlimit lower = saved;
    lower.rlim_cur = row.limit;
    // The mount table is supplied as an empty string, so obtaining it takes no descriptor while
    // the limit is low.
    PosixFileSystem fs([] { return std::string(); });
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lower), 0);
    // BeginSearch runs under the lowered limit, but HeldFolders is asked after it is restored, so
    // the number has to be settled by then and kept.
    fs.BeginSearch();
    const std::size_t ahead = fs.ReadAheadHandles();
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    EXPECT_EQ(fs.HeldFolders(), row.held);
    if (row.held < PosixFileSystem::kHeldFolders) {
      EXPECT_EQ(ahead, 0u);  // the helper's handles give way first
    }
  }
}

TEST(PosixFileSystem, AFileBehindAPathLongerThanTheSystemTakesIsRead) {
  TempTree tree;
  // 45 levels of 201 characters make 9045, more than twice 4096, so cutting the path into two
  // halves would not be enough. A name of 200 stays below the usual 255-byte limit for one
  // component.
  const std::string leaf = tree.Chain("", std::string(200, 'n'), 45, "leaf.txt", "far");
  ASSERT_GT(tree.Path(leaf).size(), std::size_t{2 * PATH_MAX});
  PosixFileSystem fs;
  int error = -1;
  auto reader = fs.OpenContent(Utf8ToUtf16(tree.Path(leaf)), error);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(error, 0);
  char text[4] = {};
  EXPECT_EQ(reader->Read(text, sizeof text), 3u);
  // A missing file far down is gone, not unreadable: the long path reached its folder.
  error = -1;
  // A null reader with error 0 means there is nothing to read, which callers must tell apart from
  // a null reader with an error number.
  EXPECT_EQ(fs.OpenContent(Utf8ToUtf16(tree.Path(leaf) + "-missing"), error), nullptr);
  EXPECT_EQ(error, 0);
  // A folder path of the same length is read too.
  FolderListing listing;
  // Takes off the eight characters of "leaf.txt" and leaves the closing slash.
  const std::string folder = tree.Path(leaf.substr(0, leaf.size() - 8));
  ASSERT_TRUE(fs.ReadFolder(Utf8ToUtf16(folder), listing));
  EXPECT_EQ(listing.Count(), 3u);
}

TEST(PosixFileSystem, CharacterDeviceIsSystemAndDevice) {
  TempTree tree;
  // Making a device node usually needs root, so the test is skipped where it is refused. Major 1,
  // minor 3 is the null device on Linux.
  if (::mknod(tree.Path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
    GTEST_SKIP() << "cannot make a device node here";
  PosixFileSystem fs;
  FolderListing listing;
  auto entries = Describe(fs, tree.Root(), listing);
  EXPECT_EQ(entries["null"].dwFileAttributes, FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE);
}

TEST(PosixFileSystem, TimesComeFromTheFile) {
  TempTree tree;
  tree.File("a", "x");
  // The first time is the modification, the second the access, one day later; different values
  // would show the two being swapped.
  tree.SetTimes("a", 1709294400, 1709380800);
  PosixFileSystem fs;
  FolderListing listing;
  auto entries = Describe(fs, tree.Root(), listing);
  EXPECT_EQ(entries["a"].ftLastWriteTime, UnixToFileTime(1709294400, 0));
  EXPECT_EQ(entries["a"].ftLastAccessTime, UnixToFileTime(1709380800, 0));
  // Created is the birth time, or the older of change and modification time.
  EXPECT_NE(entries["a"].ftCreationTime, 0u);
}

TEST(PosixFileSystem, NamesInNoValidEncodingSurviveByteForByte) {
  TempTree tree;
  // 0xE9 opens a three-byte UTF-8 sequence but a hyphen follows, and 0xFF does not occur in UTF-8
  // at all.
  const std::string raw = "caf\xE9-\xFF.txt";
  tree.File(raw, "x");
  PosixFileSystem fs;
  FolderListing listing;
  auto entries = Describe(fs, tree.Root(), listing);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries.begin()->first, raw);
  // An invalid byte b is held as the lone surrogate 0xDC00 + b, so E9 becomes DCE9 and FF becomes
  // DCFF. That can be turned back into the byte without loss.
  EXPECT_EQ(entries.begin()->second.cFileName, u"caf\xDCE9-\xDCFF.txt");
  // The name as the engine holds it opens the same file again.
  int error = -1;
  EXPECT_NE(fs.OpenContent(Utf8ToUtf16(tree.Root()) + u"caf\xDCE9-\xDCFF.txt", error), nullptr);
  EXPECT_EQ(error, 0);
}

TEST(PosixFileSystem, AFolderThatCannotBeReadYieldsNothingButItsErrorNumber) {
  TempTree tree;
  tree.File("file", "x");
  tree.Folder("sub/");
  PosixFileSystem fs;
  // The name of 300 characters exceeds the 255 bytes that Linux file systems usually allow for one
  // component.
  const struct {
    std::string name;
    int error;
  } rows[] = {{"missing", ENOENT}, {"file", ENOTDIR}, {std::string(300, 'n'), ENAMETOOLONG}};
  FolderListing root;
  ASSERT_TRUE(fs.ReadFolder(Utf8ToUtf16(tree.Root()), root));
  EXPECT_EQ(root.Error(), 0);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name.substr(0, 10));
    FolderListing listing;
    // The same failure is provoked twice, by full path and then relative to the parent's listing,
    // and both ways must report the same error number.
    EXPECT_FALSE(fs.ReadFolder(Utf8ToUtf16(tree.Path(row.name + "/")), listing));
    EXPECT_EQ(listing.Count(), 0u);
    EXPECT_EQ(listing.Error(), row.error);
    const std::u16string name = Utf8ToUtf16(row.name);
    EXPECT_FALSE(fs.ReadSubfolder(root, name, Utf8ToUtf16(tree.Path(row.name + "/")), listing));
    EXPECT_EQ(listing.Error(), row.error);
    // Read again, the listing forgets the failure.
    EXPECT_TRUE(fs.ReadSubfolder(root, u"sub", Utf8ToUtf16(tree.Path("sub/")), listing));
    // One listing object serves all three reads, so a success has to clear the error the earlier
    // ones left.
    EXPECT_EQ(listing.Error(), 0);
  }
}

// An empty folder still yields both dot entries, which Describe and other tests here filter out by
// hand.
TEST(PosixFileSystem, DotEntriesComeBackAsFolders) {
  TempTree tree;
  PosixFileSystem fs;
  FolderListing listing;
  ASSERT_TRUE(fs.ReadFolder(Utf8ToUtf16(tree.Root()), listing));
  FileEnumeration all(fs, listing, u"*.*");
  FindData data;
  std::vector<std::u16string> names;
  while (all.Next(data)) {
    EXPECT_TRUE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    names.emplace_back(data.cFileName);
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::u16string>{u".", u".."}));
}

TEST(PosixFileSystem, OnlyEntriesThatAMaskAcceptsAreLookedUp) {
  TempTree tree;
  tree.File("a.txt", "x");
  tree.File("b.doc", "x");
  PosixFileSystem fs;
  FolderListing listing;
  ASSERT_TRUE(fs.ReadFolder(Utf8ToUtf16(tree.Root()), listing));
  FileEnumeration txt(fs, listing, u"*.TXT");
  FindData data;
  ASSERT_TRUE(txt.Next(data));
  EXPECT_EQ(data.cFileName, u"a.txt");
  EXPECT_FALSE(txt.Next(data));
  // The comparison also covers "." and "..", which the mask does not return but which count as
  // described. Tests that expect false therefore skip them.
  for (std::size_t i = 0; i < listing.Count(); ++i)
    EXPECT_EQ(listing.Described(i), listing.RawName(i) != "b.doc") << listing.RawName(i);
}

TEST(PosixFileSystem, ReadsRegularFilesAndRefusesEverythingElse) {
  TempTree tree;
  tree.File("text", "0123456789");
  tree.Fifo("pipe");
  tree.Folder("dir/");
  PosixFileSystem fs;
  int error = -1;
  auto reader = fs.OpenContent(Utf8ToUtf16(tree.Path("text")), error);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(error, 0);
  // Has no room for a terminator, hence the strings below are built with an explicit length.
  char buffer[4];
  EXPECT_EQ(reader->Read(buffer, 4), 4u);
  EXPECT_EQ(std::string(buffer, 4), "0123");
  // Seek is relative to the current position: four bytes were read, so -2 leads to offset 2 and
  // the next read starts at "2".
  EXPECT_TRUE(reader->Seek(-2));
  EXPECT_EQ(reader->Read(buffer, 4), 4u);
  EXPECT_EQ(std::string(buffer, 4), "2345");
  // Nothing to read, and nothing wrong either; the FIFO must not block.
  for (const char* other : {"pipe", "dir", "missing"}) {
    // Set to a value other than 0 first, so the check proves that OpenContent wrote the 0 itself.
    error = -1;
    EXPECT_EQ(fs.OpenContent(Utf8ToUtf16(tree.Path(other)), error), nullptr) << other;
    EXPECT_EQ(error, 0) << other;
  }
}

TEST(PosixFileSystem, VirtualMountPointsAreSystemFolders) {
  TempTree tree;
  tree.Folder("proc/");
  tree.Folder("plain/");
  // Both folders are mount points in this table, but only the proc one gets the system bit. The
  // type of file system decides, not the fact of being mounted.
  const std::string mountInfo = "22 28 0:21 / " + tree.Path("proc") +
                                " rw,relatime - proc proc rw\n"
                                "26 24 0:24 / " +
                                tree.Path("plain") + " rw,relatime - tmpfs tmpfs rw\n";
  PosixFileSystem fs([&] { return mountInfo; });
  fs.BeginSearch();
  FolderListing listing;
  auto entries = Describe(fs, tree.Root(), listing);
  EXPECT_EQ(entries["proc"].dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM);
  EXPECT_EQ(entries["plain"].dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
}

TEST(PosixFileSystem, MountTableParsing) {
  // The optional "shared:7" field shifts what follows, so the type must be found after the lone
  // dash and not by counting fields. "\040" is the octal escape for a space in a path. The tmpfs
  // mount and the line that does not parse leave nothing in the set.
  const auto mounts = ParseVirtualMountPoints(
      "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
      "23 28 0:22 / /sys rw,relatime shared:7 - sysfs sysfs rw\n"
      "26 24 0:24 / /dev/shm rw,relatime - tmpfs tmpfs rw\n"
      "27 24 0:25 / /mnt/with\\040space rw - devpts devpts rw\n"
      "garbage line\n");
  EXPECT_EQ(mounts, (std::unordered_set<std::string>{"/proc", "/sys", "/mnt/with space"}));
}

}  // namespace
}  // namespace vindrel::platform
