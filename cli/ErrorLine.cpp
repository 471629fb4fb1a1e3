// One line on standard error.
#include "cli/ErrorLine.h"

#include <string>

#include "platform/StandardStreams.h"

namespace vindrel::cli {

void ErrorLine(std::string_view message) {
  std::string line = "vindrel-find: ";
  line += message;
  line.push_back('\n');
  // Nothing is left to tell the user when standard error itself cannot be written.
  (void)platform::WriteAll(platform::StandardStream::Error, line);
}

}  // namespace vindrel::cli
