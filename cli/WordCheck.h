// Every word of the command line is an option, the value of one, or a location: a word that
// begins with '-' and is none of them is refused before it can be read as something else.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vindrel::cli {

struct OptionName {
  std::string name;  // "-n" or "--name"
  bool takesValue = false;
  bool once = false;  // a value that may be given only once
  int option = 0;     // the same number for every name of one option
};

// The message for the first word that is not an option, nor the value of one, nor a location
// (one that begins with '-' must come after "--"), or that gives a second value to an option
// that takes one; nullopt when every word is fine.
//
// Short options may be run together (-sw); a value follows as the next word, or attached when
// it does not begin with a letter (-d3, -n*.c), so that find's -name is refused rather than
// read as -n with the mask "ame".
std::optional<std::string> CheckWords(const std::vector<std::string>& words,
                                      const std::vector<OptionName>& options);

}  // namespace vindrel::cli
