// Asking the system why a folder cannot be opened.
#include "platform/FolderProblem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Unicode.h"

namespace vindrel::platform {

FolderProblemReport FolderProblem(std::u16string_view folder) {
  std::string path = Utf16ToUtf8(folder);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const int handle = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle >= 0) {
    ::close(handle);
    return {};
  }
  // A path too long for one call says nothing about the folder, which the walk reached
  // relative to its parent.
  const int error = errno;
  if (error == ENAMETOOLONG) return {};
  return {std::strerror(error), error == ENOENT || error == ENOTDIR};
}

}  // namespace vindrel::platform
