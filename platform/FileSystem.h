// The file services the engine walks with: folder listings, their entries, file reading.
// Behind an interface so that tests can inject faults; PosixFileSystem is the real one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/FileReader.h"
#include "platform/FolderListing.h"

namespace vindrel::platform {

// What a file system offers the walk's helper thread (the engine's TReadAhead), which looks
// entries up and reads folders ahead of the walk.
class ReadAheadHooks {
 public:
  // Whether each Describe costs a system call, so that looking entries up ahead of the walk
  // pays; the helper is started only then. Such a Describe must be safe to call from the
  // helper's thread for the entries of the folder the walk holds still, beside the walk's own
  // Describe and OpenContent calls.
  virtual bool SupportsLookupAhead() const { return true; }
  // Whether the entries of `listing` can be looked up on that thread now: the look-ups must
  // not need anything that only the walk may do.
  virtual bool CanLookUpAhead(const FolderListing& listing) const {
    (void)listing;
    return SupportsLookupAhead();
  }

  // Reading folders ahead of the walk, on the helper thread while the walk goes on. How many
  // folder handles the helper may hold at once: 0 where folders cannot be read ahead (their
  // listings keep no handle another thread may use).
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
  virtual bool ReadSubfolderAhead(int folderHandle, const char* rawName, FolderListing& listing,
                                  std::vector<char>& buffer) {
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

 protected:
  // Owned by the file system that hands them out, never deleted through this interface.
  ~ReadAheadHooks() = default;
};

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

  // The hooks of the walk's helper thread, which live as long as the file system; nullptr
  // where nothing can be done ahead of the walk.
  virtual ReadAheadHooks* ReadAhead() { return nullptr; }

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

  // Opens a regular file for reading; nullptr when it cannot be opened or is not a regular
  // file (a FIFO, device or socket would block or never end), with the reason in `error`: the
  // system's error number, or 0 when there is nothing to read (no regular file, or gone
  // meanwhile).
  virtual std::unique_ptr<FileReader> OpenContent(std::u16string_view path, int& error) = 0;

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

}  // namespace vindrel::platform
