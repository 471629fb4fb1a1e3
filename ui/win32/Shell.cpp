#include "ui/win32/Shell.h"

#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

namespace vindrel::ui::win32 {

namespace {

// The picker opens at the folder it is handed.
int CALLBACK BrowseCallback(HWND Dialog, UINT Msg, LPARAM, LPARAM Data) {
  if (Msg == BFFM_INITIALIZED && Data) ::SendMessageW(Dialog, BFFM_SETSELECTIONW, TRUE, Data);
  return 0;
}

struct TPidl {
  PIDLIST_ABSOLUTE pidl = nullptr;
  ~TPidl() { ::CoTaskMemFree(pidl); }
};

}  // namespace

void TShell::Open(const std::wstring& Folder, const std::wstring& Name) {
  ::ShellExecuteW(nullptr, L"open", Name.c_str(), nullptr, Folder.c_str(), SW_SHOWNORMAL);
}

void TShell::ShowSelected(const std::wstring& Path) {
  // The quotes keep a name with blanks in one argument.
  const std::wstring parameters = L"/n,/select,\"" + Path + L"\"";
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
  BROWSEINFOW info{};
  info.hwndOwner = Owner;
  info.lpszTitle = L"Select a directory";
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_NONEWFOLDERBUTTON;
  info.lpfn = BrowseCallback;
  info.lParam = reinterpret_cast<LPARAM>(Start.empty() ? nullptr : Start.c_str());
  TPidl chosen;
  chosen.pidl = ::SHBrowseForFolderW(&info);
  if (!chosen.pidl) return std::nullopt;
  wchar_t path[MAX_PATH * 4] = {};
  if (!::SHGetPathFromIDListEx(chosen.pidl, path, static_cast<DWORD>(std::size(path)), 0))
    return std::nullopt;
  return std::wstring(path);
}

std::optional<std::wstring> TShell::PickSaveFile(HWND Owner, const std::wstring& Suggestion) {
  wchar_t file[MAX_PATH * 4] = {};
  Suggestion.copy(file, std::size(file) - 1);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = Owner;
  dialog.lpstrFilter = L"CSV files (*.csv)\0*.csv\0All files\0*.*\0";
  dialog.lpstrFile = file;
  dialog.nMaxFile = static_cast<DWORD>(std::size(file));
  dialog.lpstrTitle = L"Export Results";
  dialog.lpstrDefExt = L"csv";
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
  if (!::GetSaveFileNameW(&dialog)) return std::nullopt;
  return std::wstring(file);
}

}  // namespace vindrel::ui::win32
