// File-name masks, locations and path lines turned into target folders.
#include "engine/FileCriteria.h"

#include <limits>
#include <unordered_set>

#include "engine/CharTables.h"
#include "platform/CharServices.h"
#include "platform/CommandLine.h"
#include "platform/Paths.h"
#include "platform/SystemError.h"
#include "platform/Unicode.h"

namespace vindrel {

namespace {

// A signed 32-bit decimal number with an optional sign; anything else gives `Default`.
int StrToIntDef(std::u16string_view text, int Default) {
  if (text.empty()) return Default;
  std::size_t i = 0;
  bool negative = false;
  if (text[0] == u'+' || text[0] == u'-') {
    negative = text[0] == u'-';
    i = 1;
  }
  // A sign with no digit after it is no number, so "-" gives Default rather than 0.
  if (i == text.size()) return Default;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < u'0' || c > u'9') return Default;
    value = value * 10 + (c - u'0');
    // One past the largest int may pass here because its negative is the smallest int:
    // "-2147483648" is accepted, while "2147483648" is turned down by the range check after the
    // loop. Returning as soon as the limit is passed also keeps a long run of digits from
    // overflowing the 64-bit value.
    if (value > std::int64_t{std::numeric_limits<int>::max()} + 1) return Default;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    return Default;
  return static_cast<int>(value);
}

// The key under which two pieces count as the same piece.
std::u16string ListKey(std::u16string_view piece, TListCase Case) {
  // Exact keeps spellings that differ in case apart, FolderName leaves the decision to the
  // platform's rule for folder names, and any other value folds case just as MatchFileMask does.
  if (Case == TListCase::Exact) return std::u16string(piece);
  if (Case == TListCase::FolderName) return platform::FolderNameKey(piece);
  return MaskKey(piece);
}

}  // namespace

// Strips control characters as well as blanks, since everything up to U+0020 counts. The result is
// a view into Text and must not outlive it.
std::u16string_view TrimText(std::u16string_view Text) {
  std::size_t begin = 0, end = Text.size();
  while (begin < end && Text[begin] <= 0x20) ++begin;
  while (end > begin && Text[end - 1] <= 0x20) --end;
  return Text.substr(begin, end - begin);
}

TStringList SplitUniqueList(std::u16string_view Text, char16_t Separator, TListCase Case) {
  TStringList result;
  std::unordered_set<std::u16string> seen;
  std::size_t start = 0;
  // The bound is inclusive so that the piece after the last separator gets its turn. With no
  // separator left, stop is Text.size() and start becomes one more, which ends the loop.
  while (start <= Text.size()) {
    auto stop = Text.find(Separator, start);
    if (stop == std::u16string_view::npos) stop = Text.size();
    const auto piece = TrimText(Text.substr(start, stop - start));
    // The first spelling of a piece is kept, in the order of the text; a later one with the same
    // key is dropped. Empty pieces, as between two separators in a row, are skipped before they
    // reach the set.
    if (!piece.empty() && seen.insert(ListKey(piece, Case)).second) result.Add(piece);
    start = stop + 1;
  }
  return result;
}

std::u16string DriveToUncPath(std::u16string_view Path) {
  return platform::UniversalPath(Path);
}

std::string MissingBaseText(const platform::MissingBase& Missing) {
  if (Missing.folder == platform::MissingBase::Folder::Home)
    return "'~' stands for the home folder, and there is none (HOME is not set and the user has "
           "no password entry); give the folder's full path";
  std::string why = platform::SystemErrorText(Missing.error);
  if (why.empty()) why = "it has no path";
  if (platform::IsNoFolderError(Missing.error)) why += "; has it been removed?";
  return "the current folder cannot be read (" + why +
         "), so a relative path names no folder; give the folder's full path";
}

std::u16string ExpandToUncPath(std::u16string_view Path) {
  platform::MissingBase missing;
  std::u16string full = platform::ExpandFileName(Path, &missing);
  // Checked before the UNC conversion, because without its base folder the expanded text names no
  // folder.
  if (missing) throw EPathError(MissingBaseText(missing));
  return DriveToUncPath(full);
}

