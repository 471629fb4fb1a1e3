#include "ui/win32/Shell.h"

#include <shellapi.h>
#include <shlobj.h>

#include "ui/win32/DragOut.h"
#include "ui/win32/ShellActions.h"
#include "ui/win32/ShellDialogs.h"
#include "ui/win32/ShellHandles.h"

namespace vindrel::ui::win32 {

namespace {

// The shell's item ID list for a path; empty when it names nothing there.
TItemIdList ParseName(const std::wstring& Path) {
  PIDLIST_ABSOLUTE list = nullptr;
  if (FAILED(::SHParseDisplayName(Path.c_str(), nullptr, &list, 0, nullptr))) return {};
  return TItemIdList(list);
}

// The system's words for an error code.
std::wstring SystemMessage(DWORD Error) {
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, Error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = length ? std::wstring(text, length) : L"error " + std::to_wstring(Error);
  ::LocalFree(text);
  return message;
}

}  // namespace

void TShell::DragOut(IDataObject& Data) {
  win32::DragOut(Data);
}

std::optional<std::wstring> TShell::Open(const std::wstring& Path) {
  // By its full path and with the default verb: a name with a working folder opens no folder,
  // and the "open" verb is not every type's default. The shell's own error box is left out:
  // the window says what failed.
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  info.lpFile = Path.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (::ShellExecuteExW(&info)) return std::nullopt;
  return SystemMessage(::GetLastError());
}

void TShell::ShowSelected(const std::wstring& Path) {
  const std::wstring parameters = ExplorerSelectArguments(Path);
  if (parameters.empty()) return;
  ::ShellExecuteW(nullptr, L"open", L"explorer.exe", parameters.c_str(), nullptr, SW_SHOWNORMAL);
}

void TShell::ShowSelectedInFolder(const std::wstring& Folder,
                                  const std::vector<std::wstring>& Names) {
  const TItemIdList folder = ParseName(Folder);
  if (!folder) return;
  std::vector<TItemIdList> items;
  std::vector<PCUITEMID_CHILD> children;
  for (const std::wstring& name : Names) {
    // An entry deleted since the search cannot be selected; the others still are.
    TItemIdList item = ParseName(Folder + name);
    if (!item) continue;
    children.push_back(::ILFindLastID(item.get()));
    items.push_back(std::move(item));
  }
  if (children.empty()) return;
  ::SHOpenFolderAndSelectItems(folder.get(), static_cast<UINT>(children.size()), children.data(),
                               0);
}

std::optional<std::wstring> TShell::PickFolder(HWND Owner, const std::wstring& Start) {
  return BrowseForFolder(Owner, L"Select a directory", Start);
}

std::optional<std::wstring> TShell::PickSaveFile(HWND Owner, const std::wstring& Suggestion) {
  return ChooseCsvFile(Owner, Suggestion);
}

}  // namespace vindrel::ui::win32
