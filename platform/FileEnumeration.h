// Passes over a folder's listing with an enumeration mask, like a find-first/find-next pair.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"
#include "platform/FindData.h"
#include "platform/FolderListing.h"

namespace vindrel::platform {

// Which entries an enumeration hands out.
enum class EnumerationScope { AllEntries, FoldersOnly };

// Every attribute bit: an enumeration that wants them all looks every entry up.
inline constexpr std::uint32_t kEveryAttribute = 0xFFFFFFFF;

// An enumeration mask, ready to test names by the rule FileEnumeration applies (see there).
class EnumerationMask {
 public:
  explicit EnumerationMask(std::u16string_view mask);
  bool Matches(std::u16string_view name) const;
  const std::u16string& Text() const { return mask_; }
  bool MatchesAll() const { return matchesAll_; }

 private:
  std::u16string mask_;
  bool matchesAll_ = false;
  std::u16string suffix_;  // folded, for masks of the form "*literal"
};

// One pass over a listing with a mask, like a find-first/find-next pair; closing is the
// end of the object's life. Masks match without regard to case; "*.*" matches every name and
// a trailing ".*" also matches a name without an extension. Every entry handed out has
// its metadata, unless `wanted` (the attribute bits the caller will test) leaves some bits
// out and the file system can tell the wanted ones without a look-up: such an entry carries
// only its name and attribute bits, no size or times, and an unknown identity. A caller
// that reads size, times or identity wants kEveryAttribute.
class FileEnumeration {
 public:
  FileEnumeration(FileSystem& fs, FolderListing& listing, std::u16string_view mask,
                  EnumerationScope scope = EnumerationScope::AllEntries,
                  std::uint32_t wanted = kEveryAttribute);
  // The same with a mask made once for many folders, which must outlive the enumeration.
  FileEnumeration(FileSystem& fs, FolderListing& listing, const EnumerationMask& mask,
                  EnumerationScope scope = EnumerationScope::AllEntries,
                  std::uint32_t wanted = kEveryAttribute);
  // The next entry; false at the end.
  bool Next(FindData& out);
  // The same in two steps: the index of the next entry the mask names (and, folders only,
  // that may be a folder), then the entry itself, false when it has vanished or, folders
  // only, is no folder. A caller that shares the listing with another thread reads an
  // entry only once it holds it.
  bool NextIndex(std::size_t& index);
  bool Read(std::size_t index, FindData& out);
  bool IsDotOrDotDot(std::size_t index) const { return listing_->IsDotOrDotDot(index); }
  std::u16string_view Name(std::size_t index) const { return listing_->Name(index); }
  // Why Read failed for `index`: the look-up's error number, 0 when the entry is gone.
  int LookupError(std::size_t index) const { return listing_->LookupError(index); }
  // Whether the indexes are those of the caller's own listing: they are not where the file
  // system matched the mask itself (ReadMatching).
  bool FromOwnListing(const FolderListing& listing) const { return listing_ == &listing; }

 private:
  void Start(FolderListing& listing, std::uint32_t wanted);

  FileSystem& fs_;
  FolderListing* listing_;  // the folder's listing, or the system's matches of the mask
  std::optional<EnumerationMask> ownMask_;
  const EnumerationMask* mask_;
  EnumerationScope scope_;
  std::uint32_t wanted_ = kEveryAttribute;
  bool systemMatched_ = false;
  std::size_t next_ = 0;
};

// Entry `index` of `listing` as an enumeration that wants `wanted` hands it out: looked up
// once, or told without a look-up. False when it has vanished.
bool ReadEntry(FileSystem& fs, FolderListing& listing, std::size_t index, std::uint32_t wanted,
               FindData& out);

// Whether an enumeration mask accepts a name (the rule FileEnumeration applies).
bool MatchEnumerationMask(std::u16string_view name, std::u16string_view mask);

}  // namespace vindrel::platform
