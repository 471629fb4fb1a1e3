// vindrel.exe: builds the character tables, shows the window and runs its message loop.
// VINDREL_SCREENSHOT=shot.png saves a picture of each page and quits, for checks without a
// person at the screen.
#include <windows.h>

#include <cstdio>
#include <exception>
#include <string>

#include "engine/CharTables.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/Screenshot.h"

namespace {

using vindrel::ui::win32::TMainWindow;

// Runs the message loop until `Milliseconds` have passed (or the window is gone).
void Pump(TMainWindow& Window, DWORD Milliseconds) {
  const ULONGLONG end = ::GetTickCount64() + Milliseconds;
  for (ULONGLONG now; (now = ::GetTickCount64()) < end && Window.Handle();) {
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (Window.PreTranslate(msg)) continue;
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
}

int SaveScreenshots(TMainWindow& Window, const std::wstring& Path) {
  for (int page = 0; page < vindrel::ui::win32::kPageCount; ++page) {
    Window.ShowPage(page);
    ::RedrawWindow(Window.Handle(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump(Window, 500);
    const std::wstring file = vindrel::ui::win32::PagePicturePath(Path, page);
    const bool saved = vindrel::ui::win32::SaveWindowPicture(Window.Handle(), file);
    std::printf("%s %ls\n", saved ? "saved" : "failed", file.c_str());
    std::fflush(stdout);
    if (!saved) return 2;
  }
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE, PWSTR, int Show) {
  try {
    vindrel::BuildCharTables();
    TMainWindow window;
    window.Create(Instance);
    ::ShowWindow(window.Handle(), Show);
    ::UpdateWindow(window.Handle());

    wchar_t shot[MAX_PATH];
    const DWORD length = ::GetEnvironmentVariableW(L"VINDREL_SCREENSHOT", shot, MAX_PATH);
    if (length > 0 && length < MAX_PATH) {
      Pump(window, 800);
      const int status = SaveScreenshots(window, shot);
      return status;
    }

    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
      if (window.PreTranslate(msg)) continue;
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
  } catch (const std::exception& e) {
    const std::string text = e.what();
    ::MessageBoxW(nullptr, std::wstring(text.begin(), text.end()).c_str(), L"Vindrel",
                  MB_OK | MB_ICONERROR);
    return 1;
  }
}
