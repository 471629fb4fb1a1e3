// The CSV file's writing and its message for the user.
#include "ui/win32/ExportCsv.h"

#include "platform/Unicode.h"

namespace vindrel::ui::win32 {

std::wstring SaveCsv(const std::wstring& Path, const platform::win32::TFileFill& Fill) {
  const std::u16string_view path(reinterpret_cast<const char16_t*>(Path.data()), Path.size());
  const std::string problem = platform::win32::SaveFileReplacing(path, Fill);
  if (problem.empty()) return {};
  const std::u16string reason = platform::Utf8ToUtf16(problem);
  return L"The results could not be saved to " + Path + L".\n\n" +
         std::wstring(reason.begin(), reason.end()) + L".";
}

}  // namespace vindrel::ui::win32
