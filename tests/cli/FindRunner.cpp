// Spawning vindrel-find with pipes and a fixed environment.
#include "tests/cli/FindRunner.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace vindrel::test {

namespace {

// Starts the program as a child process with a small, fixed environment and gathers its output and
// exit status. RunFind does the whole run in one call: it sets up a pipe or terminal per stream,
// spawns, drains both streams together and then reaps the child. RunningFind splits the same steps
// up so that a test can act in between, and both share Spawn and WaitFor. The parent must close
// its copies of the write ends after each spawn, or reading would never reach an end. Two text
// helpers prepare arguments and sort output for comparison.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
  std::vector<std::string> env = {"TZ=UTC", "LC_ALL=C", "PATH=/usr/bin:/bin"};
  if (const char* home = std::getenv("HOME")) env.push_back(std::string("HOME=") + home);
  // Sanitizer builds keep their settings.
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "TSAN_OPTIONS"})
    if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
  for (const auto& line : extra) {
    // With no '=' find gives npos, so substr keeps the whole line as the name.
    const std::string name = line.substr(0, line.find('='));
    std::erase_if(env, [&name](const std::string& e) {
      // The '=' is part of the comparison, so removing TZ leaves a variable such as TZDIR alone.
      // For "TZ=Asia/Tokyo" the entry "TZ=UTC" goes and the new line is appended below.
      return e.compare(0, name.size() + 1, name + "=") == 0;
    });
    if (line.find('=') != std::string::npos) env.push_back(line);
  }
  return env;
}

// Builds the null-terminated array that posix_spawn expects. The pointers lead into the strings
// themselves, so `strings` must outlive the result and must not be changed or resized meanwhile.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

void Pipe(int fds[2]) {
  // Close-on-exec keeps the original descriptors out of the child; otherwise it would hold a read
  // end of its own pipe.
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
}

// A pseudo-terminal as a pipe: fds[0] the side the test reads, fds[1] the program's. Raw, so
// that a line feed stays one byte.
void Terminal(int fds[2]) {
  fds[0] = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fds[0] < 0 || ::grantpt(fds[0]) != 0 || ::unlockpt(fds[0]) != 0)
    throw std::runtime_error("no pseudo-terminal");
  fds[1] = ::open(::ptsname(fds[0]), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fds[1] < 0) throw std::runtime_error("cannot open the pseudo-terminal");
  termios mode{};
  ::tcgetattr(fds[1], &mode);
  ::cfmakeraw(&mode);
  ::tcsetattr(fds[1], TCSANOW, &mode);
}

// Starts the binary with stdout and stderr on the given descriptors (-1: /dev/null).
pid_t Spawn(const std::vector<std::string>& args, const RunOptions& options, int outFd, int errFd) {
  std::vector<std::string> argv;
  // Root passes every permission check; without these two capabilities it is bound by the
  // mode bits like any user. util-linux's setpriv drops them for the program it starts.
  if (options.bindByPermissions && ::geteuid() == 0)
    argv = {"/usr/bin/setpriv", "--bounding-set=-dac_override,-dac_read_search"};
  // The order makes a chain of commands: setpriv, then the launcher, then the binary with its
  // arguments. Each program starts the rest of the line.
  argv.insert(argv.end(), options.launcher.begin(), options.launcher.end());
  argv.push_back(VINDREL_FIND_PATH);
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env = Environment(options.extraEnv);
  auto argvPointers = Pointers(argv);
  auto envPointers = Pointers(env);

  // File actions run in the child in the order they are added, so the order below matters.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (!options.stdoutPath.empty())
    posix_spawn_file_actions_addopen(&actions, 1, options.stdoutPath.c_str(), O_WRONLY, 0);
  else if (outFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  else
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  if (errFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);
  else
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // Comes after the redirections, since closing 1 or 2 earlier would be undone by them. The change
  // of folder comes last, so a relative stdoutPath is resolved against the runner's own folder.
  for (const int fd : options.closedDescriptors) posix_spawn_file_actions_addclose(&actions, fd);
  if (!options.workingDirectory.empty())
    posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.c_str());

  // The child starts with default signal handling and nothing blocked, whatever the runner has.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults, empty;
  sigemptyset(&defaults);
  // An ignored signal stays ignored across exec. A runner started with SIGINT ignored would
  // otherwise pass that on, and an interrupt test would have no effect.
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGPIPE);
  sigemptyset(&empty);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &empty);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  pid_t pid = -1;
  // posix_spawn returns the error number and does not search PATH, so argv[0], possibly the
  // launcher's first word, has to be a path.
  const int error =
      posix_spawn(&pid, argv[0].c_str(), &actions, &attr, argvPointers.data(), envPointers.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (error != 0) throw std::runtime_error("cannot start " + argv[0]);
  return pid;
}

