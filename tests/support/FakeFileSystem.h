// An in-memory file system for tests: a fixed enumeration order, chosen attributes and
// times, and faults on demand (folders that cannot be read, entries that vanish, files that
// cannot be opened or that stop short).
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace vindrel::test {

class FakeFileSystem : public platform::FileSystem, public platform::ReadAheadHooks {
 public:
  struct Entry {
    std::string name;
    platform::EntryKind kind = platform::EntryKind::Regular;
    std::uint32_t attributes = platform::FILE_ATTRIBUTE_NORMAL;
    std::int64_t size = 0;
    platform::FileTime created = 0, modified = 0, accessed = 0;
    platform::FileId id;
    std::string content;
    bool vanishes = false;  // listed, but gone when its metadata is asked for
    int lookupError = 0;    // listed, but its look-up fails with this error number
    bool cannotOpen = false;
    std::size_t failReadAfter = std::string::npos;  // reads fail (return 0) past this offset
    bool reportsNoSize = false;  // a pseudo file: its size (0) says nothing of its content
  };

  FakeFileSystem();

  // Full paths in UTF-8; folders end with "/". Parents are made as needed, and entries are
  // listed in the order they were added.
  Entry& AddFolder(const std::string& path);
  Entry& AddFile(const std::string& path, std::string content = {},
                 std::uint32_t attributes = platform::FILE_ATTRIBUTE_NORMAL);
  // A link to the folder `target` (full paths; the target ends with "/"): listed as a link,
  // looked up as the folder it leads to, and read as that folder.
  Entry& AddLink(const std::string& path, const std::string& target);
  // Gives a folder the identity of another, as a bind mount does: its listing reports it,
  // and so does its entry in its parent when `entryToo`.
  void SetFolderId(const std::string& path, platform::FileId id, bool entryToo);
  platform::FileId FolderId(const std::string& path) const { return folders_.at(path).id; }
  // Entries then need no look-up for the bits that POSIX tells from a name, a kind or the
  // mount table (all but read-only, normal, sparse, compressed and encrypted).
  bool quickAttributes = false;

  // The error numbers a folder that cannot be read and a missing one report (POSIX's EACCES
  // and ENOENT, whatever the system the tests run on).
  static constexpr int kFailError = 13, kMissingError = 2;
  // A folder that is listed by its parent but cannot be read.
  void FailFolder(const std::string& path) { failing_.push_back(path); }

  // Called before every folder is read, with its path (for faults that happen mid-walk).
  std::function<void(const std::string& folder)> OnReadFolder;
  // Called once an entry (its full path) is looked up, outside the tree's lock: a test can hold
  // the thread there without ordering it with what other threads do meanwhile.
  std::function<void(const std::string& path)> OnDescribed;

  // What the walk asked for.
  std::vector<std::string> foldersRead;
  std::vector<std::string> filesOpened;
  std::atomic<int> describeCalls{0};
  // Look-ups may then run on the search's helper thread; each takes `describeDelay`.
  bool lookupAhead = false;
  std::chrono::microseconds describeDelay{0};
  // Looking this entry (a full path) up throws.
  std::string throwOnDescribe;
  // Folders may then be read ahead on the search's helper thread, with this many handles.
  std::size_t readAheadHandles = 0;
  // The folders the helper read ahead, and its handles not closed yet.
  std::vector<std::string> FoldersReadAhead();
  std::size_t AheadHandlesOpen();
  // Removes a folder and all below it (as another process might mid-walk); safe while the
  // helper reads.
  void RemoveFolder(const std::string& path);
  // Puts a new folder holding the file `name` in the place of the folder `path`.
  void ReplaceFolder(const std::string& path, const std::string& name);

  void BeginSearch() override {}
  bool ReadFolder(std::u16string_view folder, platform::FolderListing& listing) override;
  bool Describe(platform::FolderListing& listing, std::size_t index) override;
  platform::ReadAheadHooks* ReadAhead() override { return this; }
  bool SupportsLookupAhead() const override { return lookupAhead; }
  std::size_t ReadAheadHandles() const override { return readAheadHandles; }
  int DuplicateFolderHandle(const platform::FolderListing& listing) override;
  void CloseAheadHandle(int handle) override;
  bool ReadSubfolderAhead(int folderHandle, const char* rawName, platform::FolderListing& listing,
                          std::vector<char>& buffer) override;
  bool AdoptSubfolder(platform::FolderListing& parent, std::u16string_view name,
                      platform::FolderListing& listing) override;
  // A file that cannot be opened reports kFailError.
  std::unique_ptr<platform::FileReader> OpenContent(std::u16string_view path, int& error) override;
  bool AttributesWithoutLookup(const platform::FolderListing& listing, std::size_t index,
                               std::uint32_t wanted, std::uint32_t& attributes) override;

 private:
  struct Folder {
    std::vector<std::string> children;  // names, in listing order
    platform::FileId id;
  };
  Entry& Put(const std::string& path, Entry entry);
  Folder& EnsureFolder(const std::string& path);
  // The path with every link along it replaced by the folder it leads to.
  std::string Resolve(std::string path) const;
  void Erase(const std::string& path);
  bool DescribeLocked(platform::FolderListing& listing, std::size_t index);
  // The reader of a regular file, nullptr for anything else; recorded in filesOpened.
  std::unique_ptr<platform::FileReader> Open(std::u16string_view path);
  // ReadFolder's work, with the tree locked.
  bool List(const std::string& path, platform::FolderListing& listing);

  std::map<std::string, Folder> folders_;
  std::map<std::string, Entry> entries_;  // by full path (folders without the final "/")
  std::vector<std::string> failing_;
  std::map<std::string, std::string> links_;  // "link/" -> "target/"
  std::uint64_t nextInode_ = 100;
  std::mutex openedMutex_;
  // Guards the tree against RemoveFolder while the helper reads, and what the helper records.
  std::mutex treeMutex_;
  std::map<int, std::string> aheadHandles_;  // the helper's handles: the folders they open
  int nextHandle_ = 1;
  std::vector<std::string> foldersReadAhead_;
};

}  // namespace vindrel::test
