// The in-memory file system of the tests.
#include "tests/support/FakeFileSystem.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "platform/Unicode.h"
#include "tests/support/MemoryReader.h"

namespace vindrel::test {

using platform::EntryKind;

namespace {

// Splits a path into its parent, with the final "/", and its own name: "/a/b/" and "/a/b" both
// give "/a/" and "b", and "/a" gives "/" and "a".
std::pair<std::string, std::string> SplitParent(const std::string& path) {
  std::string p = path;
  if (p.size() > 1 && p.back() == '/') p.pop_back();
  const auto slash = p.rfind('/');
  return {p.substr(0, slash + 1), p.substr(slash + 1)};
}

}  // namespace

// The root has to exist first in its own right: it has no parent, and it is where the recursion
// between EnsureFolder and Put ends.
FakeFileSystem::FakeFileSystem() {
  EnsureFolder("/");
}

// Expects a path ending in "/", the form of the keys in folders_; entries_ holds the same folder
// without that slash. Missing ancestors are made on the way, since Put calls back here for the
// parent: "/a/b/" makes "/a/" first.
FakeFileSystem::Folder& FakeFileSystem::EnsureFolder(const std::string& path) {
  auto it = folders_.find(path);
  if (it != folders_.end()) return it->second;
  if (path != "/") {
    Entry folder;
    folder.kind = EntryKind::Directory;
    folder.attributes = platform::FILE_ATTRIBUTE_DIRECTORY;
    Put(path, folder);
  }
  Folder& created = folders_[path];
  created.id = platform::FileId{1, nextInode_++};
  // Put has already given the entry a number of its own. It is overwritten so that the folder has
  // one id, whether it is seen as an entry of its parent or read as a listing.
  if (path != "/") entries_[path.substr(0, path.size() - 1)].id = created.id;
  return created;
}

// Adds an entry or replaces the one at the same path, creating missing parents. An id set by the
// caller is kept; otherwise the next inode number is taken, so a replaced entry gets a new
// identity.
FakeFileSystem::Entry& FakeFileSystem::Put(const std::string& path, Entry entry) {
  const auto [parent, name] = SplitParent(path);
  Folder& folder = EnsureFolder(parent);
  entry.name = name;
  if (!entry.id.Known()) entry.id = platform::FileId{1, nextInode_++};
  const std::string key = path.back() == '/' ? path.substr(0, path.size() - 1) : path;
  // This test must come before entries_[key] below, which creates the key. It also keeps a
  // replaced entry from being listed twice.
  if (entries_.find(key) == entries_.end()) folder.children.push_back(name);
  return entries_[key] = entry;
}

FakeFileSystem::Entry& FakeFileSystem::AddFolder(const std::string& path) {
  EnsureFolder(path);
  return entries_[path.substr(0, path.size() - 1)];
}

FakeFileSystem::Entry& FakeFileSystem::AddFile(const std::string& path, std::string content,
                                               std::uint32_t attributes) {
  Entry entry;
  // The size is taken before the content is moved out of the parameter.
  entry.size = static_cast<std::int64_t>(content.size());
  entry.content = std::move(content);
  entry.attributes = attributes;
  return Put(path, entry);
}

// `path` has no final "/", while `target` needs one, because Resolve puts the rest of a path
// straight after it. The link takes the id of the folder it leads to.
FakeFileSystem::Entry& FakeFileSystem::AddLink(const std::string& path, const std::string& target) {
  Entry entry;
  entry.kind = EntryKind::Symlink;
  entry.attributes = platform::FILE_ATTRIBUTE_DIRECTORY | platform::FILE_ATTRIBUTE_REPARSE_POINT;
  Put(path, entry);  // listed before a target made here, in the same folder
  links_[path + "/"] = target;
  Entry& link = entries_.at(path);
  link.id = EnsureFolder(target).id;
  return link;
}

// Each round replaces the shortest leading part that is a link and starts again, as the target may
// lie behind another link. With "/a/l/" leading to "/b/", "/a/l/x" becomes "/b/x". A path ending
// in the link's name without a slash stays as it is and so names the link itself.
std::string FakeFileSystem::Resolve(std::string path) const {
  // A bounded number of rounds, as a loop of links ends the system's resolution too.
  for (int round = 0; round < 40; ++round) {
    bool replaced = false;
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
      const auto link = links_.find(path.substr(0, slash + 1));
      if (link == links_.end()) continue;
      path = link->second + path.substr(slash + 1);
      replaced = true;
      break;
    }
    if (!replaced) break;
  }
  return path;
}

