#include "platform/win32/RunningMark.h"

#include "platform/win32/Wide.h"

namespace vindrel::platform::win32 {

// Not owned: the mutex only marks by existing, and goes when its last handle closes (also
// when a program ends without closing it).
RunningMark::RunningMark(std::wstring_view Name)
    : fHandle(::CreateMutexW(nullptr, FALSE, std::wstring(Name).c_str())) {}

RunningMark::~RunningMark() {
  if (fHandle) ::CloseHandle(fHandle);
}

bool ProgramRunning(std::wstring_view Name) {
  HANDLE mark = ::OpenMutexW(SYNCHRONIZE, FALSE, std::wstring(Name).c_str());
  if (!mark) return false;  // ERROR_FILE_NOT_FOUND: nobody holds it
  ::CloseHandle(mark);
  return true;
}

}  // namespace vindrel::platform::win32
