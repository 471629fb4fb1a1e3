// Help and hints written for the user's shell: the quotes it wants and paths of its system.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace vindrel::cli {

// `text` with every quote written as the shell wants it (platform::ArgumentQuote): a "'" is
// a quote unless it stands between two letters ("find's" keeps its apostrophe).
std::string ForShell(std::string_view text);

// `text` (a name, path or value) in a message, between the quotes the system's users read:
// '...' on POSIX, "..." on Windows. The text is shown as it is, nothing escaped.
std::string Quoted(std::string_view text);

// A message from `pattern`, whose own quotes ('{}', '.') are written as Quoted writes them;
// the values put in keep every character.
template <typename... Args>
std::string Message(std::string_view pattern, Args&&... args) {
  return fmt::format(fmt::runtime(ForShell(pattern)), std::forward<Args>(args)...);
}

// One argument as the user's shell takes it back: as it is when it holds nothing the shell
// reads (letters, digits and "-_./:,+=@%"), else quoted with platform::ArgumentQuote ("'" inside
// single quotes written '\'').
std::string ShellWord(std::string_view word);

// The example of this system: `windows` where "\" is the path delimiter, else `posix`.
std::string_view SystemExample(std::string_view posix, std::string_view windows);

}  // namespace vindrel::cli
