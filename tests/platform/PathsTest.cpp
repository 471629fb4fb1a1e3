// Full paths and path pieces.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Paths.h"
#include "platform/Unicode.h"

namespace vindrel::platform {
namespace {

TEST(Paths, ExpandFileNameNormalisesByText) {
  const std::u16string cwd = CurrentDirectory();
  const std::u16string home = HomeDirectory();
  const struct {
    std::u16string in, out;
  } cases[] = {
      {u"", u""},
      {u"/", u"/"},
      {u"/data", u"/data"},
      {u"/data/", u"/data/"},
      {u"//data///sub//", u"/data/sub/"},
      {u"/data/./sub/../x", u"/data/x"},
      {u"/data/sub/..", u"/data/"},
      {u"/..", u"/"},
      {u"/a/b/../../..", u"/"},
      {u"~", home + u"/"},
      {u"~/docs", home + u"/docs"},
      {u"~docs", cwd + u"/~docs"},
      {u"rel", cwd + u"/rel"},
      {u"C:\\Data", cwd + u"/C:\\Data"},
  };
  for (const auto& c : cases) {
    std::u16string expected = c.out;
    // The home folder may itself end with a delimiter or hold "//".
    if (c.in.starts_with(u"~") && !c.in.starts_with(u"~d")) expected = ExpandFileName(expected);
    EXPECT_EQ(ExpandFileName(c.in), expected) << Utf16ToUtf8(c.in);
  }
}

TEST(Paths, Pieces) {
  const struct {
    std::u16string path, folder, name, ext;
  } cases[] = {
      {u"/data/x.log", u"/data/", u"x.log", u".log"},
      {u"/data/", u"/data/", u"", u""},
      {u"/data", u"/", u"data", u""},
      {u"*.log", u"", u"*.log", u".log"},
      {u"/a.b/c", u"/a.b/", u"c", u""},
      {u"/a/x.tar.gz", u"/a/", u"x.tar.gz", u".gz"},
      {u"/a/name.", u"/a/", u"name.", u"."},
      {u"2>/data/*.log", u"2>/data/", u"*.log", u".log"},
      {u"C:\\Data", u"", u"C:\\Data", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractFilePath(c.path), c.folder) << Utf16ToUtf8(c.path);
    EXPECT_EQ(ExtractFileName(c.path), c.name) << Utf16ToUtf8(c.path);
    EXPECT_EQ(ExtractFileExt(c.path), c.ext) << Utf16ToUtf8(c.path);
  }
  EXPECT_EQ(IncludeTrailingPathDelimiter(u""), u"/");
  EXPECT_EQ(IncludeTrailingPathDelimiter(u"/a"), u"/a/");
  EXPECT_EQ(IncludeTrailingPathDelimiter(u"/a/"), u"/a/");
}

}  // namespace
}  // namespace vindrel::platform
