// A temporary file in the target's folder, written, flushed and moved into place.
#include "platform/win32/SaveFile.h"

#include "platform/SystemError.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32FileSystem.h"

#include <algorithm>

namespace vindrel::platform::win32 {

namespace {

// Deleted on scope exit unless it was moved into place.
class TTemporaryFile {
 public:
  explicit TTemporaryFile(std::u16string Path) : fPath(std::move(Path)) {}
  ~TTemporaryFile() {
    if (!fKept) ::DeleteFileW(Wide(fPath));
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;
  const std::u16string& Path() const { return fPath; }
  void Keep() { fKept = true; }

 private:
  std::u16string fPath;
  bool fKept = false;
};

std::string Failure(std::string_view What, DWORD Error) {
  return std::string(What) + ": " + SystemErrorText(static_cast<int>(Error));
}

}  // namespace

std::string SaveFileReplacing(std::u16string_view Path, const TFileFill& Fill) {
  const std::u16string target = LongPath(Path);
  if (target.empty()) return "The file name is not valid";
  // Beside the target, so that the move is a rename on one volume; the process and tick count
  // keep two exports at once apart.
  const std::u16string name =
      target + u".~" + std::u16string(Units(std::to_wstring(::GetCurrentProcessId()).c_str())) +
      u"-" + std::u16string(Units(std::to_wstring(::GetTickCount64()).c_str())) + u".tmp";
  TTemporaryFile temporary(name);
  DWORD error = ERROR_SUCCESS;
  {
    Handle file(::CreateFileW(Wide(temporary.Path()), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
      temporary.Keep();  // not ours: CREATE_NEW made nothing
      return Failure("Cannot create the file", ::GetLastError());
    }
    const TByteSink sink = [&](std::string_view Block) {
      while (!Block.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(Block.size(), 1u << 24));
        DWORD written = 0;
        if (!::WriteFile(file.Get(), Block.data(), chunk, &written, nullptr) || written == 0) {
          error = ::GetLastError();
          return false;
        }
        Block.remove_prefix(written);
      }
      return true;
    };
    if (!Fill(sink)) return Failure("Cannot write the file", error ? error : ERROR_WRITE_FAULT);
    if (!::FlushFileBuffers(file.Get())) return Failure("Cannot write the file", ::GetLastError());
  }
  if (!::MoveFileExW(Wide(temporary.Path()), Wide(target),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return Failure("Cannot replace the file", ::GetLastError());
  temporary.Keep();
  return {};
}

}  // namespace vindrel::platform::win32
