// Help and hints written for the user's shell: the quotes it wants and paths of its system.
#pragma once

#include <string>
#include <string_view>

namespace vindrel::cli {

// `text` with every quote written as the shell wants it (platform::ArgumentQuote): a "'" is
// a quote unless it stands between two letters ("find's" keeps its apostrophe).
std::string ForShell(std::string_view text);

// One argument as the user's shell takes it back: as it is when it holds nothing the shell
// reads (letters, digits and "-_./:,+=@%"), else quoted with platform::ArgumentQuote ("'" inside
// single quotes written '\'').
std::string ShellWord(std::string_view word);

// The example of this system: `windows` where "\" is the path delimiter, else `posix`.
std::string_view SystemExample(std::string_view posix, std::string_view windows);

}  // namespace vindrel::cli
