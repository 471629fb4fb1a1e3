// The file services the engine walks with: folder listings, their entries, file reading.
// Behind an interface so that tests can inject faults; PosixFileSystem is the real one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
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

// An open file, read forwards in blocks.
class FileReader {
 public:
  virtual ~FileReader() = default;
  // Up to `count` bytes into `buffer`; the count read, 0 at the end and 0 on failure.
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
  // Reads until `count` bytes are in or the file ends: a reader may hand out less than asked
  // for (a network or FUSE file system), which is not the end of the file.
  std::size_t ReadFull(void* buffer, std::size_t count) {
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
      const std::size_t n = Read(bytes + done, count - done);
      if (n == 0) break;
      done += n;
    }
    return done;
  }
  // Moves by `offset` bytes from the current position; false when that fails.
  virtual bool Seek(std::int64_t offset) = 0;
  // The system's error number of a read that failed (and so ended the content early), 0
  // while none has.
  virtual int Error() const { return 0; }
  // Whether the file's size says nothing of its content: size 0 on a pseudo file system
  // (procfs, sysfs and the like), whose files give text when read though they report none.
  virtual bool ReportsNoSize() const { return false; }
};

// Closes a folder handle kept by a listing; each operating system's file services define it.
void CloseFolderHandle(int handle);

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Called at the start of every search: reads what holds for one search (the mount table).
  virtual void BeginSearch() {}

  // Reads the names of `folder` (a full path ending with the delimiter) into `listing`.
  // False, with an empty listing that holds the system's error number, when the folder
  // cannot be opened or read.
  virtual bool ReadFolder(std::u16string_view folder, FolderListing& listing) = 0;

  // Reads the subfolder `name` of the folder that `parent` lists; `folder` is its full path
  // (the parent's folder, the name and the delimiter). An implementation may open it
  // relative to the parent, so that no call sees a path longer than one name, whatever the
  // depth; `listing` then records `parent`, which must outlive it. The default reads `folder`.
  virtual bool ReadSubfolder(FolderListing& parent, std::u16string_view name,
                             std::u16string_view folder, FolderListing& listing) {
    (void)parent, (void)name;
    return ReadFolder(folder, listing);
  }

  // Fills the metadata of entry `index`, once. False when the entry has vanished.
  virtual bool Describe(FolderListing& listing, std::size_t index) = 0;
  // Whether each Describe costs a system call, so that a second thread looking entries up
  // ahead of the walk pays (the engine's TReadAhead). Such a Describe must then be safe to call
  // from that thread for the entries of the folder the walk holds still, beside the walk's own
  // Describe and OpenForReading calls.
  virtual bool SupportsLookupAhead() const { return false; }
  // Whether the entries of `listing` can be looked up on that thread now: the look-ups must
  // not need anything that only the walk may do.
  virtual bool CanLookUpAhead(const FolderListing& listing) const {
    (void)listing;
    return SupportsLookupAhead();
  }

  // Reading folders ahead of the walk (the engine's TReadAhead), on its helper thread while
  // the walk goes on. How many folder handles the helper may hold at once: 0 where folders
  // cannot be read ahead (their listings keep no handle another thread may use).
  virtual std::size_t ReadAheadHandles() const { return 0; }
  // A handle of the helper's own on the folder `listing` holds open (-1 when there is none),
  // to be let go with CloseAheadHandle.
  virtual int DuplicateFolderHandle(const FolderListing& listing) {
    (void)listing;
    return -1;
  }
  virtual void CloseAheadHandle(int handle) { CloseFolderHandle(handle); }
  // Reads the subfolder `rawName` (the system's bytes) of the folder open as `folderHandle`
  // (one of the helper's) into `listing`, using `buffer` as scratch: the listing holds a handle
  // of its own and no parent yet. False, with the error number in the listing, when it cannot
  // be read. Safe beside the walk's own calls: it touches nothing but its arguments.
  virtual bool ReadSubfolderAhead(int folderHandle, const char* rawName,
                                  FolderListing& listing, std::vector<char>& buffer) {
    (void)folderHandle, (void)rawName, (void)buffer;
    listing.Reset();
    return false;
  }
  // On the walk's thread, as it enters the subfolder `name` of `parent` and finds it read
  // ahead in `listing`: whether the name still leads to that very folder (it may have been
  // removed or replaced meanwhile); if so the listing becomes `parent`'s subfolder, as
  // ReadSubfolder would have made it.
  virtual bool AdoptSubfolder(FolderListing& parent, std::u16string_view name,
                              FolderListing& listing) {
    (void)name;
    listing.SetParent(parent);
    return true;
  }

  // The attribute bits of a listed entry, as far as `wanted` asks, when they can be told
  // without looking the entry up (from its name and the kind the listing gives it, say).
  // False when a look-up is needed.
  virtual bool AttributesWithoutLookup(const FolderListing& listing, std::size_t index,
                                       std::uint32_t wanted, std::uint32_t& attributes) {
    (void)listing, (void)index, (void)wanted, (void)attributes;
    return false;
  }

  // Where the operating system matches enumeration masks itself (Windows, where a mask also
  // meets an entry's short 8.3 name), the entries of `folder` that it matches with `mask`,
  // in a listing that the file system keeps until its next call. nullptr where the folder's
  // own listing serves every mask (POSIX).
  virtual FolderListing* ReadMatching(const FolderListing& folder, std::u16string_view mask) {
    (void)folder, (void)mask;
    return nullptr;
  }
  // Whether ReadMatching hands out listings of its own, so that each mask needs its pass.
  virtual bool MatchesMasksItself() const { return false; }
  // Whether EnumerationMask, tried on an entry's name and on its short name (ShortName in a
  // listing read with ListShortNames), picks what ReadMatching picks with `mask`: a walk may
  // then test many masks on the folder's one listing. Always where that listing serves every
  // mask.
  virtual bool MatchesAsTheSystem(std::u16string_view mask) const {
    (void)mask;
    return true;
  }
  // From the next folder read on, whether listings carry each entry's short 8.3 name, where
  // the system keeps them.
  virtual void ListShortNames(bool listed) { (void)listed; }

  // Opens a regular file for reading; nullptr when it cannot be opened or is not a
  // regular file (a FIFO, device or socket would block or never end).
  virtual std::unique_ptr<FileReader> OpenForReading(std::u16string_view path) = 0;
  // The same, telling in `error` why a file could not be opened: the system's error number,
  // or 0 when there is nothing to read (no regular file, or gone meanwhile).
  virtual std::unique_ptr<FileReader> OpenContent(std::u16string_view path, int& error) {
    error = 0;
    return OpenForReading(path);
  }

  // Whether `path` (links followed) is a regular file, and not a folder, FIFO, socket or
  // device; false when that cannot be told. The default knows no other kind of file than
  // regular files, folders and devices (those the DEVICE attribute already tells).
  virtual bool IsRegularFile(std::u16string_view path) {
    (void)path;
    return true;
  }
};

// The operating system's own file services, the default of every search.
std::shared_ptr<FileSystem> MakeSystemFileSystem();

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
