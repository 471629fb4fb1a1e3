// Standard output and error through write(2), with EINTR and short writes handled.
#include "platform/StandardStreams.h"

#include <unistd.h>

#include <cerrno>

namespace vindrel::platform {

namespace {

int Descriptor(StandardStream stream) {
  return stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO;
}

}  // namespace

bool IsTerminal(StandardStream stream) {
  return ::isatty(Descriptor(stream)) == 1;
}

int WriteAll(StandardStream stream, std::string_view bytes) {
  const int fd = Descriptor(stream);
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace vindrel::platform