// Reaps the child and folds both kinds of ending into one number: exit status 1 gives 1, death by
// SIGKILL (9) gives 128 + 9 = 137. A pid can be reaped only once.
int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

RunResult RunFind(const std::vector<std::string>& args, const RunOptions& options) {
  int out[2], err[2];
  options.outTerminal ? Terminal(out) : Pipe(out);
  options.errTerminal ? Terminal(err) : Pipe(err);
  const pid_t pid = Spawn(args, options, out[1], err[1]);
  ::close(out[1]);
  ::close(err[1]);

  RunResult result;
  // Both streams are polled together. Reading one to its end first could deadlock, with the child
  // blocked on the other, full pipe.
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  char buffer[65536];
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      // poll skips a negative descriptor and sets its revents to 0, so a finished stream drops out
      // here. A hang-up also sets revents, and the read then reports the end.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        // An error counts as the end too: on Linux, reading a terminal whose other side has closed
        // fails with EIO instead of returning 0.
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  result.status = WaitFor(pid);
  return result;
}

RunningFind::RunningFind(const std::vector<std::string>& args, int pipeSize) {
  int out[2], err[2];
  Pipe(out);
  Pipe(err);
  // The kernel rounds the size up to at least a page.
  if (pipeSize > 0) ::fcntl(out[0], F_SETPIPE_SZ, pipeSize);
  pid_ = Spawn(args, {}, out[1], err[1]);
  ::close(out[1]);
  ::close(err[1]);
  out_ = out[0];
  err_ = err[0];
}

// A test may leave early on a failed assertion, so a child not yet waited for is killed and reaped
// here. After Wait the pid may belong to another process, hence the check of waited_.
RunningFind::~RunningFind() {
  if (out_ >= 0) ::close(out_);
  if (err_ >= 0) ::close(err_);
  if (!waited_ && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    WaitFor(pid_);
  }
}

bool RunningFind::ReadLine(std::string& line) {
  line.clear();
  char c;
  for (;;) {
    // One byte at a time, so nothing past the newline is consumed and a later ReadLine or ReadAll
    // continues exactly there.
    const ssize_t n = ::read(out_, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    // A last line without a newline is still returned as a line; the next call then gives false.
    if (n <= 0) return !line.empty();
    if (c == '\n') return true;
    line.push_back(c);
  }
}

namespace {

std::string ReadToEnd(int fd) {
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return text;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

std::string RunningFind::ReadAll() {
  return ReadToEnd(out_);
}

std::string RunningFind::ReadErrors() {
  return ReadToEnd(err_);
}

void RunningFind::Signal(int signal) {
  ::kill(pid_, signal);
}

// The status is kept because a second waitpid on a reaped child would fail and make WaitFor throw.
int RunningFind::Wait() {
  if (!waited_) {
    status_ = WaitFor(pid_);
    waited_ = true;
  }
  return status_;
}

std::vector<std::string> SortedLines(const std::string& text, char separator) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t stop = text.find(separator, start);
    // "b\na\n" gives "b" from 0 to 1 and "a" from 2 to 3; start is then 4, the size, and the loop
    // ends. Empty lines in between are kept.
    if (stop == std::string::npos) stop = text.size();
    lines.push_back(text.substr(start, stop - start));
    start = stop + 1;
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::vector<std::string> ExpandPaths(const TempTree& tree, const std::vector<std::string>& args) {
  std::vector<std::string> out;
  for (const auto& arg : args) {
    // Only the first "@/" in an argument is replaced. For "2>@/x" `at` is 2, so "2>" stays in
    // front and "x", from index 4, becomes the tree's path.
    const auto at = arg.find("@/");
    out.push_back(at == std::string::npos ? arg
                                          : arg.substr(0, at) + tree.Path(arg.substr(at + 2)));
  }
  return out;
}

}  // namespace vindrel::test
