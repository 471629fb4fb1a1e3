// A file handle closed when it goes out of scope.
#pragma once

#include "ui/win32/Win.h"

#include <utility>

namespace vindrel::ui::win32 {

class TFileHandle {
 public:
  explicit TFileHandle(HANDLE Handle) : fHandle(Handle) {}
  ~TFileHandle() {
    if (Valid()) ::CloseHandle(fHandle);
  }
  TFileHandle(const TFileHandle&) = delete;
  TFileHandle& operator=(const TFileHandle&) = delete;
  bool Valid() const { return fHandle != INVALID_HANDLE_VALUE && fHandle != nullptr; }
  HANDLE Get() const { return fHandle; }

 private:
  HANDLE fHandle;
};

}  // namespace vindrel::ui::win32
