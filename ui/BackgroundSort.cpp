// The result list's sort on a thread of its own, and its hand-over to the window's thread.
#include "ui/BackgroundSort.h"

#include <new>
#include <utility>

namespace vindrel::ui {

TBackgroundSort::TBackgroundSort(std::function<void()> Done, int BackgroundRows)
    : fDone(std::move(Done)), fBackgroundRows(BackgroundRows) {}

TBackgroundSort::~TBackgroundSort() {
  Cancel();
}

void TBackgroundSort::Join() {
  if (fThread.joinable()) fThread.join();
}

void TBackgroundSort::Cancel() {
  fCancel = true;
  Join();
  fCancel = false;
  fRunning = false;
  const std::lock_guard lock(fMutex);
  fOrder.clear();
  fReady = false;
}

void TBackgroundSort::Start(const TResultStore& Store, int Column, bool Descending) {
  Cancel();
  fVersion = Store.Version();
  fRunning = true;
  fThread = std::thread([this, snapshot = Store.Snapshot(), Column, Descending] {
    std::vector<std::uint32_t> order;
    try {
      order = snapshot.SortOrder(Column, Descending, &fCancel);
    } catch (const TSortCancelled&) {
      return;  // dropped: no order, no call
    } catch (const std::bad_alloc&) {
      // No memory for the sort's buffers: the list keeps its order, and the window is told
      // the sort is over all the same.
    }
    {
      const std::lock_guard lock(fMutex);
      fOrder = std::move(order);
      fReady = true;
    }
    fDone();
  });
}

bool TBackgroundSort::Ready() const {
  const std::lock_guard lock(fMutex);
  return fReady;
}

std::optional<std::vector<std::uint32_t>> TBackgroundSort::Finish(TResultStore& Store) {
  std::vector<std::uint32_t> order;
  {
    const std::lock_guard lock(fMutex);
    if (!fReady) return std::nullopt;  // a Done of a dropped sort, or not yet
    order = std::move(fOrder);
    fOrder.clear();
    fReady = false;
  }
  Join();
  fRunning = false;
  if (Store.Version() != fVersion || order.empty()) return std::nullopt;
  std::vector<std::uint32_t> moved = Store.ApplyOrder(order);
  if (moved.empty()) return std::nullopt;
  return moved;
}

}  // namespace vindrel::ui
