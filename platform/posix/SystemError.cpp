// Error numbers in the C library's words.
#include "platform/SystemError.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/Unicode.h"

namespace vindrel::platform {

std::string SystemErrorText(int error) {
  if (error == 0) return {};
  if (error == kNoSizeError) return "reports no size";
  return std::strerror(error);
}

bool IsNoFolderError(int error) {
  return error == ENOENT || error == ENOTDIR;
}

std::string NoFolderKind(std::u16string_view path) {
  while (path.size() > 1 && path.back() == u'/') path.remove_suffix(1);
  struct stat st {};
  // The entry itself: a link to a file is no folder either, and says so as the file.
  if (::stat(Utf16ToUtf8(path).c_str(), &st) != 0) return "nothing";
  if (S_ISDIR(st.st_mode)) return {};
  if (S_ISREG(st.st_mode)) return "file";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "device";
  return "special file";
}

}  // namespace vindrel::platform
