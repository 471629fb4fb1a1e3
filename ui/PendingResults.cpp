// The worker-to-window hand-over: one lock per event, one swap per drain.
#include "ui/PendingResults.h"

#include <utility>

namespace vindrel::ui {

// Gathers the worker's events in one batch that the window's thread swaps out whole. Each Add
// method takes the lock, notes whether the batch was empty before changing it and returns that, so
// only the first event after a swap asks for a wake-up. Clear prepares a drained batch for its
// next trip through Take.
void TResultBatch::Clear() {
  folders = 0;
  lastFolder.clear();
  chars.clear();
  matches.clear();
  unreadable.clear();
  unreadableEntries = 0;
}

bool TPendingResults::AddFolder(std::u16string_view Folder) {
  std::lock_guard lock(fMutex);
  const bool wasEmpty = fBatch.Empty();
  ++fBatch.folders;
  fBatch.lastFolder.assign(Folder);
  return wasEmpty;
}

bool TPendingResults::AddMatch(std::u16string_view Location, std::u16string_view Name,
                               std::uint32_t Attributes, std::int64_t Size,
                               platform::TDateTime Modified) {
  std::lock_guard lock(fMutex);
  const bool wasEmpty = fBatch.Empty();
  // The test for no matches must come first: after Take the remembered offset belongs to the batch
  // handed over and may lie beyond the new chars.
  const bool sameLocation =
      !fBatch.matches.empty() &&
      std::u16string_view(fBatch.chars).substr(fLastLocationOffset, fLastLocationLength) ==
          Location;
  if (!sameLocation) {
    fLastLocationOffset = static_cast<std::uint32_t>(fBatch.chars.size());
    fLastLocationLength = static_cast<std::uint32_t>(Location.size());
    fBatch.chars.append(Location);
  }
  TResultBatch::Match m;
  m.locationOffset = fLastLocationOffset;
  m.locationLength = fLastLocationLength;
  // Read after any location was appended: "x" and "y" in "/a/" give chars "/a/xy", with names at 3
  // and 4.
  m.nameOffset = static_cast<std::uint32_t>(fBatch.chars.size());
  m.nameLength = static_cast<std::uint32_t>(Name.size());
  fBatch.chars.append(Name);
  m.attributes = Attributes;
  m.size = Size;
  m.modified = Modified;
  fBatch.matches.push_back(m);
  return wasEmpty;
}

bool TPendingResults::AddUnreadable(std::u16string_view Folder, bool Named,
                                    std::u16string_view Reason) {
  std::lock_guard lock(fMutex);
  const bool wasEmpty = fBatch.Empty();
  fBatch.unreadable.push_back({std::u16string(Folder), Named, std::u16string(Reason)});
  return wasEmpty;
}

bool TPendingResults::AddUnreadableEntry() {
  std::lock_guard lock(fMutex);
  const bool wasEmpty = fBatch.Empty();
  ++fBatch.unreadableEntries;
  return wasEmpty;
}

void TPendingResults::Take(TResultBatch& Out) {
  std::lock_guard lock(fMutex);
  // Whatever Out still held would become pending, and the next Add would then return false.
  std::swap(Out, fBatch);
}

}  // namespace vindrel::ui
