/*
 * Pumps the thread's messages through the window's PreTranslate, translating and dispatching those
 * it declines, until WM_QUIT arrives or, in the second loop, a condition holds or time runs out.
 */
#include "ui/win32/MessageLoop.h"

#include "ui/win32/MainWindow.h"

namespace vindrel::ui::win32 {

namespace {

// False after WM_QUIT, which it puts back.
bool Dispatch(TMainWindow& Window, MSG& Msg) {
  if (Msg.message == WM_QUIT) {
    ::PostQuitMessage(static_cast<int>(Msg.wParam));
    return false;
  }
  if (!Window.PreTranslate(Msg)) {
    ::TranslateMessage(&Msg);
    ::DispatchMessageW(&Msg);
  }
  return true;
}

}  // namespace

int RunMessageLoop(TMainWindow& Window) {
  MSG msg;
  // GetMessageW gives 0 for WM_QUIT and -1 for an error; comparing with 0 ends the loop on both.
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (Window.PreTranslate(msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

bool RunMessagesUntil(TMainWindow& Window, const std::function<bool()>& Done, DWORD TimeoutMs) {
  const ULONGLONG end = ::GetTickCount64() + TimeoutMs;
  for (;;) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      if (!Dispatch(Window, msg)) return Done();
    if (Done()) return true;
    // The wait below is capped at 50 ms, so Done is asked again even when no message arrives.
    const ULONGLONG now = ::GetTickCount64();
    if (now >= end) return false;
    ::MsgWaitForMultipleObjects(
        0, nullptr, FALSE, static_cast<DWORD>(std::min<ULONGLONG>(end - now, 50)), QS_ALLINPUT);
  }
}

}  // namespace vindrel::ui::win32
