// The folders read ahead: the helper lists the walk's next folders in the walk's order.
#include "engine/FolderPrefetch.h"

#include <utility>

namespace vindrel {

namespace {

// Fewer handles than this for folders read ahead, and folders are not read ahead.
constexpr std::size_t kFewestHandles = 8;
// A walk waiting for folders read ahead is woken once this many are ready.
constexpr std::size_t kReadyBatch = 8;

// Of the handles for folders read ahead, those the queue holds; the frames hold the rest.
std::size_t QueueLimit(std::size_t Handles) {
  return Handles / 4;
}

}  // namespace

TFolderPrefetch::TFolderPrefetch(platform::FileSystem& Files, std::uint32_t LookupBits,
                                 const std::atomic<bool>& Stop, THelperSleep& Sleep, bool Folders)
    : fFiles(Files),
      fHooks(*Files.ReadAhead()),
      fLookupBits(LookupBits),
      fStop(Stop),
      fSleep(Sleep) {
  // Too few handles to be worth it: a queue of two and frames for a few levels at least.
  if (Folders) fAheadHandles = fHooks.ReadAheadHandles();
  if (fAheadHandles < kFewestHandles) fAheadHandles = 0;
}

TFolderPrefetch::~TFolderPrefetch() {
  while (fDepth > 0) PopFrame();
  for (int handle : fClosing) fHooks.CloseAheadHandle(handle);
}

std::u16string_view TFolderPrefetch::Frame::Name(std::size_t i) const {
  const std::size_t begin = at[i].name;
  const std::size_t end = i + 1 < Count() ? at[i + 1].name : names.size();
  return std::u16string_view(names).substr(begin, end - begin);
}

void TFolderPrefetch::SetTargetLimits(std::uint32_t StopBits, std::uint16_t MaxLevel,
                                      bool Recursive, const TMaskSet* Masks) {
  std::lock_guard lock(fMutex);
  fLimits = Limits{StopBits, MaxLevel, Recursive, Masks};
}

void TFolderPrefetch::EndTarget() {
  if (!ReadsAhead()) return;
  // The helper may still be reading ahead a folder of this target that the walk skipped.
  std::unique_lock lock(fMutex);
  fLimits.masks = nullptr;
  fMasksFree.wait(lock, [this] { return !fMasksInUse; });
}

void TFolderPrefetch::FindNamed(const platform::FolderListing& Listing, const TMaskSet& Masks) {
  fNamed.clear();
  for (std::size_t i = 0, count = Listing.Count(); i < count; ++i)
    if (!Listing.IsDotOrDotDot(i) && Masks.AnyMatches(Listing.Name(i), fFolded))
      fNamed.push_back(i);
}

void TFolderPrefetch::DescribeNamed(platform::FolderListing& Listing) {
  for (const std::size_t i : fNamed) {
    if (fStop.load(std::memory_order_relaxed)) return;
    // A failure is kept in the listing, for the walk to report in the entry's place.
    fFiles.Describe(Listing, i);
  }
}

bool TFolderPrefetch::Subfolders(const platform::FolderListing& Listing, std::uint16_t Level,
                                 const Limits& Within, Frame& Into) const {
  Into.rawNames.clear();
  Into.names.clear();
  Into.at.clear();
  Into.next = 0;
  Into.level = Level;
  if (!Within.recursive || (Within.maxLevel != 0 && Level >= Within.maxLevel) ||
      Level == UINT16_MAX)
    return false;
  for (std::size_t i = 0, count = Listing.Count(); i < count; ++i) {
    // Links and files are never entered by the subfolder pass; an unknown kind may be a folder.
    const platform::EntryKind kind = Listing.Kind(i);
    if (kind != platform::EntryKind::Directory && kind != platform::EntryKind::Unknown) continue;
    if (Listing.IsDotOrDotDot(i)) continue;
    std::uint32_t attributes = 0;
    if (Within.stopBits != 0 &&
        fFiles.AttributesWithoutLookup(Listing, i, Within.stopBits, attributes) &&
        (attributes & Within.stopBits) != 0)
      continue;
    Into.at.push_back({Into.rawNames.size(), Into.names.size()});
    Into.rawNames.append(Listing.RawName(i)).push_back('\0');
    Into.names.append(Listing.Name(i));
  }
  return Into.Count() > 0;
}

TFolderPrefetch::Frame& TFolderPrefetch::PushFrame() {
  if (fDepth == fFrames.size()) fFrames.emplace_back();
  return fFrames[fDepth++];
}

void TFolderPrefetch::PopFrame() {
  Frame& top = fFrames[--fDepth];
  LetGo(top);
  top.serial = 0;
}

void TFolderPrefetch::LetGo(Frame& Done) {
  if (Done.handle < 0) return;
  fClosing.push_back(Done.handle);
  Done.handle = -1;
  --fFrameHandles;
}

bool TFolderPrefetch::PopFramesTo(std::uint64_t Serial, bool Inclusive) {
  std::size_t found = fDepth;
  for (std::size_t i = fDepth; i-- > 0;)
    if (fFrames[i].serial == Serial) {
      found = i;
      break;
    }
  const bool present = found < fDepth;
  const std::size_t keep = !present ? 0 : Inclusive ? found : found + 1;
  while (fDepth > keep) PopFrame();
  return present;
}

TFolderPrefetch::Item* TFolderPrefetch::NewItem() {
  if (fFree.empty()) {
    fItems.push_back(std::make_unique<Item>());
    fFree.push_back(fItems.back().get());
  }
  Item* item = fFree.back();
  fFree.pop_back();
  item->state = Item::kReading;
  item->abandoned = false;
  return item;
}

void TFolderPrefetch::Recycle(Item* Done) {
  Done->listing->Reset();  // lets go of its handle
  fFree.push_back(Done);
}

std::uint64_t TFolderPrefetch::Follow(const platform::FolderListing& Listing,
                                      const platform::FolderListing* Parent,
                                      std::uint64_t ParentSerial, std::u16string_view Name,
                                      std::uint16_t Level) {
  if (!ReadsAhead()) return 0;
  // The frame is made outside the lock: only the walk touches fScratch.
  // The limits are the walk's own to set: read here without the lock.
  bool descend = Subfolders(Listing, Level, fLimits, fScratch);
  if (descend) {
    fScratch.handle = fHooks.DuplicateFolderHandle(Listing);
    descend = fScratch.handle >= 0;
  }
  // The parent's frame may have let its handle go, and its subfolders after this one are
  // read again: a handle for it, should it need one.
  int parentHandle = Parent != nullptr ? fHooks.DuplicateFolderHandle(*Parent) : -1;
  std::uint64_t serial = 0;
  {
    std::lock_guard lock(fMutex);
    serial = ++fSerial;
    // What was queued followed another path: dropped.
    for (Item* item : fQueue) {
      if (item->state == Item::kReading)
        item->abandoned = true;
      else
        Recycle(item);
    }
    fQueue.clear();
    // The guesses hold up to the parent; its next subfolder is the one after this.
    if (ParentSerial != 0 && PopFramesTo(ParentSerial, false)) {
      Frame& parent = fFrames[fDepth - 1];
      for (std::size_t i = 0; i < parent.Count(); ++i)
        if (parent.Name(i) == Name) {
          parent.next = i + 1;
          break;
        }
      if (parent.handle < 0 && parent.next < parent.Count()) {
        if (parentHandle >= 0) {
          parent.handle = std::exchange(parentHandle, -1);
          ++fFrameHandles;
        } else {
          PopFramesTo(0, false);  // no way to read on there
        }
      }
    } else {
      PopFramesTo(0, false);
    }
    if (parentHandle >= 0) fClosing.push_back(parentHandle);
    if (descend) {
      if (fFrameHandles + QueueLimit(fAheadHandles) < fAheadHandles) {
        Frame& frame = PushFrame();
        std::swap(frame, fScratch);
        frame.serial = serial;
        ++fFrameHandles;
      } else {
        fClosing.push_back(fScratch.handle);
      }
      fScratch.handle = -1;
    }
    fStalled = false;
  }
  fSleep.Wake();
  return serial;
}

void TFolderPrefetch::Prune(std::uint64_t Serial) {
  if (!ReadsAhead() || Serial == 0) return;
  {
    std::lock_guard lock(fMutex);
    if (!PopFramesTo(Serial, true)) {
      // Not among the guesses (they went no deeper): they hold as they are.
      return;
    }
    fStalled = false;
  }
  fSleep.Wake();
}

bool TFolderPrefetch::NextIs(std::uint64_t ParentSerial, std::u16string_view Name) const {
  for (std::size_t i = fDepth; i-- > 0;) {
    const Frame& frame = fFrames[i];
    if (frame.next < frame.Count())
      return frame.serial == ParentSerial && frame.Name(frame.next) == Name;
  }
  return false;
}

bool TFolderPrefetch::Take(std::uint64_t ParentSerial, std::u16string_view Name,
                           std::unique_ptr<platform::FolderListing>& Listing,
                           std::uint64_t& Serial) {
  if (!ReadsAhead()) return false;
  bool taken = false, wake = false;
  {
    std::unique_lock lock(fMutex);
    for (;;) {
      // Folders queued before this one are folders the walk passed over.
      while (!fQueue.empty() &&
             (fQueue.front()->parentSerial != ParentSerial || fQueue.front()->name != Name)) {
        Item* item = fQueue.front();
        fQueue.pop_front();
        if (item->state == Item::kReading)
          item->abandoned = true;
        else
          Recycle(item);
      }
      Item* item = fQueue.empty() ? nullptr : fQueue.front();
      if (item != nullptr && item->state != Item::kReading) {
        fQueue.pop_front();
        taken = item->state == Item::kReady;
        if (taken) {
          std::swap(item->listing, Listing);
          Serial = item->serial;
        }
        Recycle(item);
        break;
      }
      // Being read, or the helper's next: waiting keeps the helper ahead, where reading it
      // here would put both on the same folder again. None of these: the walk reads it.
      if (item == nullptr &&
          (fStalled || fStop.load(std::memory_order_relaxed) || !NextIs(ParentSerial, Name)))
        break;
      // Woken once a few folders are ready (or the helper can read no more): few wake-ups.
      fWaiting = true;
      if (fHungry) {
        fHungry = false;
        fSleep.Wake();
      }
      fReady.wait(lock, [this] { return !fWaiting; });
    }
    // The helper sleeps on a full queue until half of it is taken: few wake-ups.
    if (fHungry && fQueue.size() <= QueueLimit(fAheadHandles) / 2) {
      fHungry = false;
      wake = true;
    }
  }
  if (wake) fSleep.Wake();
  return taken;
}

std::size_t TFolderPrefetch::ReadyInFront() const {
  std::size_t ready = 0;
  for (const Item* item : fQueue) {
    if (item->state == Item::kReading) break;
    ++ready;
  }
  return ready;
}

bool TFolderPrefetch::ReadNext() {
  std::unique_lock lock(fMutex);
  fClosingNow.swap(fClosing);
  bool read = false;
  if (!fStop.load(std::memory_order_relaxed) && !fStalled) {
    if (fQueue.size() >= QueueLimit(fAheadHandles)) {
      fHungry = true;
    } else {
      // The next subfolder in the walk's order: of the deepest frame that has one left.
      while (fDepth > 0 && fFrames[fDepth - 1].next == fFrames[fDepth - 1].Count()) PopFrame();
      read = fDepth > 0;
    }
  }
  if (!read) {
    // The walk waits for nothing more.
    const bool notify = std::exchange(fWaiting, false);
    lock.unlock();
    if (notify) fReady.notify_one();
    for (int handle : fClosingNow) fHooks.CloseAheadHandle(handle);
    fClosingNow.clear();
    return false;
  }
  const std::size_t from = fDepth - 1;
  Frame& top = fFrames[from];
  const std::uint64_t fromSerial = top.serial;
  const std::size_t i = top.next++;
  fAheadName.assign(top.RawName(i));
  Item* item = NewItem();
  item->parentSerial = top.serial;
  item->serial = ++fSerial;
  item->name.assign(top.Name(i));
  fQueue.push_back(item);
  const int handle = top.handle;
  const auto level = static_cast<std::uint16_t>(top.level + 1);
  const Limits limits = fLimits;
  // Where every entry is looked up, the helper looks up the folder's named entries too: the
  // walk then finds the folder read and described, and hands nothing over for it. The masks
  // are the walk's, held only until the entries they name are found.
  const bool describe = fLookupBits == platform::kEveryAttribute && limits.masks != nullptr;
  fMasksInUse = describe;
  lock.unlock();

  // The item's listing is the helper's alone while kReading; the frame's handle stays open
  // (a frame the walk removes leaves it in fClosing, for the helper to close).
  for (int h : fClosingNow) fHooks.CloseAheadHandle(h);
  fClosingNow.clear();
  const bool ok = fHooks.ReadSubfolderAhead(handle, fAheadName.c_str(), *item->listing, fBuffer);
  if (describe) {
    if (ok) FindNamed(*item->listing, *limits.masks);
    lock.lock();
    fMasksInUse = false;
    lock.unlock();
    fMasksFree.notify_one();  // the walk, if it waits in EndTarget
    if (ok) DescribeNamed(*item->listing);
  }
  const bool descend = ok && Subfolders(*item->listing, level, limits, fChild);
  const int own = descend ? fHooks.DuplicateFolderHandle(*item->listing) : -1;

  lock.lock();
  item->state = ok ? Item::kReady : Item::kFailed;
  // A frame whose every subfolder is read needs its handle no more: a deep chain holds few.
  if (from < fDepth && fFrames[from].serial == fromSerial &&
      fFrames[from].next == fFrames[from].Count())
    LetGo(fFrames[from]);
  const bool stillThere = fDepth > 0 && fFrames[fDepth - 1].serial == item->parentSerial;
  if (item->abandoned) {
    Recycle(item);
    if (own >= 0) fClosing.push_back(own);
  } else if (descend && stillThere) {
    if (own >= 0 && fFrameHandles + QueueLimit(fAheadHandles) < fAheadHandles) {
      Frame& frame = PushFrame();
      std::swap(frame, fChild);
      frame.serial = item->serial;
      frame.handle = own;
      fChild.handle = -1;
      ++fFrameHandles;
    } else {
      // No handle to go deeper: reading on past it would leave the walk's order.
      if (own >= 0) fClosing.push_back(own);
      fStalled = true;
    }
  } else if (own >= 0) {
    fClosing.push_back(own);
  }
  const bool notify = fWaiting && ReadyInFront() >= kReadyBatch && std::exchange(fWaiting, false);
  lock.unlock();
  if (notify) fReady.notify_one();
  return true;
}

}  // namespace vindrel
