// Folder listings and the mask enumeration over them.
#include "platform/CharServices.h"
#include "platform/FileSystem.h"
#include "platform/Unicode.h"
#include "platform/Wildcard.h"

namespace vindrel::platform {

FolderListing::~FolderListing() {
  SetHandle(-1);
}

void FolderListing::Reset() {
  entries_.clear();
  names_.clear();
  rawNames_.clear();
  shortNames_.clear();
  folder_.clear();
  rawFolder_.clear();
  rawFolderName_.clear();
  folderId_ = {};
  parent_ = nullptr;
  depth_ = 1;
  error_ = 0;
  SetHandle(-1);
}

void FolderListing::SetHandle(int handle) {
  if (handle_ >= 0) CloseFolderHandle(handle_);
  handle_ = handle;
}

void FolderListing::SetFolder(std::u16string_view folder, std::string rawFolder, FileId id) {
  folder_.assign(folder);
  rawFolder_ = std::move(rawFolder);
  rawFolderName_.clear();
  folderId_ = id;
  parent_ = nullptr;
  depth_ = 1;
}

void FolderListing::SetSubfolder(FolderListing& parent, std::string_view rawName, FileId id) {
  folder_.clear();
  rawFolder_.clear();
  rawFolderName_.assign(rawName);
  folderId_ = id;
  parent_ = &parent;
  depth_ = parent.depth_ + 1;
}

void FolderListing::Add(std::string_view rawName, EntryKind kind, std::uint64_t inode) {
  const std::size_t rawOffset = rawNames_.size(), nameOffset = names_.size();
  rawNames_.append(rawName);
  AppendUtf8AsUtf16(rawName, names_);
  Push(nameOffset, rawOffset, kind, inode);
}

void FolderListing::AddUtf16(std::u16string_view name, EntryKind kind,
                             std::u16string_view shortName) {
  const std::size_t rawOffset = rawNames_.size(), nameOffset = names_.size();
  names_.append(name);
  AppendUtf16AsUtf8(name, rawNames_);
  Push(nameOffset, rawOffset, kind, 0);
  // An 8.3 name is 12 units at most; anything longer is no short name.
  if (!shortName.empty() && shortName.size() <= 12) {
    entries_.back().shortOffset = static_cast<std::uint32_t>(shortNames_.size());
    entries_.back().shortLength = static_cast<std::uint8_t>(shortName.size());
    shortNames_.append(shortName);
  }
}

void FolderListing::Push(std::size_t nameOffset, std::size_t rawOffset, EntryKind kind,
                         std::uint64_t inode) {
  Entry e{};
  e.rawOffset = static_cast<std::uint32_t>(rawOffset);
  e.rawLength = static_cast<std::uint16_t>(rawNames_.size() - rawOffset);
  const std::string_view rawName = std::string_view(rawNames_).substr(rawOffset);
  const bool dots = rawName == "." || rawName == "..";
  rawNames_.push_back('\0');
  e.nameOffset = static_cast<std::uint32_t>(nameOffset);
  std::size_t length = names_.size() - e.nameOffset;
  if (length > MAX_PATH) {
    names_.resize(e.nameOffset + MAX_PATH);
    length = MAX_PATH;
  }
  e.nameLength = static_cast<std::uint16_t>(length);
  e.kind = kind;
  e.inode = inode;
  e.state = State::Pending;
  if (dots) {
    // Never tested or reported, so never worth a look-up.
    e.state = State::Described;
    e.attributes = FILE_ATTRIBUTE_DIRECTORY;
  }
  entries_.push_back(e);
}

std::u16string_view FolderListing::Name(std::size_t i) const {
  const Entry& e = entries_[i];
  return std::u16string_view(names_).substr(e.nameOffset, e.nameLength);
}

std::u16string_view FolderListing::ShortName(std::size_t i) const {
  const Entry& e = entries_[i];
  return std::u16string_view(shortNames_).substr(e.shortOffset, e.shortLength);
}

std::string_view FolderListing::RawName(std::size_t i) const {
  const Entry& e = entries_[i];
  return std::string_view(rawNames_).substr(e.rawOffset, e.rawLength);
}

bool FolderListing::IsDotOrDotDot(std::size_t i) const {
  const auto raw = RawName(i);
  return raw == "." || raw == "..";
}

void FolderListing::SetDescribed(std::size_t i, const FindData& data) {
  Entry& e = entries_[i];
  e.attributes = data.dwFileAttributes;
  e.size = data.Size();
  e.created = data.ftCreationTime;
  e.accessed = data.ftLastAccessTime;
  e.written = data.ftLastWriteTime;
  e.device = data.id.device;
  e.inode = data.id.inode;
  e.state = State::Described;
}

void FolderListing::Fill(std::size_t i, FindData& out) const {
  const Entry& e = entries_[i];
  out.dwFileAttributes = e.attributes;
  out.SetSize(e.size);
  out.ftCreationTime = e.created;
  out.ftLastAccessTime = e.accessed;
  out.ftLastWriteTime = e.written;
  out.cFileName = Name(i);
  out.id = FileId{e.device, e.inode};
}

namespace {

bool MatchFolded(std::u16string_view name, std::u16string_view mask) {
  const char16_t* fold = LowerUnitTable();
  return WildcardMatch(name, mask, [fold](char16_t c) { return fold[c]; });
}

}  // namespace

bool MatchEnumerationMask(std::u16string_view name, std::u16string_view mask) {
  if (mask == u"*" || mask == u"*.*") return true;
  if (MatchFolded(name, mask)) return true;
  if (mask.size() >= 2 && mask.ends_with(u".*") && name.find(u'.') == std::u16string_view::npos)
    return MatchFolded(name, mask.substr(0, mask.size() - 2));
  return false;
}

EnumerationMask::EnumerationMask(std::u16string_view mask)
    : mask_(mask), matchesAll_(mask == u"*" || mask == u"*.*") {
  // The common "*.ext" form is a suffix test: fold the suffix once, compare from the end.
  const std::u16string_view rest = mask.empty() ? mask : mask.substr(1);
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
    if (name.size() < suffix_.size()) return false;
    const char16_t* fold = LowerUnitTable();
    const char16_t* tail = name.data() + (name.size() - suffix_.size());
    for (std::size_t i = suffix_.size(); i-- > 0;)
      if (fold[tail[i]] != suffix_[i]) return false;
    return true;
  }
  return MatchEnumerationMask(name, mask_);
}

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
      out = FindData{};
      out.dwFileAttributes = attributes;
      out.cFileName = listing.Name(index);
      return true;
    }
  }
  if (!listing.Described(index) && !fs.Describe(listing, index)) {
    if (!listing.Described(index)) listing.SetVanished(index);
    return false;
  }
  if (listing.Vanished(index)) return false;
  listing.Fill(index, out);
  return true;
}

}  // namespace vindrel::platform
