// vindrel-find.exe started by a test, with its output and errors taken from two files.
#pragma once

#include <string>
#include <vector>

namespace vindrel::test {

struct FindRun {
  unsigned long status = 0;  // the exit code
  std::string out, err;
};

// vindrel-find.exe of this build (in cli\ two folders up from the running test's folder).
std::u16string FindProgram();
// Runs it with these arguments and waits for it.
FindRun RunFind(const std::vector<std::u16string>& args);

}  // namespace vindrel::test
