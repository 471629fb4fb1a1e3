// ShellExecuteW and SHOpenFolderAndSelectItems for the result list's menu.
#include "ui/win32/ShellActions.h"

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>

namespace vindrel::ui::win32 {

namespace {

// Where the last delimiter of `Path` ends the folder part; npos for a bare name.
std::size_t FolderEnd(std::wstring_view Path) {
  const std::size_t slash = Path.find_last_of(L"\\/");
  return slash == std::wstring_view::npos ? slash : slash + 1;
}

bool IsRoot(std::wstring_view Folder) {
  // "C:\", "\\server\share\" (a share is a root too) and "\".
  if (Folder.size() == 3 && Folder[1] == L':') return true;
  if (Folder == L"\\") return true;
  if (Folder.starts_with(L"\\\\")) {
    const std::size_t server = Folder.find(L'\\', 2);
    if (server == std::wstring_view::npos) return true;
    const std::size_t share = Folder.find(L'\\', server + 1);
    return share == std::wstring_view::npos || share + 1 == Folder.size();
  }
  return false;
}

std::wstring_view WithoutTrailingDelimiter(std::wstring_view Path) {
  if (IsRoot(Path)) return Path;
  while (Path.size() > 1 && (Path.back() == L'\\' || Path.back() == L'/')) Path.remove_suffix(1);
  return Path;
}

TItemIdList ParseName(const std::wstring& Path) {
  PIDLIST_ABSOLUTE list = nullptr;
  if (FAILED(SHParseDisplayName(Path.c_str(), nullptr, &list, 0, nullptr))) return {};
  return TItemIdList(list);
}

void SelectInFolder(HWND Owner, const std::wstring& Folder, const TPaths& Items) {
  const TItemIdList folder = ParseName(Folder);
  if (!folder) return;
  std::vector<TItemIdList> items;
  std::vector<PCUITEMID_CHILD> children;
  for (const std::wstring& path : Items) {
    // An entry deleted since the search cannot be selected; the others still are.
    TItemIdList item = ParseName(path);
    if (!item) continue;
    children.push_back(ILFindLastID(item.get()));
    items.push_back(std::move(item));
  }
  if (children.empty()) {
    ShellExecuteW(Owner, L"open", Folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return;
  }
  SHOpenFolderAndSelectItems(folder.get(), static_cast<UINT>(children.size()), children.data(), 0);
}

}  // namespace

std::wstring OpenManyQuestion(std::size_t Rows) {
  return L"Open all " + std::to_wstring(Rows) +
         L" selected items? Each one starts the program associated with it.";
}

bool OpenPaths(HWND Owner, const TPaths& Paths, const TAsk& Ask) {
  if (Paths.empty()) return true;
  if (OpenAsksFirst(Paths.size()) && !Ask(OpenManyQuestion(Paths.size()))) return false;
  for (const std::wstring& path : Paths) {
    // Started in the entry's own folder, as a double-click in the file browser would.
    const std::size_t end = FolderEnd(path);
    const std::wstring folder = end == std::wstring::npos ? std::wstring() : path.substr(0, end);
    // What goes wrong (no associated program, a file gone) the shell shows itself.
    ShellExecuteW(Owner, L"open", path.c_str(), nullptr, folder.empty() ? nullptr : folder.c_str(),
                  SW_SHOWNORMAL);
  }
  return true;
}

std::wstring ExplorerSelectArguments(std::wstring_view Path) {
  if (Path.empty() || Path.find(L'"') != std::wstring_view::npos) return {};
  std::wstring arguments = L"/n,/select,\"";
  arguments += WithoutTrailingDelimiter(Path);
  arguments += L'"';
  return arguments;
}

TFolderGroups GroupByFolder(const TPaths& Paths) {
  TFolderGroups groups;
  for (const std::wstring& path : Paths) {
    const std::wstring_view item = WithoutTrailingDelimiter(path);
    if (IsRoot(item)) continue;  // a drive has no folder to show it in
    const std::size_t end = FolderEnd(item);
    if (end == std::wstring_view::npos) continue;
    const std::wstring folder(WithoutTrailingDelimiter(item.substr(0, end)));
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&](const auto& g) { return g.first == folder; });
    if (group == groups.end()) group = groups.insert(groups.end(), {folder, {}});
    group->second.emplace_back(item);
  }
  return groups;
}

void ShowInFileBrowser(HWND Owner, const TPaths& Paths) {
  if (Paths.size() == 1) {
    const std::wstring arguments = ExplorerSelectArguments(Paths.front());
    if (!arguments.empty())
      ShellExecuteW(Owner, L"open", L"explorer.exe", arguments.c_str(), nullptr, SW_SHOWNORMAL);
    return;
  }
  for (const auto& [folder, items] : GroupByFolder(Paths)) SelectInFolder(Owner, folder, items);
}

}  // namespace vindrel::ui::win32