// Without `entryToo`, the id in the parent's entry and the id of the opened folder differ. The
// folder must exist, or at() throws.
void FakeFileSystem::SetFolderId(const std::string& path, platform::FileId id, bool entryToo) {
  folders_.at(path).id = id;
  if (entryToo) entries_.at(path.substr(0, path.size() - 1)).id = id;
}

bool FakeFileSystem::AttributesWithoutLookup(const platform::FolderListing& listing,
                                             std::size_t index, std::uint32_t wanted,
                                             std::uint32_t& attributes) {
  // As on POSIX, the bits that only an entry's metadata tells need its look-up.
  constexpr std::uint32_t kNeedLookup =
      platform::FILE_ATTRIBUTE_READONLY | platform::FILE_ATTRIBUTE_NORMAL |
      platform::FILE_ATTRIBUTE_SPARSE_FILE | platform::FILE_ATTRIBUTE_COMPRESSED |
      platform::FILE_ATTRIBUTE_ENCRYPTED;
  if (!quickAttributes || (wanted & kNeedLookup) != 0) return false;
  std::lock_guard lock(treeMutex_);
  const auto it = entries_.find(Resolve(listing.RawFolder() + std::string(listing.RawName(index))));
  if (it == entries_.end()) return false;
  attributes = it->second.attributes;
  return true;
}

bool FakeFileSystem::ReadFolder(std::u16string_view folder, platform::FolderListing& listing) {
  listing.Reset();
  const std::string path = platform::Utf16ToUtf8(folder);
  foldersRead.push_back(path);
  // The callback runs before the lock is taken, so it can change the tree through RemoveFolder or
  // ReplaceFolder, which lock it themselves, and the listing below shows the change.
  if (OnReadFolder) OnReadFolder(path);
  std::lock_guard lock(treeMutex_);
  return List(path, listing);
}

// The caller holds treeMutex_. Failures are matched against the path as asked, before links are
// followed. The listing likewise keeps the asked path, but carries the id and children of the
// resolved folder.
bool FakeFileSystem::List(const std::string& path, platform::FolderListing& listing) {
  const std::u16string folder = platform::Utf8ToUtf16(path);
  if (std::find(failing_.begin(), failing_.end(), path) != failing_.end()) {
    listing.SetError(kFailError);
    return false;
  }
  const std::string real = Resolve(path);
  const auto it = folders_.find(real);
  if (it == folders_.end()) {
    listing.SetError(kMissingError);
    return false;
  }
  listing.SetFolder(folder, path, it->second.id);
  listing.Add(".", EntryKind::Directory);
  listing.Add("..", EntryKind::Directory);
  for (const auto& name : it->second.children) {
    const Entry& e = entries_.at(real + name);
    listing.Add(name, e.kind);
  }
  return true;
}

// The delay and the callback lie outside the lock, so look-ups on several threads can overlap and
// the callback can change the tree. The callback also runs after a failed look-up, but not when
// DescribeLocked throws.
bool FakeFileSystem::Describe(platform::FolderListing& listing, std::size_t index) {
  ++describeCalls;
  if (describeDelay.count() > 0) std::this_thread::sleep_for(describeDelay);
  const bool found = DescribeLocked(listing, index);
  if (OnDescribed) OnDescribed(listing.RawFolder() + std::string(listing.RawName(index)));
  return found;
}

bool FakeFileSystem::DescribeLocked(platform::FolderListing& listing, std::size_t index) {
  std::lock_guard lock(treeMutex_);
  const std::string path = Resolve(listing.RawFolder() + std::string(listing.RawName(index)));
  // The comparison is with the resolved path, so an entry reached through a linked folder has to
  // be named by its real place.
  if (path == throwOnDescribe) throw std::runtime_error("look-up failed");
  const auto it = entries_.find(path);
  if (it == entries_.end() || it->second.vanishes) {
    listing.SetVanished(index);
    return false;
  }
  if (it->second.lookupError != 0) {
    listing.SetVanished(index, it->second.lookupError);
    return false;
  }
  const Entry& e = it->second;
  platform::FindData data;
  data.dwFileAttributes = e.attributes;
  data.SetSize(e.size);
  data.ftCreationTime = e.created;
  data.ftLastWriteTime = e.modified;
  data.ftLastAccessTime = e.accessed;
  data.id = e.id;
  listing.SetDescribed(index, data);
  return true;
}

