// The program's arguments as UTF-8, whatever form the system hands to main.
#pragma once

#include <string>
#include <vector>

namespace vindrel::platform {

// On POSIX the arguments are main's own bytes; on Windows, whose main receives them in the
// ANSI code page, they are read again from the UTF-16 command line.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// The quote that keeps the user's shell from reading an argument's '*', ';' and spaces, for
// the examples in messages: ' in POSIX shells; " on Windows, where cmd passes ' on as part
// of the argument.
char ArgumentQuote();

}  // namespace vindrel::platform
