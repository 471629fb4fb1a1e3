// The real window shown and in front, on a thread of its own, driven by real key and mouse
// input (SendInput) as a user drives it; the test reads it from outside, as another program
// would, and pings it to tell a hang from a slow answer.
#pragma once

#include "ui/win32/Win.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileSystem.h"
#include "ui/win32/MainWindow.h"

namespace vindrel::test {

using ui::win32::TMainWindow;

// A key with the modifiers held while it is pressed.
struct TChord {
  WORD key;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};
inline TChord Ctrl(WORD Key) {
  return {Key, true};
}
inline TChord CtrlShift(WORD Key) {
  return {Key, true, true};
}
inline TChord Alt(WORD Key) {
  return {Key, false, false, true};
}
inline TChord Shift(WORD Key) {
  return {Key, false, true};
}

class TLiveWindow {
 public:
  // `Setup` runs on the window's thread once the window is made, before it shows.
  explicit TLiveWindow(std::function<void(TMainWindow&)> Setup = {},
                       std::shared_ptr<platform::FileSystem> Files = nullptr);
  ~TLiveWindow();
  TLiveWindow(const TLiveWindow&) = delete;
  TLiveWindow& operator=(const TLiveWindow&) = delete;

  HWND Handle() const { return fHandle; }
  HWND Control(int Id) const { return fWindow->Control(Id); }
  // Runs `Work` on the window's thread and returns when it is done.
  void Run(const std::function<void(TMainWindow&)>& Work);

  // Presses the chords one after another and returns once the window's thread has taken
  // every key from its queue. A window that stops answering ends the test run: its thread
  // cannot be got back.
  void Keys(std::initializer_list<TChord> Chords);
  // Types the text key by key (letters and digits as their keys, anything else as itself).
  void Type(std::u16string_view Text);
  // A left click at the middle of a control, as the mouse gives it.
  void Click(HWND Control);
  // Handles queued input until the window is idle (no search running).
  void WaitIdle();

  // The control with the keyboard focus, as another program sees it.
  HWND Focus() const;
  // A ping: the window answers within a second.
  bool Answers() const;
  // The window in front when it is one of the window's own boxes or dialogs, else null.
  HWND Box() const;
  // The window's box or dialog once it is in front (it shows inside the key's handling, and
  // the system may bring it to the front a moment later); null when none comes.
  HWND WaitForBox() const;

  // Every field's value (texts, box states, list choices, picker values), by control
  // identifier: what a key may change.
  std::map<int, std::wstring> Fields() const;

 private:
  void Send(std::vector<INPUT>& Inputs);
  void ThreadMain(std::function<void(TMainWindow&)> Setup,
                  std::shared_ptr<platform::FileSystem> Files);

  std::unique_ptr<TMainWindow> fWindow;
  HWND fHandle = nullptr;
  HWND fRunner = nullptr;
  DWORD fThreadId = 0;
  HANDLE fReady = nullptr;
  std::thread fThread;
};

}  // namespace vindrel::test
