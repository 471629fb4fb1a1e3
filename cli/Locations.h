// Locations and path lines as typed on the command line, made into texts the engine reads
// exactly as meant: every folder absolute and ending with its delimiter, so that no space at
// either end is trimmed, and a missing folder part is the current folder, not the root.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vindrel::cli {

// A level number as -d and --max-level take it: a whole number from 0 to 65535. Throws
// UsageError naming `what` and the text.
std::uint16_t ParseLevel(std::string_view what, std::string_view text);

// One folder the user named, as the engine will report it, and as typed.
struct NamedLocation {
  std::u16string folder;  // full path with its final delimiter
  std::string typed;
  bool bare = false;  // typed with no folder delimiter: perhaps a name meant for -n
};

class LocationReader {
 public:
  // One LOCATION argument: pieces separated by ';', each "[prefix]folder". An empty argument
  // is refused; the level prefix is checked as strictly as -d.
  void AddLocation(std::string_view typed);
  // One -p argument: "[prefix][folder/]mask"; no folder part means the current folder.
  void AddPathLine(std::string_view typed);

  // The locations joined with ';', for the engine.
  std::u16string Location() const;
  const std::vector<std::u16string>& PathLines() const { return pathLines_; }
  const std::vector<NamedLocation>& Named() const { return named_; }
  // Criteria that can match nothing (a first level deeper than the last), one sentence each.
  const std::vector<std::string>& Warnings() const { return warnings_; }

 private:
  // Checks the prefix that `rest` begins with and returns it as given, cutting it off `rest`.
  // `what` names the argument in messages.
  std::string_view Prefix(const std::string& what, std::string_view& rest);

  std::vector<std::u16string> locations_;
  std::vector<std::u16string> pathLines_;
  std::vector<NamedLocation> named_;
  std::vector<std::string> warnings_;
};

}  // namespace vindrel::cli
