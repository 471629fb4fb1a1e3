// Long paths opened a stretch at a time below PATH_MAX.
#include "platform/posix/LongPath.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

namespace vindrel::platform {

int OpenAtRetrying(int dirFd, const char* path, int flags) {
  for (;;) {
    const int fd = ::openat(dirFd, path, flags);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

int OpenLongPath(std::string_view path, int flags) {
  int dirFd = AT_FDCWD;
  std::string piece;
  while (path.size() >= PATH_MAX) {
    // Cut after a delimiter, so that every stretch ends on a whole name and the rest keeps one.
    const std::size_t cut = path.rfind('/', PATH_MAX - 2);
    int next = -1;
    if (cut == std::string_view::npos || cut == 0) {
      errno = ENAMETOOLONG;
    } else {
      piece.assign(path.substr(0, cut + 1));
      next = OpenAtRetrying(dirFd, piece.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    const int error = errno;
    if (dirFd != AT_FDCWD) ::close(dirFd);
    if (next < 0) {
      errno = error;
      return -1;
    }
    dirFd = next;
    path.remove_prefix(cut + 1);
  }
  piece.assign(path);
  const int fd = OpenAtRetrying(dirFd, piece.c_str(), flags);
  const int error = errno;
  if (dirFd != AT_FDCWD) ::close(dirFd);
  errno = error;
  return fd;
}

}  // namespace vindrel::platform
