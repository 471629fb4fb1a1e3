// The worker's wait for the window's thread.
#include "ui/WorkerHold.h"

namespace vindrel::ui {

void TWorkerHold::Hold(const std::function<void()>& Ask) {
  {
    std::lock_guard lock(fMutex);
    if (fClosed) return;
    // Held before asking, so that an answer that comes at once is not missed.
    fHeld = true;
  }
  Ask();
  std::unique_lock lock(fMutex);
  fChanged.wait(lock, [this] { return !fHeld || fClosed; });
}

void TWorkerHold::Release() {
  {
    std::lock_guard lock(fMutex);
    fHeld = false;
  }
  fChanged.notify_all();
}

void TWorkerHold::Close() {
  {
    std::lock_guard lock(fMutex);
    fClosed = true;
  }
  fChanged.notify_all();
}

}  // namespace vindrel::ui
