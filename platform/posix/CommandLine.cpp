// The arguments of main are the bytes the program was started with.
#include "platform/CommandLine.h"

namespace vindrel::platform {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

char ArgumentQuote() {
  return '\'';
}

}  // namespace vindrel::platform
