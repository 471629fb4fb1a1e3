// Windows file services: enumeration with FindFirstFileExW, one pass per mask as the system
// matches masks (short names included); folder identity from the volume and file index.
#include "platform/win32/Win32FileSystem.h"

#include <algorithm>

#include "platform/Paths.h"
#include "platform/win32/Wide.h"

namespace vindrel::platform {

namespace {

using win32::FromFiletime;
using win32::Handle;
using win32::Wide;

// The find record and the attribute data of GetFileAttributesExW share these fields.
template <class Info>
FindData FromInfo(const Info& d) {
  FindData data;
  data.dwFileAttributes = d.dwFileAttributes;
  data.ftCreationTime = FromFiletime(d.ftCreationTime);
  data.ftLastAccessTime = FromFiletime(d.ftLastAccessTime);
  data.ftLastWriteTime = FromFiletime(d.ftLastWriteTime);
  data.nFileSizeHigh = d.nFileSizeHigh;
  data.nFileSizeLow = d.nFileSizeLow;
  return data;
}

EntryKind KindOf(DWORD attributes) {
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EntryKind::Directory;
  if (attributes & FILE_ATTRIBUTE_DEVICE) return EntryKind::Other;
  return EntryKind::Regular;
}

// Lists `pattern` (a long folder path and a mask) into `listing`, every entry described from
// the find record, with its short name when `shortNames`. False when the folder cannot be
// enumerated; a mask that matches nothing is an empty listing.
bool Enumerate(const std::u16string& pattern, FolderListing& listing, bool shortNames = false) {
  WIN32_FIND_DATAW found;
  found.cAlternateFileName[0] = L'\0';
  // Basic information leaves out the short name, which only a walk matching masks itself
  // reads; the system still matches a mask against it.
  HANDLE find =
      ::FindFirstFileExW(Wide(pattern), shortNames ? FindExInfoStandard : FindExInfoBasic, &found,
                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES;
  }
  do {
    listing.AddUtf16(win32::Units(found.cFileName), KindOf(found.dwFileAttributes),
                     shortNames ? win32::Units(found.cAlternateFileName) : std::u16string_view());
    listing.SetDescribed(listing.Count() - 1, FromInfo(found));
  } while (::FindNextFileW(find, &found));
  ::FindClose(find);
  return true;
}

FileId IdentityOf(const std::u16string& longFolder) {
  // No access rights are needed to read an object's identity; backup semantics open a folder.
  Handle folder(::CreateFileW(Wide(longFolder), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  if (!folder.Valid() || !::GetFileInformationByHandle(folder.Get(), &info)) return {};
  return FileId{info.dwVolumeSerialNumber,
                (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

class Win32FileReader final : public FileReader {
 public:
  explicit Win32FileReader(HANDLE file) : file_(file) {}
  ~Win32FileReader() override { ::CloseHandle(file_); }
  Win32FileReader(const Win32FileReader&) = delete;
  Win32FileReader& operator=(const Win32FileReader&) = delete;

  // Fills the buffer unless the file ends first: a short read from a network share is not
  // the end of the file.
  std::size_t Read(void* buffer, std::size_t count) override {
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
      const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(count - done, 1u << 30));
      DWORD got = 0;
      if (!::ReadFile(file_, bytes + done, ask, &got, nullptr)) {
        error_ = static_cast<int>(::GetLastError());
        break;
      }
      if (got == 0) break;
      done += got;
    }
    return done;
  }
  int Error() const override { return error_; }
  bool Seek(std::int64_t offset) override {
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    return ::SetFilePointerEx(file_, distance, nullptr, FILE_CURRENT) != 0;
  }

 private:
  HANDLE file_;
  int error_ = 0;
};

}  // namespace

std::u16string LongPath(std::u16string_view path) {
  if (path.starts_with(u"\\\\?\\") || path.starts_with(u"\\\\.\\")) return std::u16string(path);
  if (path.starts_with(u"\\\\")) return u"\\\\?\\UNC\\" + std::u16string(path.substr(2));
  if (path.size() >= 3 && path[1] == u':' && path[2] == u'\\')
    return u"\\\\?\\" + std::u16string(path);
  const std::u16string full = ExpandFileName(path);
  if (full == path) return full;  // the system could not make it full: leave it to fail
  return LongPath(full);
}

FileId FolderIdentity(std::u16string_view folder) {
  // The long form takes ".." literally: resolve the path first.
  return folder.empty() ? FileId{} : IdentityOf(LongPath(ExpandFileName(folder)));
}

bool Win32FileSystem::ReadFolder(std::u16string_view folder, FolderListing& listing) {
  listing.Reset();
  std::u16string longFolder = LongPath(folder);
  if (longFolder.empty() || longFolder.back() != u'\\') longFolder.push_back(u'\\');
  pattern_ = longFolder;
  pattern_.push_back(u'*');
  listing.SetFolder(folder, {}, IdentityOf(longFolder));
  if (Enumerate(pattern_, listing, shortNames_)) return true;
  const DWORD error = ::GetLastError();
  listing.Reset();
  listing.SetError(static_cast<int>(error));
  return false;
}

FolderListing* Win32FileSystem::ReadMatching(const FolderListing& folder,
                                             std::u16string_view mask) {
  matches_.Reset();
  matches_.SetFolder(folder.Folder(), {}, folder.FolderId());
  // The system would list the folder the mask's path names, under this folder's path.
  if (MaskHoldsPath(mask)) return &matches_;
  pattern_ = LongPath(folder.Folder());
  if (pattern_.empty() || pattern_.back() != u'\\') pattern_.push_back(u'\\');
  pattern_.append(mask);
  if (!Enumerate(pattern_, matches_)) matches_.Reset();
  return &matches_;
}

bool Win32FileSystem::MatchesAsTheSystem(std::u16string_view mask) const {
  if (mask == u"*" || mask == u"*.*") return true;
  // The system's own rules part from the plain ones with '?' (it also matches no character
  // before a dot or at the end), with a '*' between texts (one before a dot stops at the last
  // dot), and with a trailing dot or space (dropped); its case table parts from the folding
  // of a mask's characters beyond ASCII. A literal of ASCII, alone, after a '*' ("*.txt"),
  // before one ("b*") or between two ("*log*", not "*.log*") is matched alike.
  if (mask.empty() || MaskHoldsPath(mask)) return false;
  std::u16string_view literal = mask;
  const bool leading = literal.front() == u'*';
  if (leading) literal.remove_prefix(1);
  if (!literal.empty() && literal.back() == u'*') {
    literal.remove_suffix(1);
    if (leading && !literal.empty() && literal.front() == u'.') return false;
  }
  if (literal.empty() || literal.back() == u'.' || literal.back() == u' ') return false;
  return std::ranges::all_of(literal, [](char16_t c) {
    return c >= 0x20 && c < 0x7F && c != u'*' && c != u'?' && c != u'<' && c != u'>' && c != u'"';
  });
}

bool Win32FileSystem::Describe(FolderListing& listing, std::size_t index) {
  // Every listed entry comes described from its find record; this serves an entry that was
  // added without one.
  pattern_ = LongPath(listing.Folder());
  pattern_.append(listing.Name(index));
  WIN32_FILE_ATTRIBUTE_DATA info;
  if (!::GetFileAttributesExW(Wide(pattern_), GetFileExInfoStandard, &info)) {
    // A name that is gone was deleted meanwhile; any other failure leaves it unreadable.
    const DWORD error = ::GetLastError();
    listing.SetVanished(index, error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                                   ? 0
                                   : static_cast<int>(error));
    return false;
  }
  listing.SetDescribed(index, FromInfo(info));
  return true;
}

std::unique_ptr<FileReader> Win32FileSystem::OpenContent(std::u16string_view path, int& error) {
  error = 0;
  const std::u16string longPath = LongPath(path);
  // Every sharing mode: looking at a file must never stop a rename or a delete of it.
  HANDLE file = ::CreateFileW(Wide(longPath), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // A file deleted meanwhile has nothing to tell.
    const DWORD failure = ::GetLastError();
    if (failure != ERROR_FILE_NOT_FOUND && failure != ERROR_PATH_NOT_FOUND)
      error = static_cast<int>(failure);
    return nullptr;
  }
  // Only files on a disk: a pipe or a character device would block or never end.
  if (::GetFileType(file) != FILE_TYPE_DISK) {
    ::CloseHandle(file);
    return nullptr;
  }
  return std::make_unique<Win32FileReader>(file);
}

void CloseFolderHandle(int) {
  // Windows listings hold no folder handle: folders are opened by their long path, so no
  // handle is ever handed here.
}

std::shared_ptr<FileSystem> MakeSystemFileSystem() {
  return std::make_shared<Win32FileSystem>();
}

}  // namespace vindrel::platform