// Tries each piece through ParsePathInfo only to see whether it throws; the parsed values are
// discarded. The first piece that fails is reported as it was typed, level prefix included, and an
// empty result means that no piece raised EPathError.
std::string LocationProblem(std::u16string_view Location) {
  for (const auto& piece : SplitUniqueList(Location, u';', TListCase::FolderName)) {
    bool recursive = true;
    int minLevel = 0, maxLevel = 0;
    std::u16string folder;
    try {
      TTargetPaths::ParsePathInfo(piece, recursive, minLevel, maxLevel, folder);
    } catch (const EPathError& e) {
      // Quoted as the system's users read a name ('...', or "..." on Windows).
      const std::string quote(1, platform::ArgumentQuote());
      return quote + platform::Utf16ToUtf8(piece) + quote + ": " + e.what();
    }
  }
  return {};
}

std::u16string ExpandFolderToUncPath(std::u16string_view Folder) {
  // An empty folder must leave here: back() needs a character, and an added delimiter alone would
  // name the root.
  if (Folder.empty()) return {};
  std::u16string folder(Folder);
  if (platform::PathPieceDelimiters.find(folder.back()) == std::u16string_view::npos)
    folder.push_back(platform::PathDelim);
  return platform::IncludeTrailingPathDelimiter(ExpandToUncPath(folder));
}

// ---- TTargetPaths ---------------------------------------------------------------------

TTargetPath& TTargetPaths::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  // Each target is allocated on its own, so a reference to it stays good while the list grows.
  return *fItems[static_cast<std::size_t>(Index)];
}

// Goes from the cheapest test to the dearest: a text already recorded by AddParsed, then the file
// system's identity, then the name key. Unlike AddParsed it records nothing, so an unrecorded text
// asks the file system on every call.
TTargetPath* TTargetPaths::Find(std::u16string_view Folder) const {
  if (const auto it = fByText.find(std::u16string(Folder)); it != fByText.end())
    return it->second;
  // Another name of a folder already held: a long form, a short name, another share path. Where
  // the file system tells folders apart, it alone decides: two names that differ in case only
  // are two folders in a case-sensitive one.
  if (const platform::FileId id = platform::FolderIdentity(Folder); id.Known()) {
    const auto it = fById.find(id);
    return it != fById.end() ? it->second : nullptr;
  }
  const auto it = fByFolder.find(platform::FolderNameKey(Folder));
  return it != fByFolder.end() ? it->second : nullptr;
}

// Recursive, MinLevel and MaxLevel must hold the defaults on entry, as only what the prefix states
// is overwritten. With defaults 0 and 9, "2-5>src" gives levels 2 to 5, "3>src" gives 0 to 3, and
// ">src" keeps 0 to 9, all three recursive; "<src" turns recursion off and keeps the levels.
void TTargetPaths::ParsePathInfo(std::u16string_view Info, bool& Recursive, int& MinLevel,
                                 int& MaxLevel, std::u16string& Folder) {
  std::u16string_view folder = Info;
  if (const auto p = Info.find(u'>'); p != std::u16string_view::npos) {
    folder = Info.substr(p + 1);
    Recursive = true;
    if (p > 0) {
      const auto levels = TrimText(Info.substr(0, p));
      // The dash is looked for before any number is read, so "-3" is a range with an open start,
      // not minus three: MinLevel keeps its default and MaxLevel becomes 3. Likewise "2-" sets
      // only MinLevel.
      if (const auto dash = levels.find(u'-'); dash != std::u16string_view::npos) {
        MinLevel = StrToIntDef(TrimText(levels.substr(0, dash)), MinLevel);
        MaxLevel = StrToIntDef(TrimText(levels.substr(dash + 1)), MaxLevel);
      } else {
        // A single number is the deepest level, and the range then starts at 0 whatever MinLevel
        // was passed in.
        MaxLevel = StrToIntDef(levels, MaxLevel);
        MinLevel = 0;
      }
    }
  } else if (const auto q = Info.find(u'<'); q != std::u16string_view::npos) {
    folder = Info.substr(q + 1);
    Recursive = false;
  }
  Folder = platform::IncludeTrailingPathDelimiter(ExpandFolderToUncPath(TrimText(folder)));
}

