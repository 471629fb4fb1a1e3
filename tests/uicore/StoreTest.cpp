// The result store: shared folder texts, names across storage chunks, clearing, and the
// order of each column's sort.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FindData.h"
#include "ui/ResultStore.h"
#include "ui/TextCompare.h"

using namespace vindrel;
using namespace vindrel::ui;

namespace {

constexpr std::uint32_t kFile = platform::FILE_ATTRIBUTE_NORMAL;
constexpr std::uint32_t kFolder = platform::FILE_ATTRIBUTE_DIRECTORY;

std::vector<std::u16string> Names(const TResultStore& S) {
  std::vector<std::u16string> out;
  for (int r = 0; r < S.Count(); ++r) out.emplace_back(S.Name(r));
  return out;
}

int Sign(int v) {
  return (v > 0) - (v < 0);
}

TEST(TextCompareTest, FoldsOnlyAsciiLetters) {
  struct Case {
    std::u16string_view a, b;
    int sign;
  };
  const Case cases[] = {
      {u"", u"", 0},
      {u"a", u"", 1},
      {u"", u"a", -1},
      {u"A.txt", u"a.TXT", 0},
      {u"a.TXT", u"b.txt", -1},
      {u"B.txt", u"a.txt", 1},
      {u"abc", u"abcd", -1},
      {u"_x", u"zx", 1},  // '_' lies between 'Z' and 'a': after every letter
      {u"[", u"z", 1},    // so does '['
      {u"@", u"a", -1},   // '@' lies before 'A'
      {u"10.0 KB", u"2.0 KB", -1},
      {u"1,023 Bytes", u"1.0 KB", -1},
      {u"Folder", u"9.9 GB", 1},
      {u"\u00e9", u"\u00c9", 1},  // no folding outside ASCII
      {u"\u00c9", u"e", 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Sign(TextCompare(c.a, c.b)), c.sign)
        << std::string(c.a.begin(), c.a.end()) << " vs " << std::string(c.b.begin(), c.b.end());
  // The result is the difference of the first differing folded units, or of the lengths.
  EXPECT_EQ(TextCompare(u"a", u"c"), 'A' - 'C');
  EXPECT_EQ(TextCompare(u"ab", u"abcde"), -3);
}

TEST(ResultStoreTest, RowsKeepTheirValuesAndShareFolderTexts) {
  TResultStore store;
  for (int i = 0; i < 1000; ++i) store.Append(u"/same/folder/", u"f", kFile, i, 44000 + i);
  store.Append(u"/other/", u"g", kFolder, 0, 0);
  store.Append(u"/same/folder/", u"h", kFile, 0, 0);
  EXPECT_EQ(store.Count(), 1002);
  EXPECT_EQ(store.FolderCount(), 3);
  EXPECT_EQ(&store.Location(0), &store.Location(999));  // one text for the run
  EXPECT_EQ(store.Size(999), 999);
  EXPECT_EQ(store.Modified(999), 44999);
  EXPECT_TRUE(store.IsFolder(1000));
  EXPECT_FALSE(store.IsFolder(0));
  EXPECT_EQ(store.FullPath(1000), u"/other/g");
  EXPECT_EQ(store.Location(1001), u"/same/folder/");
}

TEST(ResultStoreTest, NamesAcrossStorageChunks) {
  // Enough long names to fill several blocks of the name store; none is split or lost.
  TResultStore store;
  std::vector<std::u16string> names;
  for (int i = 0; i < 2000; ++i) {
    std::u16string name;
    while (name.size() < 250) {
      const std::string piece = std::to_string(i) + "-";
      name.append(piece.begin(), piece.end());
    }
    name.resize(250);
    names.push_back(name);
  }
  for (const auto& n : names) store.Append(u"/x/", n, kFile, 0, 0);
  EXPECT_EQ(Names(store), names);
}

TEST(ResultStoreTest, ClearRemovesEverything) {
  TResultStore store;
  store.Append(u"/a/", u"x", kFile, 1, 0);
  store.Append(u"/a/", u"y", kFile, 1, 0);
  store.Clear();
  EXPECT_EQ(store.Count(), 0);
  EXPECT_EQ(store.FolderCount(), 0);
  store.Append(u"/b/", u"z", kFile, 1, 0);
  EXPECT_EQ(store.Count(), 1);
  EXPECT_EQ(store.Location(0), u"/b/");
  EXPECT_EQ(store.Name(0), u"z");
}

TEST(ResultStoreTest, SortOrders) {
  struct Entry {
    std::u16string_view location, name;
    std::uint32_t attributes;
    std::int64_t size;
    platform::TDateTime modified;
  };
  const Entry entries[] = {
      {u"/b/", u"b.txt", kFile, 2048, 44002},      // 2.0 KB
      {u"/a/", u"A.txt", kFile, 10240, 44001.75},  // 10.0 KB
      {u"/a/", u"sub", kFolder, 4096, 44000},      // Folder
      {u"/C/", u"a.TXT", kFile, 1023, 44003},      // 1,023 Bytes
      {u"/_/", u"_z", kFile, 0, 43999},
  };
  struct Case {
    int column;
    bool descending;
    std::vector<std::u16string> names;
  };
  const Case cases[] = {
      // Name: ASCII letters folded; A.txt and a.TXT are equal and keep their order; '_'
      // sorts after every letter.
      {ColName, false, {u"A.txt", u"a.TXT", u"b.txt", u"sub", u"_z"}},
      {ColName, true, {u"_z", u"sub", u"b.txt", u"A.txt", u"a.TXT"}},
      // Location by text: /_/ after the letters.
      {ColLocation, false, {u"A.txt", u"sub", u"b.txt", u"a.TXT", u"_z"}},
      // Size by bytes, folders after every file; descending puts them first.
      {ColSize, false, {u"_z", u"a.TXT", u"b.txt", u"A.txt", u"sub"}},
      {ColSize, true, {u"sub", u"A.txt", u"b.txt", u"a.TXT", u"_z"}},
      // Modified by time stamp.
      {ColModified, false, {u"_z", u"sub", u"A.txt", u"b.txt", u"a.TXT"}},
      {ColModified, true, {u"a.TXT", u"b.txt", u"A.txt", u"sub", u"_z"}},
  };
  for (const Case& c : cases) {
    TResultStore store;
    for (const Entry& e : entries)
      store.Append(e.location, e.name, e.attributes, e.size, e.modified);
    const std::vector<std::uint32_t> moved = store.SortBy(c.column, c.descending);
    EXPECT_EQ(Names(store), c.names) << "column " << c.column << (c.descending ? " desc" : "");
    // Each row keeps its own values, and the positions given say where each old row went.
    ASSERT_EQ(moved.size(), std::size(entries));
    for (std::size_t old = 0; old < moved.size(); ++old) {
      const int now = static_cast<int>(moved[old]);
      EXPECT_EQ(store.Name(now), entries[old].name);
      EXPECT_EQ(store.Location(now), entries[old].location);
      EXPECT_EQ(store.Size(now), entries[old].size);
      EXPECT_EQ(store.Modified(now), entries[old].modified);
    }
  }
}

TEST(ResultStoreTest, ColumnOutOfRangeMovesNothing) {
  TResultStore store;
  store.Append(u"/a/", u"b", kFile, 1, 0);
  store.Append(u"/a/", u"a", kFile, 1, 0);
  EXPECT_TRUE(store.SortBy(ColumnCount, false).empty());
  EXPECT_TRUE(store.SortBy(-1, false).empty());
  EXPECT_EQ(Names(store), (std::vector<std::u16string>{u"b", u"a"}));
}

}  // namespace
