// The mark of a running program, as the installer and the uninstaller look for it: there while
// any holder lives, gone with the last.
#include "platform/win32/RunningMark.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/win32/Wide.h"

namespace vindrel::platform::win32 {
namespace {

// A name of this test run's own: a Vindrel running beside the tests holds the real one.
std::wstring TestName() {
  return L"Local\\Vindrel.Test.Running." + std::to_wstring(::GetCurrentProcessId());
}

TEST(RunningMark, ThereWhileAnyHolderLives) {
  const std::wstring name = TestName();
  EXPECT_FALSE(ProgramRunning(name));
  std::optional<RunningMark> first(std::in_place, name);
  ASSERT_TRUE(first->Held());
  EXPECT_TRUE(ProgramRunning(name));
  {
    const RunningMark second(name);  // a second program started meanwhile
    EXPECT_TRUE(second.Held());
    first.reset();
    EXPECT_TRUE(ProgramRunning(name));
  }
  EXPECT_FALSE(ProgramRunning(name));
}

}  // namespace
}  // namespace vindrel::platform::win32