TTargetPath& TTargetPaths::AddParsed(std::u16string_view FolderInfo, bool Recursive, int MinLevel,
                                     int MaxLevel) {
  std::u16string folder;
  // A path that cannot be expanded throws here, before the list or any of the maps has changed.
  ParsePathInfo(FolderInfo, Recursive, MinLevel, MaxLevel, folder);
  TTargetPath* target = nullptr;
  if (const auto it = fByText.find(folder); it != fByText.end()) {
    target = it->second;
  } else {
    // A text not met yet: the file system is asked once which folder it names. Its identity
    // alone decides where it gives one; the name rule (FolderNameKey) only where it does not.
    const platform::FileId id = platform::FolderIdentity(folder);
    // This is a reference to the map's own slot, which is created null for a new folder, so
    // setting held below also enters the target in the map. Only one of the two maps is touched
    // for a given text.
    TTargetPath*& held = id.Known() ? fById[id] : fByFolder[platform::FolderNameKey(folder)];
    if (held == nullptr) {
      fItems.push_back(std::make_unique<TTargetPath>());
      held = fItems.back().get();
    }
    target = held;
    // Every text the folder was given finds it again without asking the file system.
    fByText.emplace(folder, target);
  }
  // The latest spelling names the folder.
  target->SetFolder(folder);
  // A folder added again takes the recursion and levels of the latest addition, whereas its masks
  // accumulate.
  target->SetRecursive(Recursive);
  target->SetMinLevel(static_cast<std::uint16_t>(MinLevel));
  target->SetMaxLevel(static_cast<std::uint16_t>(MaxLevel));
  return *target;
}

namespace {

// A mask the target already holds is not added again: the folder would be listed twice.
// `held` is the set of the target's mask keys, made once for a run of additions.
void AddMask(TTargetPath& target, std::unordered_set<std::u16string>& held,
             std::u16string_view mask) {
  // Set and list grow together, which HeldMasks relies on when it compares their sizes. After
  // "*.txt", a mask "*.TXT" has the same key and is not added.
  if (held.insert(MaskKey(mask)).second) target.FileMasks().Add(mask);
}

}  // namespace

std::unordered_set<std::u16string>& TTargetPaths::HeldMasks(const TTargetPath& Target) {
  // The target's address serves as the key, and a new target starts with an empty set that agrees
  // with its empty mask list. Keeping the set between calls spares rebuilding it for each of many
  // path lines in one folder.
  auto& held = fHeldMasks[&Target];
  // The masks are distinct, so a set of another size means the list was changed meanwhile.
  if (held.size() != static_cast<std::size_t>(Target.FileMasks().Count())) {
    // Old keys must go first, or a mask removed from the list could not be added again.
    held.clear();
    for (const auto& mask : Target.FileMasks()) held.insert(MaskKey(mask));
  }
  return held;
}

TTargetPath& TTargetPaths::AddFolderAndMasks(std::u16string_view FolderInfo,
                                             const TStringList* FileMasks, bool Recursive,
                                             int MinLevel, int MaxLevel) {
  TTargetPath& target = AddParsed(FolderInfo, Recursive, MinLevel, MaxLevel);
  auto& held = HeldMasks(target);
  // A null list and an empty one both mean every file. The "*.*" joins whatever masks the folder
  // already holds.
  if (FileMasks != nullptr && FileMasks->Count() > 0) {
    for (const auto& mask : *FileMasks) AddMask(target, held, mask);
  } else {
    AddMask(target, held, u"*.*");
  }
  return target;
}

TTargetPath& TTargetPaths::AddPath(std::u16string_view PathInfo, bool Recursive, int MinLevel,
                                   int MaxLevel) {
  // The last part of the line is the mask and the rest the folder, so a prefix such as "1-2>" in
  // front of the folder stays with it for ParsePathInfo. A line that ends with its folder has no
  // mask and gets "*.*".
  const std::u16string mask = platform::ExtractFileName(PathInfo);
  const std::u16string folderInfo = platform::ExtractFilePath(PathInfo);
  TTargetPath& target = AddParsed(folderInfo, Recursive, MinLevel, MaxLevel);
  auto& held = HeldMasks(target);
  AddMask(target, held, mask.empty() ? std::u16string_view(u"*.*") : std::u16string_view(mask));
  return target;
}

// ---- TFileCriteria --------------------------------------------------------------------

TFileCriteria::TFileCriteria() {
  // Changes to the path list reach the cache through this callback, which is why SetPaths and
  // Clear do not drop the targets themselves.
  fPaths.SetOnChange([this] { DropTargetPaths(); });
}

TFileCriteria::~TFileCriteria() = default;

void TFileCriteria::SetFileName(std::u16string_view Value) {
  // An equal value keeps the targets already built, since building them again would ask the file
  // system about the folders once more. The other setters with this test do so for the same
  // reason.
  if (fFileName == Value) return;
  fFileName.assign(Value);
  DropTargetPaths();
}

void TFileCriteria::SetLocation(std::u16string_view Value) {
  if (fLocation == Value) return;
  fLocation.assign(Value);
  DropTargetPaths();
}

