// Clipboard and drag formats for a list of paths.
#include "ui/win32/PathData.h"

#include <cstring>

namespace vindrel::ui::win32 {

namespace {

// The memory is movable because the clipboard takes no other kind, so the bytes are written
// through a lock.
TGlobalMemory CopyToGlobal(const void* Bytes, std::size_t Size) {
  TGlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, Size));
  if (!memory) return memory;
  TGlobalLock lock(memory.get());
  if (!lock.Data()) return {};
  std::memcpy(lock.Data(), Bytes, Size);
  return memory;
}

}  // namespace

TGlobalMemory MakeDropFiles(const TPaths& Paths) {
  std::size_t units = 1;  // the NUL that ends the list
  // C:\a and C:\bc need 1 + 5 + 6 = 12 units, 24 bytes after the header.
  for (const std::wstring& path : Paths) units += path.size() + 1;
  const std::size_t size = sizeof(DROPFILES) + units * sizeof(wchar_t);
  TGlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size));
  if (!memory) return memory;
  TGlobalLock lock(memory.get());
  if (!lock.Data()) return {};
  auto* header = static_cast<DROPFILES*>(lock.Data());
  // pFiles is the offset in bytes from the start of the block to the first path.
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  // The zeroed memory already holds every terminating NUL.
  auto* out = reinterpret_cast<wchar_t*>(static_cast<char*>(lock.Data()) + sizeof(DROPFILES));
  for (const std::wstring& path : Paths) {
    std::memcpy(out, path.data(), path.size() * sizeof(wchar_t));
    // Steps over the path's NUL; after the last path one zero unit is left, which ends the list.
    out += path.size() + 1;
  }
  return memory;
}

std::wstring PathsText(const TPaths& Paths) {
  std::wstring text;
  for (const std::wstring& path : Paths) {
    if (!text.empty()) text += L"\r\n";
    text += path;
  }
  return text;
}

TGlobalMemory MakeUnicodeText(const TPaths& Paths) {
  const std::wstring text = PathsText(Paths);
  // The + 1 takes the NUL along, so an empty list gives a block with just that.
  return CopyToGlobal(text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

}  // namespace vindrel::ui::win32
