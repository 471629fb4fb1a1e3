// The 8.3 short form of a path, for output whose code page cannot carry a long name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vindrel::platform {

// `path` (full, of an entry that exists) with each name that has an 8.3 short name written as
// that name, as the file system gives it. None where there is no short form: on POSIX, on a
// volume that keeps no short names, or for an entry that is gone.
std::optional<std::u16string> ShortPath(std::u16string_view path);

}  // namespace vindrel::platform
