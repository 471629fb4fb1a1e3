// The mask enumeration over folder listings.
#include "platform/FileEnumeration.h"

#include "platform/CharServices.h"
#include "platform/Wildcard.h"

namespace vindrel::platform {

namespace {

// Walks a folder listing by index and hands out the entries whose names fit a mask. Start settles
// which listing is walked and which attribute bits are wanted, NextIndex picks a candidate by kind
// and name, and Read fetches it through ReadEntry; Next repeats these two until a read succeeds.
// Case is ignored by folding single UTF-16 units through LowerUnitTable.
bool MatchFolded(std::u16string_view name, std::u16string_view mask) {
  const char16_t* fold = LowerUnitTable();
  return WildcardMatch(name, mask, [fold](char16_t c) { return fold[c]; });
}

}  // namespace

bool MatchEnumerationMask(std::u16string_view name, std::u16string_view mask) {
  if (mask == u"*" || mask == u"*.*") return true;
  if (MatchFolded(name, mask)) return true;
  // For a name without a dot the mask is retried without its ending: "read*.*" becomes "read*" and
  // so accepts "readme".
  if (mask.size() >= 2 && mask.ends_with(u".*") && name.find(u'.') == std::u16string_view::npos)
    return MatchFolded(name, mask.substr(0, mask.size() - 2));
  return false;
}

EnumerationMask::EnumerationMask(std::u16string_view mask)
    : mask_(mask), matchesAll_(mask == u"*" || mask == u"*.*") {
  // The common "*.ext" form is a suffix test: fold the suffix once, compare from the end.
  const std::u16string_view rest = mask.empty() ? mask : mask.substr(1);
  // "*.TXT" leaves the folded suffix ".txt", while a further wildcard, as in "*.t?t", leaves
  // suffix_ empty and sends Matches to the general matcher.
  if (!matchesAll_ && !mask.empty() && mask[0] == u'*' && !rest.empty() &&
      rest.find_first_of(u"*?") == std::u16string_view::npos) {
    const char16_t* fold = LowerUnitTable();
    suffix_.reserve(rest.size());
    for (char16_t c : rest) suffix_.push_back(fold[c]);
  }
}

bool EnumerationMask::Matches(std::u16string_view name) const {
  if (matchesAll_) return true;
  if (!suffix_.empty()) {
    // Without this test the unsigned subtraction below would wrap for a name shorter than the
    // suffix.
    if (name.size() < suffix_.size()) return false;
    const char16_t* fold = LowerUnitTable();
    const char16_t* tail = name.data() + (name.size() - suffix_.size());
    for (std::size_t i = suffix_.size(); i-- > 0;)
      if (fold[tail[i]] != suffix_[i]) return false;
    return true;
  }
  return MatchEnumerationMask(name, mask_);
}

// ownMask_ must stay declared before mask_, because members are initialised in that order and
// mask_ points into it.
FileEnumeration::FileEnumeration(FileSystem& fs, FolderListing& listing, std::u16string_view mask,
                                 EnumerationScope scope, std::uint32_t wanted)
    : fs_(fs), listing_(&listing), ownMask_(std::in_place, mask), mask_(&*ownMask_), scope_(scope) {
  Start(listing, wanted);
}

FileEnumeration::FileEnumeration(FileSystem& fs, FolderListing& listing,
                                 const EnumerationMask& mask, EnumerationScope scope,
                                 std::uint32_t wanted)
    : fs_(fs), listing_(&listing), mask_(&mask), scope_(scope) {
  Start(listing, wanted);
}

void FileEnumeration::Start(FolderListing& listing, std::uint32_t wanted) {
  // A folders-only pass must know which entries are folders.
  wanted_ = scope_ == EnumerationScope::FoldersOnly && wanted != kEveryAttribute
                ? wanted | FILE_ATTRIBUTE_DIRECTORY
                : wanted;
  if (mask_->MatchesAll()) return;
  if (FolderListing* matched = fs_.ReadMatching(listing, mask_->Text())) {
    listing_ = matched;
    systemMatched_ = true;  // the system has matched already
  }
}

bool FileEnumeration::NextIndex(std::size_t& index) {
  const std::size_t count = listing_->Count();
  while (next_ < count) {
    // Advancing before the filters means a skipped entry, or one whose Read fails, is not offered
    // again.
    const std::size_t i = next_++;
    if (scope_ == EnumerationScope::FoldersOnly) {
      const EntryKind kind = listing_->Kind(i);
      // A regular file or a device can never be a folder: no look-up needed.
      if (kind == EntryKind::Regular || kind == EntryKind::Other) continue;
    }
    if (!systemMatched_ && !mask_->Matches(listing_->Name(i))) continue;
    index = i;
    return true;
  }
  return false;
}

// On false, out may still hold a filled entry, since the folder test follows ReadEntry.
bool FileEnumeration::Read(std::size_t index, FindData& out) {
  if (!ReadEntry(fs_, *listing_, index, wanted_, out)) return false;
  return scope_ != EnumerationScope::FoldersOnly ||
         (out.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool FileEnumeration::Next(FindData& out) {
  std::size_t i = 0;
  while (NextIndex(i))
    if (Read(i, out)) return true;
  return false;
}

bool ReadEntry(FileSystem& fs, FolderListing& listing, std::size_t index, std::uint32_t wanted,
               FindData& out) {
  // An entry needs no look-up when the bits the caller tests can be told without one.
  if (wanted != kEveryAttribute && !listing.Described(index) &&
      listing.Kind(index) != EntryKind::Unknown) {
    std::uint32_t attributes = 0;
    if (fs.AttributesWithoutLookup(listing, index, wanted, attributes)) {
      // Clears what an earlier entry left in out, as only two fields are set here.
      out = FindData{};
      out.dwFileAttributes = attributes;
      out.cFileName = listing.Name(index);
      return true;
    }
  }
  if (!listing.Described(index) && !fs.Describe(listing, index)) {
    // Described is asked again because a failed Describe may already have settled the entry; only
    // an unsettled one is marked vanished.
    if (!listing.Described(index)) listing.SetVanished(index);
    return false;
  }
  // An entry settled by an earlier pass skips the look-up above, so its vanished state is tested
  // here.
  if (listing.Vanished(index)) return false;
  listing.Fill(index, out);
  return true;
}

}  // namespace vindrel::platform
