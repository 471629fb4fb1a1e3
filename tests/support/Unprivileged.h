// Checks run as a user with no special rights, for tests of what such a user may not read.
#pragma once

#include <functional>

namespace vindrel::test {

// The child's exit status when it could not become another user, and when the check threw.
inline constexpr int kCannotChangeUser = 77;
inline constexpr int kCheckThrew = 78;

// Runs `check` in a child process, as 'nobody' when the tests run as root (root reads
// everything), else as the test's own user, and returns what it returned (0 to 76) as the
// child's exit status, or kCannotChangeUser, kCheckThrew, or -1 when the child did not exit.
int RunUnprivileged(const std::function<int()>& check);

}  // namespace vindrel::test
