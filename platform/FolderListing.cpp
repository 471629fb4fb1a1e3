// Folder listings: the names of a folder and the metadata of its entries.
#include "platform/FolderListing.h"

#include "platform/Unicode.h"

namespace vindrel::platform {

// Keeps a folder's entries as fixed-size records that point by offset into shared text buffers, so
// growing a buffer never breaks a record. Add and AddUtf16 append an entry's texts first; Push
// then measures what was appended and stores the record, normally Pending until SetDescribed or
// SetVanished gives the outcome, and Fill copies the metadata out. The listing owns its folder
// handle, closed through SetHandle on replacement, reset and destruction, but only borrows its
// parent.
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

// Takes ownership of `handle` and closes the one held before, so the handle already held must not
// be passed again; -1 just lets go.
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
  // Both offsets are taken before anything is appended, because Push derives the lengths from how
  // far the buffers have grown since.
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
  // Compared before the push_back below, which may reallocate rawNames_ and leave the view
  // dangling.
  const bool dots = rawName == "." || rawName == "..";
  // Added after rawLength is taken, so RawName leaves the NUL out while RawNameCStr relies on it.
  rawNames_.push_back('\0');
  e.nameOffset = static_cast<std::uint32_t>(nameOffset);
  std::size_t length = names_.size() - e.nameOffset;
  if (length > MAX_PATH) {
    // Cutting the buffer too lets the next name start right after this one: 280 units at offset 40
    // leave names_ 300 long. The raw name stays whole.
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
  // Without a short name both fields are still 0 from Push, which gives an empty view.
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
  // Replaces the inode given to Add, since `data.id` identifies a link's target.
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
  // A view into names_, which a later Add can invalidate as well as Reset.
  out.cFileName = Name(i);
  out.id = FileId{e.device, e.inode};
}

}  // namespace vindrel::platform
