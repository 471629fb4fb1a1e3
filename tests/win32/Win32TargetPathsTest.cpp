// Locations and path lines on Windows: drive letters and "\", folder identity without case,
// UNC paths, and drives the network provider cannot name.
#include <gtest/gtest.h>

#include "engine/FileCriteria.h"
#include "platform/Paths.h"
#include "platform/Unicode.h"
#include "tests/support/TargetList.h"
#include "tests/win32/Win32Tree.h"

#include <windows.h>

namespace vindrel {
namespace {

using test::Target;
using test::TargetsOf;

TEST(Win32TargetPaths, Locations) {
  const struct {
    std::u16string location;
    std::vector<Target> targets;
  } rows[] = {
      {u"C:\\", {{u"C:\\", {u"*.txt"}, true, 0, 0}}},
      {u"C:\\Data;D:\\",
       {{u"C:\\Data\\", {u"*.txt"}, true, 0, 0}, {u"D:\\", {u"*.txt"}, true, 0, 0}}},
      // Equal without regard to case (a missing folder has no identity): one target, and the
      // latest text names it.
      {u"C:\\Data; c:\\DATA ;;", {{u"c:\\DATA\\", {u"*.txt"}, true, 0, 0}}},
      // One folder in two texts: one target, and the latest text names it.
      {u"C:\\Data;c:\\data\\", {{u"c:\\data\\", {u"*.txt"}, true, 0, 0}}},
      {u"<C:\\Data", {{u"C:\\Data\\", {u"*.txt"}, false, 0, 0}}},
      {u"2>C:\\Data", {{u"C:\\Data\\", {u"*.txt"}, true, 0, 2}}},
      {u"1 - 3 > C:\\Data", {{u"C:\\Data\\", {u"*.txt"}, true, 1, 3}}},
      {u"x>C:\\Data", {{u"C:\\Data\\", {u"*.txt"}, true, 0, 0}}},
      {u"3->C:\\Data", {{u"C:\\Data\\", {u"*.txt"}, true, 3, 0}}},
      {u"1--1>C:\\Data", {{u"C:\\Data\\", {u"*.txt"}, true, 1, 65535}}},
      // A network path is already universal.
      {u"\\\\server\\share\\Docs", {{u"\\\\server\\share\\Docs\\", {u"*.txt"}, true, 0, 0}}},
      {u"C:\\Data\\..\\Other\\.", {{u"C:\\Other\\", {u"*.txt"}, true, 0, 0}}},
      {u"", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(platform::Utf16ToUtf8(row.location));
    TFileCriteria criteria;
    criteria.SetFileName(u"*.txt");
    criteria.SetLocation(row.location);
    EXPECT_EQ(TargetsOf(criteria), row.targets);
  }
}

TEST(Win32TargetPaths, PathLines) {
  const struct {
    std::u16string line;
    Target target;
  } rows[] = {
      {u"C:\\Data\\*.log", {u"C:\\Data\\", {u"*.log"}, true, 0, 0}},
      {u"C:\\Data\\", {u"C:\\Data\\", {u"*.*"}, true, 0, 0}},
      // No delimiter at the end: the last name is the mask.
      {u"C:\\Data", {u"C:\\", {u"Data"}, true, 0, 0}},
      {u"<D:\\*.tmp", {u"D:\\", {u"*.tmp"}, false, 0, 0}},
      {u"2>C:\\Data\\*.log", {u"C:\\Data\\", {u"*.log"}, true, 0, 2}},
      // No folder at all: the root of the current drive, as the text "\" says.
      {u"*.log", {u"\\", {u"*.log"}, true, 0, 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(platform::Utf16ToUtf8(row.line));
    TFileCriteria criteria;
    criteria.Paths().Add(row.line);
    EXPECT_EQ(TargetsOf(criteria), std::vector<Target>{row.target});
  }
}

TEST(Win32TargetPaths, ALaterPathLineUpdatesTheTargetOfTheSameFolder) {
  TFileCriteria criteria;
  criteria.SetFileName(u"*.txt");
  criteria.SetLocation(u"C:\\Data");
  criteria.Paths().Add(u"<c:\\DATA\\*.log");
  EXPECT_EQ(TargetsOf(criteria),
            (std::vector<Target>{{u"c:\\DATA\\", {u"*.txt", u"*.log"}, false, 0, 0}}));
}

// The 8.3 short name the file system gave a folder; empty when it keeps none.
std::u16string ShortName(const std::u16string& path) {
  wchar_t buffer[MAX_PATH];
  const DWORD n =
      ::GetShortPathNameW(reinterpret_cast<const wchar_t*>(path.c_str()), buffer, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return {};
  return std::u16string(reinterpret_cast<const char16_t*>(buffer), n);
}

// Two names are one target exactly when the file system takes them for one folder: by an
// ordinal comparison without case, then by the folder's volume and file index.
TEST(Win32TargetPaths, OneTargetPerFolderAsTheFileSystemSeesIt) {
  test::Win32Tree tree;
  for (const auto name : {u"Stra\u00DFe", u"Strasse", u"\u00C6ble", u"Aeble", u"so\u00ADft",
                          u"soft", u"\uFB01le", u"file", u"Program Data", u"sub"})
    tree.Folder(name);
  const std::u16string root = tree.Root();
  const std::u16string shortName = ShortName(root + u"Program Data");
  const struct {
    std::u16string location;
    std::vector<std::u16string> folders;
  } rows[] = {
      {root + u"Stra\u00DFe;" + root + u"Strasse", {root + u"Stra\u00DFe\\", root + u"Strasse\\"}},
      {root + u"\u00C6ble;" + root + u"Aeble", {root + u"\u00C6ble\\", root + u"Aeble\\"}},
      {root + u"so\u00ADft;" + root + u"soft", {root + u"so\u00ADft\\", root + u"soft\\"}},
      {root + u"\uFB01le;" + root + u"file", {root + u"\uFB01le\\", root + u"file\\"}},
      // The long form, a detour and another case of one folder: one target, named last.
      {root + u"sub;\\\\?\\" + root + u"sub", {u"\\\\?\\" + root + u"sub\\"}},
      {root + u"sub;" + root + u"Strasse\\..\\SUB", {root + u"SUB\\"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(test::Narrow(row.location));
    TFileCriteria criteria;
    criteria.SetFileName(u"*.txt");
    criteria.SetLocation(row.location);
    std::vector<std::u16string> folders;
    for (const auto& t : TargetsOf(criteria)) folders.push_back(t.folder);
    EXPECT_EQ(folders, row.folders);
  }
  // A path line into one folder of a pair adds its mask there, and never renames the other.
  TFileCriteria criteria;
  criteria.SetFileName(u"*.txt");
  criteria.SetLocation(root + u"Stra\u00DFe");
  criteria.Paths().Add(root + u"Strasse\\*.log");
  EXPECT_EQ(TargetsOf(criteria),
            (std::vector<Target>{{root + u"Stra\u00DFe\\", {u"*.txt"}, true, 0, 0},
                                 {root + u"Strasse\\", {u"*.log"}, true, 0, 0}}));
  if (shortName.empty() || shortName == root + u"Program Data")
    GTEST_SKIP() << "the file system keeps no short names here";
  criteria.SetLocation(root + u"Program Data;" + shortName);
  criteria.Paths().Clear();
  ASSERT_EQ(TargetsOf(criteria).size(), 1u) << test::Narrow(shortName);
}

// Masks are repeats only when the matcher cannot tell them apart, from the name list as from
// path lines, whatever the user locale's comparison would say.
TEST(Win32TargetPaths, MasksRepeatOnlyWhenTheyMatchTheSameNames) {
  const struct {
    std::u16string first, second;
    bool repeat;
  } rows[] = {
      {u"strasse*", u"stra\u00DFe*", false},
      {u"\uFB01le*", u"file*", false},
      {u"so\u00ADft*", u"soft*", false},
      {u"\u00C6ble*", u"Aeble*", false},
      {u"*.TXT", u"*.txt", true},
      {u"\u00C4rger*", u"\u00E4RGER*", true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(platform::Utf16ToUtf8(r.first + u" / " + r.second));
    const std::vector<std::u16string> expected =
        r.repeat ? std::vector<std::u16string>{r.first}
                 : std::vector<std::u16string>{r.first, r.second};
    EXPECT_EQ(SplitUniqueList(r.first + u";" + r.second, u';').Lines(), expected);
    TFileCriteria criteria;
    criteria.SetFileName(r.first);
    criteria.SetLocation(u"C:\\Data");
    criteria.Paths().Add(u"c:\\data\\" + r.second);
    const auto targets = TargetsOf(criteria);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].masks, expected);
  }
}

TEST(Win32TargetPaths, ADriveTheNetworkProviderCannotNameStaysAsItIs) {
  // No drive is mapped under test; each drive-letter folder still asks the provider.
  for (const std::u16string_view folder : {u"C:\\Data\\", u"Q:\\Docs\\"}) {
    EXPECT_EQ(DriveToUncPath(folder), folder);
    EXPECT_EQ(ExpandToUncPath(folder), folder);
  }
}

}  // namespace
}  // namespace vindrel
