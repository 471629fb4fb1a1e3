// vindrel-find.exe started by a test, with its output and errors taken from two files.
#pragma once

#include <string>
#include <vector>

namespace vindrel::test {

struct FindRun {
  unsigned long status = 0;  // the exit code
  std::string out, err;
};

// One argument quoted as the system's argument rules want.
std::u16string Quoted(const std::u16string& argument);

// vindrel-find.exe of this build (in cli\ two folders up from the running test's folder).
std::u16string FindProgram();
// Runs it with these arguments, each quoted as the system's argument rules want, and waits.
FindRun RunFind(const std::vector<std::u16string>& args);
// Runs it with `arguments` as they would stand on cmd's command line.
FindRun RunFindLine(const std::u16string& arguments);
// Runs it with its output into a pipe that nobody reads any more; returns its errors.
std::string RunIntoClosedPipe(const std::vector<std::u16string>& args);

}  // namespace vindrel::test
