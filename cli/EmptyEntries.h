// --empty: regular files of size 0 and folders that hold nothing, as find -empty.
#pragma once

#include <memory>
#include <string>

#include "engine/FindFileW.h"
#include "platform/FileSystem.h"

namespace vindrel::cli {

class EmptyEntries {
 public:
  EmptyEntries();
  // Whether a match is empty. Its size must be known (the search's match details on). A
  // folder that cannot be read is not called empty: nothing is known of what it holds.
  bool Holds(const TFileDetails& details);

 private:
  std::shared_ptr<platform::FileSystem> files_;
  platform::FolderListing listing_;  // reused for every folder
  std::u16string path_;
};

}  // namespace vindrel::cli
