// Runs the real vindrel-find binary with a fixed environment and collects what it prints.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/TempTree.h"

namespace vindrel::test {

struct RunOptions {
  std::string workingDirectory;  // empty: the test's own
  // NAME=VALUE lines added to the fixed environment, replacing a variable of the same name;
  // a bare NAME removes it.
  std::vector<std::string> extraEnv;
  std::string stdoutPath = {};     // a file to write standard output to (/dev/full), not a pipe
  bool bindByPermissions = false;  // run so that permission bits bind, even for root
  std::vector<int> closedDescriptors = {};  // standard descriptors the program starts without
  // A program and its arguments that starts vindrel-find with the rest of the command line
  // (prlimit, setpriv, a shell that removes its folder first).
  std::vector<std::string> launcher = {};
  // Standard output, standard error on a pseudo-terminal each (raw: bytes pass unchanged).
  bool outTerminal = false;
  bool errTerminal = false;
};

struct RunResult {
  int status = -1;  // the exit status, or 128 + the signal that ended the process
  std::string out;
  std::string err;
};

// Runs vindrel-find with `args` under TZ=UTC and LC_ALL=C (VINDREL_CODEPAGE unset), stdin
// from /dev/null, and waits for it. With bindByPermissions, root runs it without the
// capabilities that override file permissions, so that a folder of mode 0 cannot be read.
RunResult RunFind(const std::vector<std::string>& args, const RunOptions& options = {});

// A running vindrel-find whose standard output is read bit by bit, for tests that must act
// while it runs. Standard error goes to a pipe of its own, read once the output has ended
// (it holds a line or two, far below a pipe's capacity).
class RunningFind {
 public:
  // `pipeSize`, when not 0, shrinks the output pipe so that the process blocks early.
  RunningFind(const std::vector<std::string>& args, int pipeSize);
  ~RunningFind();
  RunningFind(const RunningFind&) = delete;
  RunningFind& operator=(const RunningFind&) = delete;

  // The next line of output without its newline; false at the end of the output.
  bool ReadLine(std::string& line);
  // Everything still to come, up to the end of the output.
  std::string ReadAll();
  // Standard error, once standard output has ended.
  std::string ReadErrors();
  void Signal(int signal);
  // Waits for the process; the same encoding as RunResult::status.
  int Wait();

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  bool waited_ = false;
  int status_ = -1;
};

// The lines of `text` split at `separator`, the empty tail dropped, sorted.
std::vector<std::string> SortedLines(const std::string& text, char separator = '\n');

// The arguments with "@/x" (also inside one, as in "<@/x" or "2>@/x") standing for the path
// of x in `tree`.
std::vector<std::string> ExpandPaths(const TempTree& tree, const std::vector<std::string>& args);

}  // namespace vindrel::test
