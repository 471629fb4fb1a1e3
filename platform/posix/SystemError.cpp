// Error numbers in the C library's words.
#include "platform/SystemError.h"

#include <cerrno>
#include <cstring>

namespace vindrel::platform {

std::string SystemErrorText(int error) {
  if (error == 0) return {};
  if (error == kNoSizeError) return "reports no size";
  return std::strerror(error);
}

bool IsNoFolderError(int error) { return error == ENOENT || error == ENOTDIR; }

}  // namespace vindrel::platform
