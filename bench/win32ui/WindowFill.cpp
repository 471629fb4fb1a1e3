// How fast the Win32 window fills and what a row costs: searches a folder with the real window
// and prints the rows, the time from Find to the summary and the memory the rows took.
//   win32ui_fill.exe FOLDER [threaded|unthreaded] [MASKS]
// Compare its time with vindrel-find.exe --format json on the same folder under Wine.
#include "ui/win32/Win.h"

#include <psapi.h>

#include <cstdio>
#include <string>

#include "engine/CharTables.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/MessageLoop.h"

namespace {

using namespace vindrel::ui::win32;

// The memory the process has committed (Wine reports no private bytes; the commit charge
// serves as well for a difference).
SIZE_T CommittedBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
  return counters.PagefileUsage;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: win32ui_fill FOLDER [threaded|unthreaded] [MASKS]\n");
    return 2;
  }
  vindrel::BuildCharTables();
  const bool threaded = argc < 3 || std::wstring(argv[2]) != L"unthreaded";
  TMainWindow window;
  window.SetQuitOnClose(false);
  window.Create(::GetModuleHandleW(nullptr));
  ::ShowWindow(window.Handle(), SW_SHOWNOACTIVATE);
  ::SetWindowTextW(window.Control(idFileName), argc > 3 ? argv[3] : L"*");
  ::SetWindowTextW(window.Control(idLocation), argv[1]);
  ::SendMessageW(window.Control(idThreaded), BM_SETCHECK, threaded ? BST_CHECKED : BST_UNCHECKED,
                 0);
  RunMessagesUntil(
      window, [] { return false; }, 300);

  // A first search warms the file system's caches and the list's buffers, as the second
  // search of a session finds them.
  for (int round = 0; round < 2; ++round) {
    // The previous rows go first, so that the difference is what this search's rows take.
    window.List().Clear();
    const SIZE_T before = CommittedBytes();
    const ULONGLONG start = ::GetTickCount64();
    ::SendMessageW(window.Control(idFindButton), BM_CLICK, 0, 0);
    RunMessagesUntil(
        window,
        [&] {
          return !window.FindFile().Busy() && ::IsWindowEnabled(window.Control(idFindButton));
        },
        600000);
    const ULONGLONG elapsed = ::GetTickCount64() - start;
    const int rows = window.Store().Count();
    const SIZE_T after = CommittedBytes();
    if (round == 0) continue;
    std::printf("%s: %d rows, %llu ms, %.1f bytes a row (committed bytes %llu -> %llu)\n",
                threaded ? "threaded" : "unthreaded", rows,
                static_cast<unsigned long long>(elapsed),
                rows ? double(after) / rows - double(before) / rows : 0.0,
                static_cast<unsigned long long>(before), static_cast<unsigned long long>(after));
  }
  return 0;
}
