// A worker thread that waits for the window's thread: it asks for something to be shown and
// goes on only when the window lets it, or when the window goes away.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

namespace vindrel::ui {

class TWorkerHold {
 public:
  // Worker side: marks the worker held, calls `Ask` (which hands the request to the window's
  // thread), then waits for Release or Close. Returns at once after Close.
  void Hold(const std::function<void()>& Ask);
  // Window side: lets a held worker go on.
  void Release();
  // Window side, at its end: lets every held worker go, now and from now on.
  void Close();

 private:
  std::mutex fMutex;
  std::condition_variable fChanged;
  bool fHeld = false;
  bool fClosed = false;
};

}  // namespace vindrel::ui
