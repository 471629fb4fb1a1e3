// The names of one folder and the metadata of its entries, as the file services read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FindData.h"

namespace vindrel::platform {

// What the listing knows of an entry before anyone asks for its metadata.
enum class EntryKind : std::uint8_t { Unknown, Regular, Directory, Symlink, Other };

// The names of one folder, read once, with the metadata of each entry filled on demand.
// Buffers are kept between reads, so a listing reused level by level allocates rarely.
// A subfolder's listing knows the listing of its parent, so that the file services can
// reach the folder again from an ancestor at any depth.
class FolderListing {
 public:
  FolderListing() = default;
  ~FolderListing();
  FolderListing(const FolderListing&) = delete;
  FolderListing& operator=(const FolderListing&) = delete;

  // Forgets the entries (keeping the buffers) and closes the folder handle.
  void Reset();

  // A folder read by its full path: that path, as UTF-16 and as the system's bytes.
  void SetFolder(std::u16string_view folder, std::string rawFolder, FileId id);
  // A subfolder read relative to the folder that `parent` lists, which must outlive this
  // listing. Only its own name is kept, so that a walk holds each path once whatever its
  // depth: Folder() and RawFolder() stay empty.
  void SetSubfolder(FolderListing& parent, std::string_view rawName, FileId id);
  // The listing this one was read relative to (nullptr for a folder read by its full path),
  // how deep below the nearest folder read by its full path it lies (1 for that folder), and
  // the raw name it has in its parent (empty without one).
  FolderListing* Parent() const { return parent_; }
  // Makes a listing read ahead, by its own handle and name alone, the subfolder of `parent`
  // (as SetSubfolder would have), keeping its entries, name and identity.
  void SetParent(FolderListing& parent) {
    parent_ = &parent;
    depth_ = parent.depth_ + 1;
  }
  std::size_t Depth() const { return depth_; }
  const std::string& RawFolderName() const { return rawFolderName_; }
  // Appends one entry; its UTF-16 name is made from the raw bytes, losslessly.
  void Add(std::string_view rawName, EntryKind kind, std::uint64_t inode = 0);
  // Appends one entry whose name the system gives in UTF-16 (Windows); the name is kept as
  // given, and its raw form is its UTF-8. `shortName` is its 8.3 short name, where the listing
  // was asked for them and the entry has one.
  void AddUtf16(std::u16string_view name, EntryKind kind, std::u16string_view shortName = {});

  std::size_t Count() const { return entries_.size(); }
  std::u16string_view Name(std::size_t i) const;
  std::string_view RawName(std::size_t i) const;
  // The 8.3 short name given with AddUtf16; empty when there is none.
  std::u16string_view ShortName(std::size_t i) const;
  // The raw name with a terminating NUL, for system calls.
  const char* RawNameCStr(std::size_t i) const { return rawNames_.data() + entries_[i].rawOffset; }
  EntryKind Kind(std::size_t i) const { return entries_[i].kind; }
  bool IsDotOrDotDot(std::size_t i) const;

  // Metadata, valid once Described(i). Entries may be looked up on two threads at once (the
  // walk's helper), each entry by one thread only, which the engine's entry states decide.
  bool Described(std::size_t i) const { return entries_[i].state != State::Pending; }
  bool Vanished(std::size_t i) const { return entries_[i].state == State::Vanished; }
  void SetDescribed(std::size_t i, const FindData& data);
  // An entry whose look-up failed: gone (error 0, or the system's "no such file"), or there
  // but unreadable, with the system's error number (see SystemErrorText).
  void SetVanished(std::size_t i, int error = 0) {
    entries_[i].state = State::Vanished;
    entries_[i].error = error;
  }
  // Why the entry's look-up failed, 0 unless it has Vanished with an error number.
  int LookupError(std::size_t i) const {
    return entries_[i].state == State::Vanished ? entries_[i].error : 0;
  }
  void Fill(std::size_t i, FindData& out) const;

  // The full path of a folder read by it; empty for a subfolder read relative to its parent.
  const std::u16string& Folder() const { return folder_; }
  const std::string& RawFolder() const { return rawFolder_; }
  FileId FolderId() const { return folderId_; }

  // Why the folder could not be read: the system's error number (see SystemErrorText), 0
  // when it was read.
  int Error() const { return error_; }
  void SetError(int error) { error_ = error; }

  // An open handle on the folder for relative look-ups; -1 when there is none.
  int Handle() const { return handle_; }
  void SetHandle(int handle);

 private:
  enum class State : std::uint8_t { Pending, Described, Vanished };
  // Finishes the entry whose texts were just appended to names_ and rawNames_.
  void Push(std::size_t nameOffset, std::size_t rawOffset, EntryKind kind, std::uint64_t inode);
  struct Entry {
    std::uint32_t nameOffset;
    std::uint32_t rawOffset;
    std::uint16_t nameLength;
    std::uint16_t rawLength;
    std::uint8_t shortLength;  // in shortNames_ from shortOffset; 0 without one
    std::uint32_t shortOffset;
    EntryKind kind;
    State state;
    std::uint32_t attributes;
    int error;  // of a failed look-up
    std::uint64_t inode;
    std::uint64_t device;
    std::int64_t size;
    FileTime created, accessed, written;
  };
  std::vector<Entry> entries_;
  std::u16string names_;
  std::string rawNames_;
  std::u16string shortNames_;
  std::u16string folder_;
  std::string rawFolder_;
  FileId folderId_;
  std::string rawFolderName_;
  FolderListing* parent_ = nullptr;
  std::size_t depth_ = 1;
  int handle_ = -1;
  int error_ = 0;
};

// Closes a folder handle kept by a listing; each operating system's file services define it.
void CloseFolderHandle(int handle);

}  // namespace vindrel::platform