void TFileCriteria::SetPaths(const TStringList& Value) {
  fPaths.Assign(Value);
}

void TFileCriteria::SetSubfolders(bool Value) {
  if (fSubfolders == Value) return;
  fSubfolders = Value;
  DropTargetPaths();
}

void TFileCriteria::SetMinLevel(std::uint16_t Value) {
  if (fMinLevel == Value) return;
  fMinLevel = Value;
  DropTargetPaths();
}

void TFileCriteria::SetMaxLevel(std::uint16_t Value) {
  if (fMaxLevel == Value) return;
  fMaxLevel = Value;
  DropTargetPaths();
}

void TFileCriteria::SetFilters(const TStringList& Value) {
  // The targets stay, because BuildTargetPaths does not read the filters; Matches reads them
  // afresh on each call.
  fFilters.Assign(Value);
}

void TFileCriteria::DropTargetPaths() {
  // This ends the life of the targets, so a reference obtained from BuildTargetPaths must not be
  // used after a setter has changed a value.
  fTargetPaths.reset();
}

void TFileCriteria::Assign(const TPersistent* Source) {
  const auto* source = dynamic_cast<const TFileCriteria*>(Source);
  if (source == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  if (source == this) return;
  // Built targets are not copied; this object makes its own when BuildTargetPaths is next called.
  SetFileName(source->fFileName);
  SetLocation(source->fLocation);
  SetPaths(source->fPaths);
  SetFilters(source->fFilters);
  SetSubfolders(source->fSubfolders);
  SetMinLevel(source->fMinLevel);
  SetMaxLevel(source->fMaxLevel);
}

void TFileCriteria::Clear() {
  SetFileName(u"");
  SetLocation(u"");
  fPaths.Clear();
  // The cleared state has recursion on, so a location then needs a "<" prefix to turn it off.
  SetSubfolders(true);
  SetMinLevel(0);
  SetMaxLevel(0);
  fFilters.Clear();
}

TTargetPaths& TFileCriteria::BuildTargetPaths() {
  if (fTargetPaths) return *fTargetPaths;
  fTargetPaths = std::make_unique<TTargetPaths>();
  TStringList masks = SplitUniqueList(fFileName, u';');
  if (masks.Count() == 0) masks.Add(u"*.*");
  // Repeats are told apart by the targets (AddFolderAndMasks), where the file system's identity
  // of a folder decides and the latest spelling is kept.
  const TStringList locations = SplitUniqueList(fLocation, u';', TListCase::Exact);
  for (const auto& piece : locations)
    fTargetPaths->AddFolderAndMasks(piece, &masks, fSubfolders, fMinLevel, fMaxLevel);
  // Each path line brings its own mask, so the masks of fFileName do not apply to it. A line in a
  // folder already listed as a location adds its mask to that same target.
  for (const auto& line : fPaths) {
    const auto trimmed = TrimText(line);
    if (!trimmed.empty()) fTargetPaths->AddPath(trimmed, fSubfolders, fMinLevel, fMaxLevel);
  }
  return *fTargetPaths;
}

// The first filter line that matches decides: ">" accepts, "<" or no prefix rejects, and a file
// that no line matches is accepted. With ">*.cpp" followed by "<*", "a.cpp" is accepted by the
// first line, while "a.h" passes it by and is rejected by the second. The order of the lines
// therefore matters.
bool TFileCriteria::Matches(std::u16string_view Folder, std::u16string_view FileName) const {
  const int count = fFilters.Count();
  if (count == 0) return true;
  // The buffer is a member that this const method overwrites, so one object must not serve two
  // threads at once. Folder has to end with its delimiter, as none is put between the two parts.
  fFilterText.assign(Folder);
  fFilterText.append(FileName);
  // A name without a dot gets one at its end, so "*.*" matches "Makefile" too and "*." picks out
  // such names. Only FileName is searched, as a dot in the folder says nothing about the file.
  if (FileName.find(u'.') == std::u16string_view::npos) fFilterText.push_back(u'.');
  for (const auto& line : fFilters) {
    if (!line.empty() && line[0] == u'>') {
      if (MatchFileMask(fFilterText, std::u16string_view(line).substr(1))) return true;
      continue;
    }
    // An empty line gives an empty mask, which matches nothing here because the text holds at
    // least a dot.
    const auto mask = !line.empty() && line[0] == u'<' ? std::u16string_view(line).substr(1)
                                                       : std::u16string_view(line);
    if (MatchFileMask(fFilterText, mask)) return false;
  }
  return true;
}

}  // namespace vindrel
