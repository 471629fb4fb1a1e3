// The command line: its options as typed, and the search request they describe.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/Output.h"
#include "engine/FindFileW.h"

namespace vindrel::cli {

// The options as the user typed them, before their values are checked.
struct CommandLine {
  std::vector<std::string> locations;
  std::vector<std::string> names;
  std::vector<std::string> paths;
  bool noSubfolders = false;
  std::optional<std::string> minLevel, maxLevel;
  std::vector<std::string> filters;
  bool allAttributes = false;
  std::vector<std::string> attributes;
  std::optional<std::string> createdBefore, createdAfter;
  std::optional<std::string> modifiedBefore, modifiedAfter;
  std::optional<std::string> accessedBefore, accessedAfter;
  std::optional<std::string> minSize, maxSize;
  std::optional<std::string> contains;
  bool caseSensitive = false, wholeWord = false, excluded = false;
  bool threaded = false;
  std::string format = "plain";
  bool explain = false;
};

// Reads argv. Returns an exit status when the program must end now: 0 after --help or
// --version (printed to standard output), 2 after a parse error (one line on standard error).
std::optional<int> ParseCommandLine(int argc, const char* const* argv, CommandLine& line);

// A value that the command line cannot use; the message names the option and the value.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Everything a run needs, checked and converted: the search, and how to print it.
struct Invocation {
  TSearchRequest search;
  OutputFormat format = OutputFormat::Plain;
  bool explain = false;
};

// Checks and converts every value; throws UsageError at the first bad one.
Invocation BuildInvocation(const CommandLine& line);

}  // namespace vindrel::cli
