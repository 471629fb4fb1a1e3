// Works on the entries of the folder being walked on a second processor, while the walk
// reports them on its own: the helper looks entries up (and whatever its caller adds, such
// as an entry's verdict) from the last back, the walk goes forwards from the first and takes
// what the helper has done already, doing the rest itself. What one entry needs is done once,
// by whichever comes first (FolderListing::TryClaim, ReadEntry), so nothing the walk
// reports changes, nor its order.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "platform/FileSystem.h"

namespace vindrel::platform {

class LookupAhead {
 public:
  // Whether a helper is worth its thread: the file system's look-ups cost a system call
  // each, the machine has a second processor, and VINDREL_READAHEAD is not "0".
  static bool Worthwhile(const FileSystem& fs);

  // `work` does the helper's part for one entry of the folder in hand; it is called for
  // every entry, from the last back, until the walk takes the folder back.
  LookupAhead(FileSystem& fs, std::function<void(FolderListing&, std::size_t)> work);
  ~LookupAhead();
  LookupAhead(const LookupAhead&) = delete;
  LookupAhead& operator=(const LookupAhead&) = delete;

  // Hands the helper the folder just read. Nothing may change `listing` but the look-ups
  // until End.
  void Begin(FolderListing& listing);
  // Takes the folder back: on return the helper no longer touches it.
  void End();

 private:
  // Who waits for what, each blocked on phase_ (a futex on Linux), never spinning:
  //
  //   walk:    Begin: kIdle -> kPosted      End: kPosted -> kIdle (withdrawn), or waits
  //                                              while kWorking, after setting stopJob_
  //   helper:  waits while kIdle; kPosted -> kWorking, works, kWorking -> kIdle
  //   closing: kQuit, once the walk has taken its folder back
  //
  // The folder belongs to the helper only while kWorking; listing_ is written before kPosted
  // is published and read only after the helper has taken it.
  enum Phase : int { kIdle, kPosted, kWorking, kQuit };
  void Run();
  void LookUp(FolderListing& listing);

  FileSystem& fs_;
  std::function<void(FolderListing&, std::size_t)> work_;
  FolderListing* listing_ = nullptr;
  std::atomic<int> phase_{kIdle};
  std::atomic<bool> stopJob_{false};
  std::thread thread_;
};

}  // namespace vindrel::platform
