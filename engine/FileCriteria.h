// Where to look and which names to enumerate: file criteria, target paths, name filters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Persistent.h"
#include "engine/StringList.h"
#include "platform/FindData.h"
#include "platform/Paths.h"

namespace vindrel {

// One folder to walk: the normalised folder, its masks, recursion and level bounds.
class TTargetPath {
 public:
  const std::u16string& Folder() const { return fFolder; }
  void SetFolder(std::u16string_view Value) { fFolder.assign(Value); }
  TStringList& FileMasks() { return fFileMasks; }
  const TStringList& FileMasks() const { return fFileMasks; }
  bool Recursive() const { return fRecursive; }
  void SetRecursive(bool Value) { fRecursive = Value; }
  std::uint16_t MinLevel() const { return fMinLevel; }
  void SetMinLevel(std::uint16_t Value) { fMinLevel = Value; }
  // The deepest level walked; 0 means no limit. The target folder itself is level 1.
  std::uint16_t MaxLevel() const { return fMaxLevel; }
  void SetMaxLevel(std::uint16_t Value) { fMaxLevel = Value; }

 private:
  std::u16string fFolder;
  TStringList fFileMasks;
  bool fRecursive = false;
  std::uint16_t fMinLevel = 0;
  std::uint16_t fMaxLevel = 0;
};

// The ordered target list; owns its targets. Targets keep the order of their first addition.
class TTargetPaths {
 public:
  int Count() const { return static_cast<int>(fItems.size()); }
  // The target at `Index`; throws EListError outside the list.
  TTargetPath& Items(int Index) const;
  // The first target whose folder is the same folder as `Folder`, or nullptr.
  TTargetPath* Find(std::u16string_view Folder) const;
  // A path line: optional prefix, folder, then a mask after the last delimiter.
  TTargetPath& AddPath(std::u16string_view PathInfo, bool Recursive, int MinLevel, int MaxLevel);
  // A folder text (optional prefix, folder) with the masks to enumerate in it ("*.*" when none).
  TTargetPath& AddFolderAndMasks(std::u16string_view FolderInfo, const TStringList* FileMasks,
                                 bool Recursive, int MinLevel, int MaxLevel);
  void Clear() {
    fItems.clear();
    fByText.clear();
    fByFolder.clear();
    fById.clear();
    fHeldMasks.clear();
  }

  // Reads the optional prefix of a folder text (">" with an optional level range
  // "N", "A-B", "A-", "-B" before it, or "<") and normalises the folder: trimmed, full path,
  // ending with the delimiter. Recursive and the levels come in as starting values.
  static void ParsePathInfo(std::u16string_view Info, bool& Recursive, int& MinLevel, int& MaxLevel,
                            std::u16string& Folder);

 private:
  TTargetPath& AddParsed(std::u16string_view FolderInfo, bool Recursive, int MinLevel,
                         int MaxLevel);
  // The mask keys (MaskKey) a target holds, kept across additions so that thousands of path
  // lines into one folder cost one pass; made again if the target's masks were changed.
  std::unordered_set<std::u16string>& HeldMasks(const TTargetPath& Target);

  std::vector<std::unique_ptr<TTargetPath>> fItems;
  // Each target by every folder text it was given, so that many locations are told apart in
  // one pass.
  std::unordered_map<std::u16string, TTargetPath*> fByText;
  // Each target without an identity by its folder's key (platform::FolderNameKey).
  std::unordered_map<std::u16string, TTargetPath*> fByFolder;
  // Each target by its folder's identity, where the file system gives one (Windows).
  std::unordered_map<platform::FileId, TTargetPath*, platform::FileIdHash> fById;
  std::unordered_map<const TTargetPath*, std::unordered_set<std::u16string>> fHeldMasks;
};

// How SplitUniqueList tells repeated pieces apart: IgnoreCase as masks match (MaskKey),
// FolderName as the file system names folders (platform::SameFolderName).
enum class TListCase { IgnoreCase, Exact, FolderName };

// Cuts `Text` at every `Separator`, trims the pieces and keeps the distinct non-empty ones in
// the order of their first occurrence.
TStringList SplitUniqueList(std::u16string_view Text, char16_t Separator,
                            TListCase Case = TListCase::IgnoreCase);

// A relative folder whose base cannot be had: the current folder was removed or cannot be
// read, or "~" names a home folder there is none of. Searching another folder in its place
// (the root) would search the whole machine, so the search does not start.
class EPathError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EPathError"; }
};

// Why a path cannot be made absolute, in the words both front ends show.
std::string MissingBaseText(const platform::MissingBase& Missing);

// The full path of `Path`, in network (UNC) form where it lies on a mapped drive. Throws
// EPathError where it cannot be made absolute.
std::u16string ExpandToUncPath(std::u16string_view Path);

// The first folder of a location (pieces joined with ';', each perhaps with a level prefix)
// that cannot be made absolute, as a sentence naming it and why; empty when there is none.
std::string LocationProblem(std::u16string_view Location);
// The full path of a folder, in network form where it lies on a mapped drive, ending with the
// delimiter. The folder is expanded with its delimiter, so that the system never takes a
// folder named like a device ("aux", "con") for the device; a bare drive ("C:") stays as it
// is, since it names the drive's current folder. Empty in, empty out.
std::u16string ExpandFolderToUncPath(std::u16string_view Folder);
// The network form of a path on a mapped drive, as the platform gives it (which paths have
// one is the platform's to tell); any other path comes back as it is.
std::u16string DriveToUncPath(std::u16string_view Path);

// Trims every leading and trailing character from U+0000 to U+0020.
std::u16string_view TrimText(std::u16string_view Text);

class TFileCriteria : public TCustomCriteria {
 public:
  TFileCriteria();
  ~TFileCriteria() override;
  const char* ClassName() const noexcept override { return "TFileCriteria"; }

  void Assign(const TPersistent* Source) override;
  using TPersistent::Assign;
  void Clear() override;

  const std::u16string& FileName() const { return fFileName; }
  void SetFileName(std::u16string_view Value);
  const std::u16string& Location() const { return fLocation; }
  void SetLocation(std::u16string_view Value);
  // Changing the list through this reference drops the cached targets.
  TStringList& Paths() { return fPaths; }
  const TStringList& Paths() const { return fPaths; }
  void SetPaths(const TStringList& Value);
  bool Subfolders() const { return fSubfolders; }
  void SetSubfolders(bool Value);
  std::uint16_t MinLevel() const { return fMinLevel; }
  void SetMinLevel(std::uint16_t Value);
  std::uint16_t MaxLevel() const { return fMaxLevel; }
  void SetMaxLevel(std::uint16_t Value);
  TStringList& Filters() { return fFilters; }
  const TStringList& Filters() const { return fFilters; }
  void SetFilters(const TStringList& Value);

  // The target list, built on first use and cached until an input that shapes it changes.
  // Owned by the criteria.
  TTargetPaths& BuildTargetPaths();
  void DropTargetPaths();
  bool HasTargetPaths() const { return fTargetPaths != nullptr; }

  // The name filters: true when the entry `FileName` found in `Folder` may be reported.
  bool Matches(std::u16string_view Folder, std::u16string_view FileName) const;

 private:
  std::u16string fFileName;
  std::u16string fLocation;
  TStringList fPaths;
  bool fSubfolders = true;
  std::uint16_t fMinLevel = 0;
  std::uint16_t fMaxLevel = 0;
  TStringList fFilters;
  std::unique_ptr<TTargetPaths> fTargetPaths;
  mutable std::u16string fFilterText;  // reused for every entry tested against the filters
};

}  // namespace vindrel
