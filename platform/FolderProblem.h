// Why a folder cannot be read, for the messages of a front end.
#pragma once

#include <string>
#include <string_view>

namespace vindrel::platform {

// The reason `folder` (a full path, with or without the trailing delimiter) cannot be listed,
// in the system's words ("No such file or directory", "Not a directory", "Permission
// denied"); empty when it can be listed now or the reason cannot be told.
std::string FolderProblem(std::u16string_view folder);

}  // namespace vindrel::platform
