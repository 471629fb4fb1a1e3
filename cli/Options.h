// The command line: its options as typed, and the search request they describe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/Locations.h"
#include "cli/Output.h"
#include "cli/UsageError.h"
#include "cli/OutputEncoding.h"
#include "engine/FindFileW.h"

namespace vindrel::cli {

// The options as the user typed them, before their values are checked.
struct CommandLine {
  std::vector<std::string> locations;
  std::vector<std::string> names;
  std::vector<std::string> extensions;
  std::vector<std::string> paths;
  bool noSubfolders = false;
  std::optional<std::string> minLevel, maxLevel, maxDepth;
  std::vector<std::string> excludeFolders;
  std::vector<std::string> filters;
  bool allAttributes = false;
  bool hidden = false;
  std::vector<std::string> attributes;
  std::optional<std::string> createdBefore, createdAfter;
  std::optional<std::string> modifiedBefore, modifiedAfter;
  std::optional<std::string> accessedBefore, accessedAfter;
  std::optional<std::string> changedWithin, changedBefore;  // fd's: a span back from now
  std::optional<std::string> minSize, maxSize;
  std::optional<std::string> contains;
  bool caseSensitive = false, wholeWord = false, excluded = false;
  bool threaded = false;
  bool follow = false;  // accepted for fd and find users: links to folders are followed anyway
  bool noFollow = false;
  bool oneFileSystem = false;
  std::optional<std::string> format;
  std::optional<std::string> encoding;
  bool nullTerminated = false;
  bool explain = false;
  bool verbose = false;
  bool empty = false;
};

// Reads argv. Returns an exit status when the program must end now: 0 after --help or
// --version (printed to standard output), 2 after a parse error or a word that begins with '-'
// and is no option (one line on standard error), or when the help cannot be written.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, CommandLine& line);

// Everything a run needs, checked and converted: the search, and how to print it.
struct Invocation {
  TSearchRequest search;
  // Folder masks (-X): a folder below a location whose name or full path matches one is not
  // entered.
  std::vector<std::u16string> excludeFolders;
  OutputFormat format = OutputFormat::Plain;
  OutputEncoding encoding = OutputEncoding::Utf8;  // of results sent to a pipe or a file
  bool explain = false;
  bool verbose = false;  // list every folder that cannot be read
  bool empty = false;    // only files of size 0 and folders that hold nothing
  // The folders named by locations and path lines, to tell them from those met on the walk.
  std::vector<NamedLocation> named;
  // Criteria that can match nothing: the search still runs, as asked.
  std::vector<std::string> warnings;
};

// Checks and converts every value; throws UsageError at the first bad one.
Invocation BuildInvocation(const CommandLine& line);

}  // namespace vindrel::cli
