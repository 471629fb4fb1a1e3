// Looks up the entries of the folder being walked on a second processor, while the walk
// reports them on its own: the walk takes each entry's metadata where the helper has filled
// it already and looks the entry up itself where not, so nothing it reports changes, nor
// its order.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>

#include "platform/FileSystem.h"

namespace vindrel::platform {

class LookupAhead {
 public:
  // Whether a helper is worth its thread: the file system's look-ups cost a system call
  // each, the machine has a second processor, and VINDREL_READAHEAD is not "0".
  static bool Worthwhile(const FileSystem& fs);

  // `wanted` says which names the walk will look up; the helper looks up no others.
  LookupAhead(FileSystem& fs, std::function<bool(std::u16string_view)> wanted);
  ~LookupAhead();
  LookupAhead(const LookupAhead&) = delete;
  LookupAhead& operator=(const LookupAhead&) = delete;

  // Hands the helper the folder just read: it looks the entries up from the last one back,
  // while the walk goes forwards from the first. Nothing may change `listing` but the
  // look-ups until End.
  void Begin(FolderListing& listing);
  // Takes the folder back: on return the helper no longer touches it.
  void End();

 private:
  enum Phase : int { kIdle, kPosted, kWorking };
  void Run();
  void LookUp(FolderListing& listing);

  FileSystem& fs_;
  std::function<bool(std::u16string_view)> wanted_;
  FolderListing* listing_ = nullptr;  // written before kPosted is published
  std::atomic<int> phase_{kIdle};
  std::atomic<bool> stopJob_{false};
  std::atomic<bool> quit_{false};
  std::atomic<bool> sleeping_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread thread_;
};

}  // namespace vindrel::platform
