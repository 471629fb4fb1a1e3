// Path texts on Windows: "\" and the drive colon, full paths from the system, network names.
#include <gtest/gtest.h>

#include "platform/Paths.h"

#include <windows.h>

namespace vindrel::platform {
namespace {

TEST(Win32Paths, TheDelimiterIsTheBackslash) {
  EXPECT_EQ(PathDelim, u'\\');
}

TEST(Win32Paths, PiecesCutAtTheLastBackslashOrDriveColon) {
  struct Case {
    std::u16string_view path, folder, name, ext;
  };
  const Case cases[] = {
      {u"C:\\Data\\a.txt", u"C:\\Data\\", u"a.txt", u".txt"},
      {u"C:\\Data", u"C:\\", u"Data", u""},
      {u"C:\\Data\\", u"C:\\Data\\", u"", u""},
      {u"C:a.txt", u"C:", u"a.txt", u".txt"},
      {u"\\\\server\\share\\x.tar.gz", u"\\\\server\\share\\", u"x.tar.gz", u".gz"},
      {u"C:\\dir.d\\name", u"C:\\dir.d\\", u"name", u""},
      {u"a.txt", u"", u"a.txt", u".txt"},
      // Windows takes "/" for "\" in every path, and so do the pieces.
      {u"C:/Data/a.txt", u"C:/Data/", u"a.txt", u".txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
    EXPECT_EQ(ExtractFilePath(c.path), c.folder);
    EXPECT_EQ(ExtractFileName(c.path), c.name);
    EXPECT_EQ(ExtractFileExt(c.path), c.ext);
  }
}

TEST(Win32Paths, TrailingDelimiter) {
  EXPECT_EQ(IncludeTrailingPathDelimiter(u"C:\\Data"), u"C:\\Data\\");
  EXPECT_EQ(IncludeTrailingPathDelimiter(u"C:\\"), u"C:\\");
  EXPECT_EQ(IncludeTrailingPathDelimiter(u""), u"\\");
}

TEST(Win32Paths, FullPathsComeFromTheSystem) {
  EXPECT_EQ(ExpandFileName(u""), u"");
  EXPECT_EQ(ExpandFileName(u"C:\\Data\\..\\x\\.\\y"), u"C:\\x\\y");
  EXPECT_EQ(ExpandFileName(u"C:\\Data\\"), u"C:\\Data\\");
  EXPECT_EQ(ExpandFileName(u"C:/a//b"), u"C:\\a\\b");
  EXPECT_EQ(ExpandFileName(u"\\\\server\\share\\dir"), u"\\\\server\\share\\dir");
  const std::u16string cwd = IncludeTrailingPathDelimiter(CurrentDirectory());
  EXPECT_EQ(ExpandFileName(u"sub\\f.txt"), cwd + u"sub\\f.txt");
  // A path from the root of the current drive keeps the drive.
  EXPECT_EQ(ExpandFileName(u"\\x"), cwd.substr(0, 2) + u"\\x");
}

// The first drive letter that names no drive at all.
char16_t UnusedDriveLetter() {
  const DWORD drives = ::GetLogicalDrives();
  for (int i = 25; i >= 3; --i)
    if ((drives & (1u << i)) == 0) return char16_t(u'A' + i);
  return 0;
}

TEST(Win32Paths, UniversalPathLeavesAPathAsItIsWhenTheNetworkCallFails) {
  // A local drive and a letter without a drive: the network provider names neither.
  EXPECT_EQ(UniversalPath(u"C:\\Data\\"), u"C:\\Data\\");
  if (const char16_t letter = UnusedDriveLetter()) {
    const std::u16string path = std::u16string(1, letter) + u":\\Docs\\";
    EXPECT_EQ(UniversalPath(path), path);
  }
  // Paths without a drive letter are never sent to the network provider.
  EXPECT_EQ(UniversalPath(u"\\\\server\\share\\Docs\\"), u"\\\\server\\share\\Docs\\");
  EXPECT_EQ(UniversalPath(u"\\"), u"\\");
  EXPECT_EQ(UniversalPath(u""), u"");
}

}  // namespace
}  // namespace vindrel::platform
