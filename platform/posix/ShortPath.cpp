// POSIX file systems keep no 8.3 short names.
#include "platform/ShortPath.h"

namespace vindrel::platform {

std::optional<std::u16string> ShortPath(std::u16string_view) {
  return std::nullopt;
}

}  // namespace vindrel::platform
