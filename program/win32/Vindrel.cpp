// vindrel.exe: builds the character tables, shows the window and runs its message loop.
// VINDREL_SCREENSHOT=shot.png runs the search the window shows, saves a picture of each page
// (shot.png, shot-2.png ...) and quits, for checks without a person at the screen.
#include "ui/win32/Win.h"

#include <ole2.h>

#include <cstdio>
#include <exception>
#include <string>

#include "engine/CharTables.h"
#include "platform/win32/RunningMark.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/MessageLoop.h"
#include "ui/win32/RegistryValues.h"
#include "ui/win32/Screenshot.h"
#include "ui/win32/ShellHandles.h"

namespace {

using namespace vindrel::ui::win32;

int SaveScreenshots(TMainWindow& Window, const std::wstring& Path) {
  RunMessagesUntil(
      Window, [] { return false; }, 800);
  ::SendMessageW(Window.Control(idFindButton), BM_CLICK, 0, 0);
  RunMessagesUntil(
      Window, [&] { return !Window.FindFile().Busy(); }, 60000);
  for (int page = 0; page < vindrel::ui::kPageCount; ++page) {
    Window.ShowPage(page);
    ::RedrawWindow(Window.Handle(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RunMessagesUntil(
        Window, [] { return false; }, 500);
    const std::wstring file = PagePicturePath(Path, page);
    const bool saved = SaveWindowPicture(Window.Handle(), file);
    std::printf("%s %ls\n", saved ? "saved" : "failed", file.c_str());
    std::fflush(stdout);
    if (!saved) return 2;
  }
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE, PWSTR, int Show) {
  // Seen by the installer and the uninstaller, which leave the files alone while it runs.
  const vindrel::platform::win32::RunningMark running;
  // COM on the window's thread: the folder picker and dragging rows out need it.
  const TOleSession ole;
  try {
    vindrel::BuildCharTables();
    TMainWindow window;
    wchar_t shot[MAX_PATH];
    const DWORD length = ::GetEnvironmentVariableW(L"VINDREL_SCREENSHOT", shot, MAX_PATH);
    const bool pictures = length > 0 && length < MAX_PATH;
    // Pictures show the defaults, whatever an earlier run remembered.
    window.Create(Instance, pictures ? nullptr
                                     : std::make_unique<TRegistryValues>(HKEY_CURRENT_USER,
                                                                         L"Software\\Vindrel"));
    ::ShowWindow(window.Handle(), Show);
    ::UpdateWindow(window.Handle());
    if (pictures) return SaveScreenshots(window, shot);
    return RunMessageLoop(window);
  } catch (const std::exception& e) {
    const std::string text = e.what();
    ::MessageBoxW(nullptr, std::wstring(text.begin(), text.end()).c_str(), L"Vindrel",
                  MB_OK | MB_ICONERROR);
    return 1;
  }
}
