// Why a folder cannot be read, for the messages of a front end.
#pragma once

#include <string>
#include <string_view>

namespace vindrel::platform {

struct FolderProblemReport {
  // In the system's words ("No such file or directory", "Not a directory", "Permission
  // denied"); empty when the folder can be listed now or the reason cannot be told.
  std::string reason;
  bool noFolder = false;  // nothing by that name, or something that is no folder
};

// Why `folder` (a full path, with or without the trailing delimiter) cannot be listed.
FolderProblemReport FolderProblem(std::u16string_view folder);

}  // namespace vindrel::platform
