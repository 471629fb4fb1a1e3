// Telling empty files and folders.
#include "cli/EmptyEntries.h"

#include "platform/Paths.h"

namespace vindrel::cli {

EmptyEntries::EmptyEntries() : files_(platform::MakeSystemFileSystem()) {}

bool EmptyEntries::Holds(const TFileDetails& details) {
  path_.assign(details.Location).append(details.Name);
  // As find -empty: a FIFO, socket or device reports no size, which is not being empty.
  if ((details.Attributes & platform::FILE_ATTRIBUTE_DIRECTORY) == 0)
    return details.Size == 0 && (details.Attributes & platform::FILE_ATTRIBUTE_DEVICE) == 0 &&
           files_->IsRegularFile(path_);
  path_.push_back(platform::PathDelim);
  const bool read = files_->ReadFolder(path_, listing_);
  bool empty = read;
  for (std::size_t i = 0; read && empty && i < listing_.Count(); ++i)
    empty = listing_.IsDotOrDotDot(i);
  listing_.Reset();
  return empty;
}

}  // namespace vindrel::cli
