// Locations and path lines on Windows: drive letters and "\", folder identity without case,
// UNC paths, and drives the network provider cannot name.
#include <gtest/gtest.h>

#include "engine/FileCriteria.h"
#include "platform/Paths.h"
#include "platform/Unicode.h"
#include "tests/support/TargetList.h"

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
      // Equal without regard to case: the split drops the second piece.
      {u"C:\\Data; c:\\DATA ;;", {{u"C:\\Data\\", {u"*.txt"}, true, 0, 0}}},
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

TEST(Win32TargetPaths, ADriveTheNetworkProviderCannotNameStaysAsItIs) {
  // No drive is mapped under test; each drive-letter folder still asks the provider.
  for (const std::u16string_view folder : {u"C:\\Data\\", u"Q:\\Docs\\"}) {
    EXPECT_EQ(DriveToUncPath(folder), folder);
    EXPECT_EQ(ExpandToUncPath(folder), folder);
  }
}

}  // namespace
}  // namespace vindrel
