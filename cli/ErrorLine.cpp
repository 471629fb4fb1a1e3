// One line on standard error.
#include "cli/ErrorLine.h"

#include <string>

#include "platform/StandardStreams.h"

namespace vindrel::cli {

void ErrorLine(std::string_view message, const OutputEncoder& encoder) {
  std::string line = "vindrel-find: ";
  line += message;
  line.push_back('\n');
  // A script that reads the results in another code page reads the messages in it too.
  std::string encoded;
  if (encoder && !platform::IsTerminal(platform::StandardStream::Error)) {
    encoder(line, encoded);
    line.swap(encoded);
  }
  // Nothing is left to tell the user when standard error itself cannot be written.
  (void)platform::WriteAll(platform::StandardStream::Error, line);
}

}  // namespace vindrel::cli
