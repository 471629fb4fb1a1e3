// What the status bar says about a search: the folder in hand with the matches so far while it
// runs, and at its end the summary with the folders and entries that could not be read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/RowTexts.h"

namespace vindrel::ui {

inline constexpr std::u16string_view kCancellingText = u"Cancelling search, please wait...";

class TSearchStatus {
 public:
  // How many unreadable folders are kept for the list: enough for a look at the causes, and a
  // bounded memory for a walk of a whole disk without permissions.
  static constexpr std::size_t kListedMax = 1000;

  // A new search: nothing counted.
  void Begin();
  void FolderEntered(std::u16string_view Folder);
  // A folder the walk could not read; `Named` when it is a location the user gave (level 1),
  // `Reason` in the system's words (may be empty). The first kListedMax are kept for the list.
  void FolderUnreadable(std::u16string_view Folder, bool Named, std::u16string_view Reason);
  // Entries the walk passed over because their details or content could not be read.
  void EntriesUnreadable(int Count) { fUnreadableEntries += Count; }
  // Counts several folders at once (a threaded search's batch); `LastFolder` is the latest.
  void FoldersEntered(int Count, std::u16string_view LastFolder);

  int Folders() const { return fFolders; }
  int Unreadable() const { return fUnreadable; }
  int UnreadableEntries() const { return fUnreadableEntries; }
  const std::u16string& CurrentFolder() const { return fCurrentFolder; }

  // While searching: "N file(s) found - <folder>", the count first so that a long path never
  // hides it.
  std::u16string RunningText(int Matches) const;
  // At the end: the summary, then " - N folder(s) could not be read" when any could not, with
  // the locations the user named among them and why, for example
  // "1 folder(s) searched and 0 file(s) found - 0.001 second(s) - 1 folder(s) could not be
  // read (/nope: No such file or directory)"; then " - N entries could not be read" when any
  // entry could not.
  std::u16string FinishText(const TRowTexts& Texts, int Files, std::uint32_t ElapsedMs,
                            bool Aborted) const;

  // The folders of the last search that could not be read, one "<folder>: <reason>" a line
  // under a heading, for the user who asks; the list stops at kListedMax folders and then says
  // how many more there were (or at MaxLines, for a box that cannot scroll). Empty when every
  // folder could be read.
  std::u16string UnreadableList(std::size_t MaxLines = kListedMax) const;
  // The status bar's tip: its whole text (a narrow window cuts it), and, when the last search
  // met folders it could not read, how to see them.
  std::u16string StatusTip(std::u16string_view StatusText) const;

 private:
  // At most this many named locations are spelled out; the rest are counted.
  static constexpr std::size_t kNamedShown = 3;
  int fFolders = 0;
  int fUnreadable = 0;
  int fUnreadableEntries = 0;
  std::u16string fCurrentFolder;
  std::vector<std::u16string> fNamed;  // "<location>: <reason>"
  int fNamedCount = 0;
  std::vector<std::u16string> fListed;  // "<folder>: <reason>", the first kListedMax
};

inline constexpr std::u16string_view kUnreadableListHint =
    u"Click the status bar, or choose Folders Not Read in the list's menu (Shift+F10), for the "
    u"folders that could not be read.";
// The list's menu item that shows the same list, for the keyboard (the status bar takes no
// focus); enabled only when there are folders to list.
inline constexpr std::u16string_view kUnreadableListItem = u"Folders &Not Read...";
// The caption of the box that lists them.
inline constexpr std::u16string_view kUnreadableListTitle = u"Folders not read";

// Why a folder cannot be read, from the walk's error number, in the system's words; empty for 0.
std::u16string UnreadableReason(int Error);

// A folder for a message: its path without the trailing delimiter (a root keeps its own).
std::u16string DisplayFolder(std::u16string_view Folder);

}  // namespace vindrel::ui
