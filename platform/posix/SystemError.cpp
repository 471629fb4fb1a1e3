// Error numbers in the C library's words.
#include "platform/SystemError.h"

#include <cstring>

namespace vindrel::platform {

std::string SystemErrorText(int error) {
  if (error == 0) return {};
  return std::strerror(error);
}

}  // namespace vindrel::platform
