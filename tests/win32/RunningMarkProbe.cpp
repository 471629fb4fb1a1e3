// For the package test: waits until the window's program has started or has ended, as its
// running mark tells. `running_mark_probe held` or `running_mark_probe gone`; exits with 0
// once the mark is so, 1 when it is still not after half a minute.
#include "platform/win32/RunningMark.h"

#include <cstdio>
#include <cwchar>

#include "platform/win32/Wide.h"

int wmain(int Argc, wchar_t** Argv) {
  if (Argc != 2 || (std::wcscmp(Argv[1], L"held") != 0 && std::wcscmp(Argv[1], L"gone") != 0)) {
    std::fprintf(stderr, "usage: running_mark_probe held|gone\n");
    return 2;
  }
  const bool held = std::wcscmp(Argv[1], L"held") == 0;
  for (int i = 0; i < 300; ++i) {
    if (vindrel::platform::win32::ProgramRunning() == held) return 0;
    ::Sleep(100);
  }
  std::fprintf(stderr, "the running mark is still %s\n", held ? "absent" : "there");
  return 1;
}
