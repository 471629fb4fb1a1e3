// Running localedef (the `locales` package provides its sources) into a temporary folder.
#include "tests/support/CompiledLocales.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace vindrel::test {

void CompiledLocales::Add(const std::string& name, const std::string& input,
                          const std::string& charmap) {
  std::vector<std::string> args = {"localedef", "-i", input, "-f", charmap, folder_.Path(name)};
  // argv points into the strings of `args`, which must therefore stay alive and unchanged until
  // the spawn. The closing null pointer marks the end of the list.
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawnp returns the error number itself, so any nonzero result is a failure.
  if (::posix_spawnp(&pid, "localedef", nullptr, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("cannot start localedef");
  int status = 0;
  // A signal can interrupt the wait before the child ends; EINTR therefore means wait again.
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  // The exit code has a meaning just for a normal exit, so WIFEXITED is tested first.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("localedef could not compile " + name + " from " + input + " and " +
                             charmap + " (is the 'locales' package installed?)");
}

}  // namespace vindrel::test
