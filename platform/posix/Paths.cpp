// Path texts on POSIX.
#include "platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/Unicode.h"

namespace vindrel::platform {

// Turns path texts into absolute, normalised ones by working on the text alone, asking the system
// only for the current or home folder. ExpandFileName picks the base and reports through `missing`
// when CurrentDirectory or HomeDirectory comes back empty. Folder identities and universal paths
// have no work to do here: one is blank, the other a plain copy.
FileId FolderIdentity(std::u16string_view) {
  return {};
}

std::u16string CurrentDirectory(int* error) {
  std::string buffer(4096, '\0');
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
      buffer.resize(std::char_traits<char>::length(buffer.c_str()));
      // Linux names a removed current folder "(unreachable)/..." where it lies outside the
      // process's root: no path at all.
      if (buffer.empty() || buffer[0] != '/') {
        if (error != nullptr) *error = ENOENT;
        return {};
      }
      if (error != nullptr) *error = 0;
      return Utf8ToUtf16(buffer);
    }
    // Only ERANGE, a buffer too small, is worth another try. Doubling from 4096 passes 1 MiB once,
    // so 2 MiB is the last size tried.
    if (errno != ERANGE || buffer.size() > (1u << 20)) {
      if (error != nullptr) *error = errno;
      return {};
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::u16string HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return Utf8ToUtf16(home);
  if (const passwd* pw = ::getpwuid(::geteuid()); pw != nullptr && pw->pw_dir != nullptr)
    return Utf8ToUtf16(pw->pw_dir);
  return {};
}

std::u16string ExpandFileName(std::u16string_view path, MissingBase* missing) {
  if (path.empty()) return {};
  std::u16string full;
  // Only "~" alone or before a slash means home; "~bob/x" is a relative path.
  if (path[0] == u'~' && (path.size() == 1 || path[1] == PathDelim)) {
    full = HomeDirectory();
    if (full.empty()) {
      if (missing != nullptr) *missing = {MissingBase::Folder::Home, 0};
      return {};
    }
    full.push_back(PathDelim);
    full.append(path.substr(1));
  } else if (path[0] == PathDelim) {
    full.assign(path);
  } else {
    int error = 0;
    full = CurrentDirectory(&error);
    if (full.empty()) {
      if (missing != nullptr) *missing = {MissingBase::Folder::Current, error};
      return {};
    }
    full.push_back(PathDelim);
    full.append(path);
  }
  // Taken before the split, which drops this ending: "/a/b/.." becomes "/a/", and "/a/b" stays
  // without a slash.
  const bool trailing = full.back() == PathDelim || (full.size() >= 2 && full.ends_with(u"/.")) ||
                        full.ends_with(u"/..");

  // These views point into `full`, which must stay unchanged until `result` is built.
  std::vector<std::u16string_view> parts;
  std::u16string_view rest = full;
  while (!rest.empty()) {
    const auto slash = rest.find(PathDelim);
    const std::u16string_view part = rest.substr(0, slash);
    rest = slash == std::u16string_view::npos ? std::u16string_view{} : rest.substr(slash + 1);
    if (part.empty() || part == u".") continue;
    if (part == u"..") {
      // At the root, ".." stays there: "/../a" gives "/a". Symbolic links are not followed, so
      // "/link/.." is "/" wherever the link leads.
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::u16string result;
  result.reserve(full.size());
  for (const auto& part : parts) {
    result.push_back(PathDelim);
    result.append(part);
  }
  if (result.empty() || trailing) result.push_back(PathDelim);
  return result;
}

std::u16string UniversalPath(std::u16string_view path) {
  return std::u16string(path);
}

}  // namespace vindrel::platform