// Open takes treeMutex_ itself, so it is called before the lock here. A missing path or an entry
// that is no regular file gives null with error 0; an entry marked cannotOpen gives kFailError.
std::unique_ptr<platform::FileReader> FakeFileSystem::OpenContent(std::u16string_view path,
                                                                  int& error) {
  auto reader = Open(path);
  std::lock_guard lock(treeMutex_);
  const auto it = entries_.find(Resolve(platform::Utf16ToUtf8(path)));
  error = !reader && it != entries_.end() && it->second.cannotOpen ? kFailError : 0;
  return reader;
}

std::unique_ptr<platform::FileReader> FakeFileSystem::Open(std::u16string_view path) {
  const std::string key = platform::Utf16ToUtf8(path);
  {
    std::lock_guard lock(openedMutex_);  // the search's helper thread opens files too
    // The attempt is recorded before the look-up, so failed opens are listed too, under the path
    // as asked.
    filesOpened.push_back(key);
  }
  std::lock_guard lock(treeMutex_);
  const auto it = entries_.find(Resolve(key));
  if (it == entries_.end() || it->second.cannotOpen || it->second.kind != EntryKind::Regular)
    return nullptr;
  auto reader = std::make_unique<MemoryReader>(it->second.content, MemoryReader::kNoLimit,
                                               it->second.failReadAfter);
  reader->SetReportsNoSize(it->second.reportsNoSize);
  return reader;
}

// A handle stands for the folder's path as text, so a later read through it sees the tree as it is
// by then.
int FakeFileSystem::DuplicateFolderHandle(const platform::FolderListing& listing) {
  std::lock_guard lock(treeMutex_);
  const int handle = nextHandle_++;
  aheadHandles_[handle] = platform::Utf16ToUtf8(listing.Folder());
  return handle;
}

void FakeFileSystem::CloseAheadHandle(int handle) {
  std::lock_guard lock(treeMutex_);
  if (aheadHandles_.erase(handle) == 0) throw std::logic_error("handle closed twice");
}

// Fills a listing as ReadFolder does, but records it in foldersReadAhead_ and calls no callback. A
// handle that is closed or unknown makes at() throw.
bool FakeFileSystem::ReadSubfolderAhead(int folderHandle, const char* rawName,
                                        platform::FolderListing& listing, std::vector<char>&) {
  listing.Reset();
  std::lock_guard lock(treeMutex_);
  const std::string path = aheadHandles_.at(folderHandle) + rawName + "/";
  foldersReadAhead_.push_back(path);
  // A folder is opened with its name: through a link, the folder it leads to.
  return List(path, listing);
}

// A listing read ahead is taken over if the name still leads to the folder that was read, judged
// by id. After ReplaceFolder the path exists again under a new id, so the result is false and the
// parent is not set.
bool FakeFileSystem::AdoptSubfolder(platform::FolderListing& parent, std::u16string_view name,
                                    platform::FolderListing& listing) {
  std::lock_guard lock(treeMutex_);
  const std::string path =
      Resolve(platform::Utf16ToUtf8(parent.Folder()) + platform::Utf16ToUtf8(name) + "/");
  const auto it = folders_.find(path);
  if (it == folders_.end() || it->second.id != listing.FolderId()) return false;
  listing.SetParent(parent);
  return true;
}

std::vector<std::string> FakeFileSystem::FoldersReadAhead() {
  std::lock_guard lock(treeMutex_);
  return foldersReadAhead_;
}

std::size_t FakeFileSystem::AheadHandlesOpen() {
  std::lock_guard lock(treeMutex_);
  return aheadHandles_.size();
}

void FakeFileSystem::RemoveFolder(const std::string& path) {
  std::lock_guard lock(treeMutex_);
  Erase(path);
}

// Put makes the folder again through EnsureFolder, with a fresh inode number, and gives it the
// single entry `name`.
void FakeFileSystem::ReplaceFolder(const std::string& path, const std::string& name) {
  std::lock_guard lock(treeMutex_);
  Erase(path);
  Put(path + name, Entry{});
}

// The caller holds the lock, and `path` ends in "/" and is listed in its parent. That slash keeps
// neighbours out of the prefix test: erasing "/a/b/" leaves "/a/bc" alone. The folder's own entry
// has no slash and needs the separate comparison.
void FakeFileSystem::Erase(const std::string& path) {
  const auto [parent, name] = SplitParent(path);
  auto& siblings = folders_.at(parent).children;
  siblings.erase(std::find(siblings.begin(), siblings.end(), name));
  std::erase_if(folders_, [&](const auto& folder) { return folder.first.starts_with(path); });
  std::erase_if(entries_, [&](const auto& entry) {
    return entry.first == path.substr(0, path.size() - 1) || entry.first.starts_with(path);
  });
}

}  // namespace vindrel::test
