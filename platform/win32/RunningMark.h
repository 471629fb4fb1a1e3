// A mark that the window's program is running, seen by other programs of the same user's
// session: the installer and the uninstaller look for it before they replace or remove the
// program's files, which Windows may let them delete while the program runs.
#pragma once

#include <string>
#include <string_view>

namespace vindrel::platform::win32 {

// The mark is a named mutex; packaging/windows/vindrel.nsi opens it by this same name.
inline constexpr std::wstring_view kRunningMarkName = L"Local\\Vindrel.Window.Running";

// Held for the object's lifetime (the program's run). Several holders may exist at once:
// each running program holds its own handle to the one mark.
class RunningMark {
 public:
  explicit RunningMark(std::wstring_view Name = kRunningMarkName);
  ~RunningMark();
  RunningMark(const RunningMark&) = delete;
  RunningMark& operator=(const RunningMark&) = delete;
  // False when the system would not make the mark (the program still runs, unmarked).
  bool Held() const { return fHandle != nullptr; }

 private:
  void* fHandle;
};

// Whether any program holds the mark now.
bool ProgramRunning(std::wstring_view Name = kRunningMarkName);

}  // namespace vindrel::platform::win32
