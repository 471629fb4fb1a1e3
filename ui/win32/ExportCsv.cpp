// The save dialog and the error box around the file writer.
#include "ui/win32/ExportCsv.h"

#include "platform/Unicode.h"
#include "ui/win32/ShellDialogs.h"
#include "ui/win32/ShellMessages.h"

namespace vindrel::ui::win32 {

namespace {

std::u16string_view Units(std::wstring_view Text) {
  return {reinterpret_cast<const char16_t*>(Text.data()), Text.size()};
}

}  // namespace

bool SaveCsv(HWND Owner, const std::wstring& Path, const platform::win32::TFileFill& Fill) {
  const std::string problem = platform::win32::SaveFileReplacing(Units(Path), Fill);
  if (problem.empty()) return true;
  const std::u16string reason = platform::Utf8ToUtf16(problem);
  ShowError(Owner, L"Export Results",
            L"The results could not be saved to " + Path + L".\n\n" +
                std::wstring(reason.begin(), reason.end()) + L".");
  return false;
}

std::optional<std::wstring> ExportResults(HWND Owner, std::wstring_view LastExportFolder,
                                          const platform::win32::TFileFill& Fill) {
  const std::optional<std::wstring> path =
      ChooseCsvFile(Owner, ExportStartFolder(LastExportFolder), kExportName);
  if (!path || !SaveCsv(Owner, *path, Fill)) return std::nullopt;
  return path;
}

std::wstring ExportFolderOf(std::wstring_view FilePath) {
  const std::size_t slash = FilePath.find_last_of(L"\\/");
  if (slash == std::wstring_view::npos) return {};
  // A drive's root keeps its delimiter ("C:" alone means the drive's current folder).
  return std::wstring(FilePath.substr(0, slash == 2 && FilePath[1] == L':' ? 3 : slash));
}

}  // namespace vindrel::ui::win32
