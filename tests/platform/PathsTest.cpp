// Full paths and path pieces.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>

#include "platform/Paths.h"
#include "platform/Unicode.h"
#include "tests/support/TempTree.h"

namespace vindrel::platform {
namespace {

// Runs `check` in a child process, which may change its folder and user freely; the child's
// exit status, 0 when every expectation held (the number of the first that failed otherwise).
int InChild(const std::function<int()>& check) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(check());
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A relative path needs the current folder: once it is removed there is none, and no other
// folder (the root) stands in for it.
TEST(Paths, ARemovedCurrentFolderGivesNoBase) {
  test::TempTree tree;
  tree.Folder("gone/");
  const std::string gone = tree.Path("gone");
  EXPECT_EQ(InChild([&gone] {
              if (::chdir(gone.c_str()) != 0 || ::rmdir(gone.c_str()) != 0) return 10;
              int error = 0;
              if (!CurrentDirectory(&error).empty()) return 1;
              if (error != ENOENT) return 2;
              MissingBase missing;
              if (!ExpandFileName(u"rel/x", &missing).empty()) return 3;
              if (missing.folder != MissingBase::Folder::Current || missing.error != ENOENT)
                return 4;
              if (!ExpandFileName(u".").empty()) return 5;
              // Absolute paths and the home folder need no current folder.
              MissingBase none;
              if (ExpandFileName(u"/data/../x", &none) != u"/x" || none) return 6;
              if (ExpandFileName(u"~/x", &none).empty() || none) return 7;
              return 0;
            }),
            0);
}

TEST(Paths, NoHomeAndNoPasswordEntryGiveNoBase) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to become a user without a password entry";
  EXPECT_EQ(InChild([] {
              ::unsetenv("HOME");
              // A user the password file does not know.
              if (::setgid(48213) != 0 || ::setuid(48213) != 0) return 10;
              if (!HomeDirectory().empty()) return 1;
              MissingBase missing;
              if (!ExpandFileName(u"~/docs", &missing).empty()) return 2;
              if (missing.folder != MissingBase::Folder::Home) return 3;
              if (!ExpandFileName(u"~", &missing).empty()) return 4;
              // "~docs" is a name, below the current folder.
              MissingBase none;
              if (ExpandFileName(u"~docs", &none).empty() || none) return 5;
              return 0;
            }),
            0);
}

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
