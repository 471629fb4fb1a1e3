// A sort of the result list on a thread of its own, so that the window stays live while a
// million rows are put in order; its order is applied only to the very rows it was made from.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "ui/ResultStore.h"

namespace vindrel::ui {

// Lists with fewer rows than this are sorted at once: quicker than the user could see a sign
// of it, and no thread to start.
inline constexpr int kBackgroundSortRows = 50'000;

class TBackgroundSort {
 public:
  // `Done` is called on the sorting thread when an order is ready: the window's thread is to
  // come and call Finish().
  explicit TBackgroundSort(std::function<void()> Done, int BackgroundRows = kBackgroundSortRows);
  // Drops a sort in hand and waits for its thread, which leaves at its next comparison.
  ~TBackgroundSort();
  TBackgroundSort(const TBackgroundSort&) = delete;
  TBackgroundSort& operator=(const TBackgroundSort&) = delete;

  // Whether the store is long enough to be sorted on the sorting thread; a shorter one is
  // sorted in place at once (TResultStore::SortBy).
  bool Background(const TResultStore& Store) const { return Store.Count() >= fBackgroundRows; }
  // Orders the store's rows as they are now by a column, as TResultStore::SortBy does, on the
  // sorting thread from a snapshot; the store keeps its order until Finish(). A sort still in
  // hand is dropped.
  void Start(const TResultStore& Store, int Column, bool Descending);
  // For checks: the row count from which a sort goes to the sorting thread.
  void SetBackgroundRows(int Rows) { fBackgroundRows = Rows; }
  // Drops the sort in hand (a new search is about to change the rows).
  void Cancel();
  // A sort is in hand: started and neither finished nor dropped.
  bool Running() const { return fRunning; }

  // An order is ready for Finish() (the window's Done may also come for a sort since dropped).
  bool Ready() const;

  // On the window's thread, after Done: puts the store in the finished order if the store
  // still holds exactly the rows the order was made from, and returns each old row's new
  // position. Nullopt when nothing was applied: no order ready yet, or the rows changed.
  std::optional<std::vector<std::uint32_t>> Finish(TResultStore& Store);

 private:
  void Join();

  std::function<void()> fDone;
  int fBackgroundRows;
  std::thread fThread;
  std::atomic<bool> fCancel{false};
  bool fRunning = false;
  std::uint64_t fVersion = 0;  // the store's version the order is made from

  mutable std::mutex fMutex;  // guards fOrder and fReady, written by the sorting thread
  std::vector<std::uint32_t> fOrder;
  bool fReady = false;
};

}  // namespace vindrel::ui
