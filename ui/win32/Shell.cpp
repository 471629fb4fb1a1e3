#include "ui/win32/Shell.h"

#include <shellapi.h>
#include <shlobj.h>

#include "ui/win32/ExportCsv.h"
#include "ui/win32/ShellActions.h"
#include "ui/win32/ShellDialogs.h"

namespace vindrel::ui::win32 {

namespace {

struct TPidl {
  PIDLIST_ABSOLUTE pidl = nullptr;
  ~TPidl() { ::CoTaskMemFree(pidl); }
};

}  // namespace

void TShell::Open(const std::wstring& Folder, const std::wstring& Name) {
  ::ShellExecuteW(nullptr, L"open", Name.c_str(), nullptr, Folder.c_str(), SW_SHOWNORMAL);
}

void TShell::ShowSelected(const std::wstring& Path) {
  const std::wstring parameters = ExplorerSelectArguments(Path);
  if (parameters.empty()) return;
  ::ShellExecuteW(nullptr, L"open", L"explorer.exe", parameters.c_str(), nullptr, SW_SHOWNORMAL);
}

void TShell::ShowSelectedInFolder(const std::wstring& Folder,
                                  const std::vector<std::wstring>& Names) {
  TPidl folder;
  if (FAILED(::SHParseDisplayName(Folder.c_str(), nullptr, &folder.pidl, 0, nullptr))) return;
  std::vector<TPidl> items(Names.size());
  std::vector<PCUITEMID_CHILD> children;
  for (std::size_t i = 0; i < Names.size(); ++i) {
    const std::wstring path = Folder + Names[i];
    if (SUCCEEDED(::SHParseDisplayName(path.c_str(), nullptr, &items[i].pidl, 0, nullptr)))
      children.push_back(::ILFindLastID(items[i].pidl));
  }
  if (children.empty()) return;
  ::SHOpenFolderAndSelectItems(folder.pidl, static_cast<UINT>(children.size()), children.data(), 0);
}

std::optional<std::wstring> TShell::PickFolder(HWND Owner, const std::wstring& Start) {
  return BrowseForFolder(Owner, L"Select a directory", Start);
}

std::optional<std::wstring> TShell::PickSaveFile(HWND Owner, const std::wstring& Folder) {
  return ChooseCsvFile(Owner, Folder, kExportName);
}

}  // namespace vindrel::ui::win32
