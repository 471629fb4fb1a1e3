// explorer.exe's /select parameters.
#include "ui/win32/ShellActions.h"

namespace vindrel::ui::win32 {

namespace {

bool IsRoot(std::wstring_view Folder) {
  // "C:\", "\\server\share\" (a share is a root too) and "\".
  if (Folder.size() == 3 && Folder[1] == L':') return true;
  if (Folder == L"\\") return true;
  if (Folder.starts_with(L"\\\\")) {
    // In "\\server\share\dir" the delimiter after the share is not the last character, so it is no
    // root; "\\server\share" has none there and is one.
    const std::size_t server = Folder.find(L'\\', 2);
    if (server == std::wstring_view::npos) return true;
    const std::size_t share = Folder.find(L'\\', server + 1);
    return share == std::wstring_view::npos || share + 1 == Folder.size();
  }
  return false;
}

// "C:\Docs\" becomes "C:\Docs", but "C:\" stays whole, since "C:" means the drive's current
// folder.
std::wstring_view WithoutTrailingDelimiter(std::wstring_view Path) {
  if (IsRoot(Path)) return Path;
  while (Path.size() > 1 && (Path.back() == L'\\' || Path.back() == L'/')) Path.remove_suffix(1);
  return Path;
}

}  // namespace

std::wstring ExplorerSelectArguments(std::wstring_view Path) {
  // A quote in the path would end the quoted parameter early. ShowSelected takes the empty result
  // as nothing to show.
  if (Path.empty() || Path.find(L'"') != std::wstring_view::npos) return {};
  std::wstring arguments = L"/n,/select,\"";
  arguments += WithoutTrailingDelimiter(Path);
  arguments += L'"';
  return arguments;
}

}  // namespace vindrel::ui::win32
