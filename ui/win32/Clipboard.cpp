// The clipboard side of Copy Path.
#include "ui/win32/Clipboard.h"

namespace vindrel::ui::win32 {

namespace {

// Open for as long as the object lives. Another program may hold the clipboard for a moment
// (a clipboard manager reading what was just put there): try a few times before giving up.
class TOpenClipboard {
 public:
  explicit TOpenClipboard(HWND Owner) {
    for (int attempt = 0; attempt < 10 && !fOpen; ++attempt) {
      if (attempt > 0) Sleep(20);
      fOpen = OpenClipboard(Owner) != FALSE;
    }
  }
  ~TOpenClipboard() {
    if (fOpen) CloseClipboard();
  }
  TOpenClipboard(const TOpenClipboard&) = delete;
  TOpenClipboard& operator=(const TOpenClipboard&) = delete;
  bool Open() const { return fOpen; }

 private:
  bool fOpen = false;
};

// On success the clipboard owns the memory; on failure it stays ours and is freed.
bool Put(UINT Format, TGlobalMemory Memory) {
  if (!Memory || !SetClipboardData(Format, Memory.get())) return false;
  Memory.release();
  return true;
}

}  // namespace

bool CopyPathsToClipboard(HWND Owner, const TPaths& Paths) {
  if (Paths.empty()) return false;
  // Built before the clipboard is opened, so that it is held as briefly as possible.
  TGlobalMemory text = MakeUnicodeText(Paths);
  TGlobalMemory files = MakeDropFiles(Paths);
  if (!text || !files) return false;
  TOpenClipboard clipboard(Owner);
  if (!clipboard.Open() || !EmptyClipboard()) return false;
  // Half a copy would paste something other than what was asked for.
  if (!Put(CF_UNICODETEXT, std::move(text)) || !Put(CF_HDROP, std::move(files))) {
    EmptyClipboard();
    return false;
  }
  return true;
}

}  // namespace vindrel::ui::win32
