// The window's Location on POSIX when the current folder is gone: the same words as the
// command line's, from the core.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "ui/FormValues.h"

using namespace vindrel;
using namespace vindrel::ui;

namespace {

// The window says what the command line says when its Location has a relative folder and
// there is no current folder: the search would otherwise take another folder for it.
TEST(FormProblemTest, ARelativeLocationWithoutACurrentFolderIsNamed) {
  char pattern[] = "/tmp/vindrel-form-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string gone = pattern;
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(gone.c_str()) != 0 || ::rmdir(gone.c_str()) != 0) ::_exit(10);
    TFormValues f =
        DefaultFormValues(u"/home/me/", TPickerDate{2024, 5, 17}, TPickerTime{13, 14, 15, 0});
    f.Location = u"/home/me/;2>docs";
    const std::optional<std::u16string> problem = FormProblem(f);
    const std::u16string expected =
        u"Location '2>docs': the current folder cannot be read (No such file or directory; "
        u"has it been removed?), so a relative path names no folder; give the folder's full "
        u"path.";
    if (!problem || *problem != expected) ::_exit(1);
    f.Location = u"/home/me/;/tmp";
    if (FormProblem(f)) ::_exit(2);
    ::_exit(0);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ::rmdir(gone.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
