// SHBrowseForFolderW and IFileSaveDialog.
#include "ui/win32/ShellDialogs.h"

#include "ui/win32/ShellHandles.h"

#include <shlobj.h>
#include <shobjidl.h>

namespace vindrel::ui::win32 {

namespace {

bool IsFolder(const std::wstring& Path) {
  const DWORD attributes = GetFileAttributesW(Path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int CALLBACK SelectStart(HWND Dialog, UINT Message, LPARAM, LPARAM Start) {
  if (Message == BFFM_INITIALIZED && Start) SendMessageW(Dialog, BFFM_SETSELECTIONW, TRUE, Start);
  return 0;
}

}  // namespace

std::optional<std::wstring> BrowseForFolder(HWND Owner, std::wstring_view Instruction,
                                            std::wstring_view Start) {
  const std::wstring instruction(Instruction), start(Start);
  BROWSEINFOW info{};
  info.hwndOwner = Owner;
  info.lpszTitle = instruction.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_NONEWFOLDERBUTTON;
  // A Location that names no folder (a typo, a drive gone) starts at the top, not at an error.
  if (IsFolder(start)) {
    info.lpfn = SelectStart;
    info.lParam = reinterpret_cast<LPARAM>(start.c_str());
  }
  TItemIdList chosen(SHBrowseForFolderW(&info));
  if (!chosen) return std::nullopt;
  // Long paths too: SHGetPathFromIDListEx with a buffer that grows.
  std::wstring path(MAX_PATH, L'\0');
  while (!SHGetPathFromIDListEx(chosen.get(), path.data(), static_cast<DWORD>(path.size()),
                                GPFIDL_DEFAULT)) {
    if (path.size() >= 32768) return std::nullopt;
    path.resize(path.size() * 2);
  }
  path.resize(wcslen(path.c_str()));
  if (path.empty()) return std::nullopt;
  return path;
}

std::optional<std::wstring> ChooseCsvFile(HWND Owner, std::wstring_view Suggestion) {
  IFileSaveDialog* made = nullptr;
  if (FAILED(CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&made))))
    return std::nullopt;
  const TComRef<IFileSaveDialog> dialog(made);
  static constexpr COMDLG_FILTERSPEC kTypes[] = {{L"CSV files (*.csv)", L"*.csv"},
                                                 {L"All files (*.*)", L"*.*"}};
  dialog->SetFileTypes(2, kTypes);
  dialog->SetDefaultExtension(L"csv");
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions(options | FOS_FORCEFILESYSTEM | FOS_OVERWRITEPROMPT | FOS_PATHMUSTEXIST |
                     FOS_NOREADONLYRETURN);
  const std::size_t slash = Suggestion.find_last_of(L"\\/");
  // A drive's root keeps its delimiter ("C:" alone means the drive's current folder).
  const std::size_t folderEnd =
      slash == std::wstring_view::npos ? 0 : (slash == 2 && Suggestion[1] == L':' ? 3 : slash);
  const std::wstring folder(Suggestion.substr(0, folderEnd));
  const std::wstring name(slash == std::wstring_view::npos ? Suggestion
                                                           : Suggestion.substr(slash + 1));
  IShellItem* start = nullptr;
  if (!folder.empty() &&
      SUCCEEDED(SHCreateItemFromParsingName(folder.c_str(), nullptr, IID_PPV_ARGS(&start)))) {
    const TComRef<IShellItem> owned(start);
    // SetFolder, not SetDefaultFolder: the dialog would otherwise prefer the folder it used
    // last, and the finder remembers that itself.
    dialog->SetFolder(owned.get());
  }
  if (!name.empty()) dialog->SetFileName(name.c_str());
  if (FAILED(dialog->Show(Owner))) return std::nullopt;  // cancelled, or no dialog at all
  IShellItem* result = nullptr;
  if (FAILED(dialog->GetResult(&result))) return std::nullopt;
  const TComRef<IShellItem> item(result);
  PWSTR path = nullptr;
  if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) return std::nullopt;
  const TTaskString owned(path);
  return std::wstring(owned.get());
}

}  // namespace vindrel::ui::win32
