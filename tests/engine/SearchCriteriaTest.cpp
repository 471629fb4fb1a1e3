// The criteria aggregate: order of the tests, fresh and cleared states, assignment.
#include <gtest/gtest.h>

#include "engine/SearchCriteria.h"
#include "tests/support/FakeFileSystem.h"

namespace vindrel {
namespace {

using namespace platform;

// Runs hand-made directory entries through TSearchCriteria::Matches and checks which condition
// turns them away. Entry builds an entry without touching a disk, with a size of 10 unless told
// otherwise, and the FakeFileSystem's filesOpened list shows whether a file's content was read on
// the way. The last test leaves matching aside and covers Assign, which copies from a source of
// its own class and throws EConvertError for a source of another class or for null.
FindData Entry(std::u16string_view name, std::uint32_t attributes, std::int64_t size = 10) {
  FindData data;
  data.cFileName = name;
  data.dwFileAttributes = attributes;
  data.SetSize(size);
  return data;
}

TEST(SearchCriteria, FreshRejectsHiddenSystemAndFolders) {
  test::FakeFileSystem files;
  TSearchCriteria fresh;
  EXPECT_TRUE(fresh.Matches(u"/d/", Entry(u"a.txt", FILE_ATTRIBUTE_NORMAL), files));
  EXPECT_FALSE(fresh.Matches(u"/d/", Entry(u"sub", FILE_ATTRIBUTE_DIRECTORY), files));
  EXPECT_FALSE(fresh.Matches(u"/d/", Entry(u".h", FILE_ATTRIBUTE_HIDDEN), files));
  EXPECT_FALSE(fresh.Matches(u"/d/", Entry(u"p", FILE_ATTRIBUTE_SYSTEM), files));
  // Clear does not lead back to the fresh state: it lifts the attribute conditions, so a folder
  // and a hidden system entry now pass.
  TSearchCriteria cleared;
  cleared.Clear();
  for (std::uint32_t a :
       {0u, FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM})
    EXPECT_TRUE(cleared.Matches(u"/d/", Entry(u"x", a), files));
  EXPECT_TRUE(files.filesOpened.empty());
}

TEST(SearchCriteria, EarlierRejectionsSpareTheContentTest) {
  test::FakeFileSystem files;
  // The content does hold the phrase, so a content test would succeed; the rejections below have
  // to come from the size, the filter or the attributes.
  files.AddFile("/d/big.tmp", "needle");
  TSearchCriteria criteria;
  criteria.Content().SetPhrase(u"needle");
  criteria.Size().SetMax(3);
  EXPECT_FALSE(criteria.Matches(u"/d/", Entry(u"big.tmp", FILE_ATTRIBUTE_NORMAL, 6), files));
  criteria.Size().SetMax(0);
  criteria.Files().SetFilters({u"*.tmp"});
  EXPECT_FALSE(criteria.Matches(u"/d/", Entry(u"big.tmp", FILE_ATTRIBUTE_NORMAL, 6), files));
  criteria.Attributes().SetNormal(fsUnset);
  criteria.Files().SetFilters({});
  EXPECT_FALSE(criteria.Matches(u"/d/", Entry(u"big.tmp", FILE_ATTRIBUTE_NORMAL, 6), files));
  EXPECT_TRUE(files.filesOpened.empty());
}

TEST(SearchCriteria, NameStopsAtTheFirstNulAndAt260Units) {
  test::FakeFileSystem files;
  TSearchCriteria criteria;
  criteria.Clear();
  criteria.Files().SetFilters({u"*/a.txt"});
  // The length of 10 is given because the constructor would otherwise stop at the NUL itself. The
  // filter then hits only if Matches cuts the name back to a.txt.
  const std::u16string withNul(u"a.txt\0junk", 10);
  EXPECT_FALSE(criteria.Matches(u"/d/", Entry(withNul, 0), files));
  const std::u16string full(260, u'x');
  // All 260 units must survive for this filter to reject the entry; its closing dot has no
  // counterpart in the name and does not prevent the hit.
  criteria.Files().SetFilters({u"/d/" + full + u"."});
  EXPECT_FALSE(criteria.Matches(u"/d/", Entry(full, 0), files));
}

TEST(SearchCriteria, AssignCopiesAndForeignSourcesFail) {
  TSearchCriteria source;
  source.Files().SetLocation(u"/data");
  source.Attributes().SetReadonly(fsSet);
  source.TimeStamp().SetModifiedAfter(45000);
  source.Size().SetMin(5);
  source.Content().SetPhrase(u"x");
  source.Content().SetOptions(csoWholeWord);
  TSearchCriteria target;
  target.Assign(source);
  EXPECT_EQ(target.Files().Location(), u"/data");
  EXPECT_EQ(target.Attributes().Readonly(), fsSet);
  EXPECT_EQ(target.TimeStamp().ModifiedAfter(), 45000);
  EXPECT_EQ(target.Size().Min(), 5);
  EXPECT_EQ(target.Content().Phrase(), u"x");
  EXPECT_EQ(target.Content().Options(), csoWholeWord);
  source.Size().SetMin(9);
  EXPECT_EQ(target.Size().Min(), 5) << "a copy, not a reference";

  TFileCriteria files;
  files.SetFileName(u"*.c");
  target.SetFiles(files);
  files.SetFileName(u"*.h");
  EXPECT_EQ(target.Files().FileName(), u"*.c");

  try {
    target.Assign(files);
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a TFileCriteria to a TSearchCriteria");
  }
  try {
    // Null has no class to name, so the message says nil in its place.
    target.Assign(nullptr);
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a nil to a TSearchCriteria");
  }
  EXPECT_EQ(target.Size().Min(), 5) << "a failed assignment changes nothing";
  TSizeCriteria size;
  EXPECT_THROW(size.Assign(TAttributesCriteria()), EConvertError);
  EXPECT_EQ(ExceptionClassName(EConvertError("x")), "EConvertError");
  EXPECT_EQ(ExceptionClassName(std::runtime_error("x")), "std::runtime_error");
}

}  // namespace
}  // namespace vindrel
