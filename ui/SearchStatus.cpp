// The status bar's texts during and after a search.
#include "ui/SearchStatus.h"

#include <algorithm>

#include "engine/ResultTexts.h"
#include "platform/SystemError.h"
#include "platform/Unicode.h"
#include "ui/Decimal.h"

namespace vindrel::ui {

namespace {

// Both delimiters count on every platform.
bool IsDelimiter(char16_t C) {
  return C == u'/' || C == u'\\';
}

}  // namespace

std::u16string UnreadableReason(int Error) {
  return platform::Utf8ToUtf16(platform::SystemErrorText(Error));
}

// Strips all trailing delimiters, not just one: "/home/me//" becomes "/home/me". The loop stops at
// a single character, which keeps "/", and at three characters with a colon in the middle, which
// keeps "C:\".
std::u16string DisplayFolder(std::u16string_view Folder) {
  // "/" and "C:\" keep their delimiter: without it they name something else.
  while (Folder.size() > 1 && IsDelimiter(Folder.back()) &&
         !(Folder.size() == 3 && Folder[1] == u':'))
    Folder.remove_suffix(1);
  return std::u16string(Folder);
}

void TSearchStatus::Begin() {
  fFolders = 0;
  fUnreadable = 0;
  fUnreadableEntries = 0;
  fCurrentFolder.clear();
  fNamed.clear();
  fNamedCount = 0;
  fListed.clear();
}

void TSearchStatus::FolderEntered(std::u16string_view Folder) {
  ++fFolders;
  fCurrentFolder.assign(Folder);
}

void TSearchStatus::FoldersEntered(int Count, std::u16string_view LastFolder) {
  fFolders += Count;
  // A batch may hold matches but no new folder; the folder shown before then stays.
  if (!LastFolder.empty()) fCurrentFolder.assign(LastFolder);
}

// Fills two lists with separate limits: fNamed for the summary and fListed for the full list. The
// counters go on past both limits, so the texts can still say how many were left out.
void TSearchStatus::FolderUnreadable(std::u16string_view Folder, bool Named,
                                     std::u16string_view Reason) {
  ++fUnreadable;
  const bool listed = fListed.size() < kListedMax;
  const bool spelled = Named && fNamed.size() < kNamedShown;
  if (Named) ++fNamedCount;
  // Past both limits no text is built, which keeps a walk with very many unreadable folders cheap.
  if (!listed && !spelled) return;
  std::u16string text = ShownText(DisplayFolder(Folder));
  text += u": ";
  text += Reason.empty() ? std::u16string_view(u"cannot be read") : Reason;
  // The copy has to come before the move below, which gives the text away.
  if (spelled) fNamed.push_back(text);
  if (listed) fListed.push_back(std::move(text));
}

std::u16string TSearchStatus::RunningText(int Matches) const {
  std::u16string buffer;
  return Decimal(Matches) + u" file(s) found - " +
         std::u16string(ShownText(fCurrentFolder, buffer));
}

std::u16string TSearchStatus::UnreadableList(std::size_t MaxLines) const {
  if (fUnreadable == 0) return {};
  std::u16string text = Decimal(fUnreadable) + u" folder(s) could not be read:";
  const std::size_t lines = std::min(MaxLines, fListed.size());
  for (std::size_t i = 0; i < lines; ++i) {
    text += u'\n';
    text += fListed[i];
  }
  const int unlisted = fUnreadable - static_cast<int>(lines);
  if (unlisted > 0) text += u"\n... and " + Decimal(unlisted) + u" more, not listed.";
  return text;
}

std::u16string TSearchStatus::StatusTip(std::u16string_view StatusText) const {
  std::u16string tip(StatusText);
  if (fUnreadable > 0) {
    if (!tip.empty()) tip += u'\n';
    tip += kUnreadableListHint;
  }
  return tip;
}

// Adds the parenthesis only when a named location failed; other folders appear in the count alone.
// With five named failures, three are spelled out, parted by "; ", and "; 2 more" closes the list.
std::u16string TSearchStatus::FinishText(const TRowTexts& Texts, int Files, std::uint32_t ElapsedMs,
                                         bool Aborted) const {
  std::u16string text = Texts.SummaryText(fFolders, Files, ElapsedMs, Aborted);
  if (fUnreadable > 0) {
    text += UnreadableFoldersText(fUnreadable);
    if (!fNamed.empty()) {
      text += u" (";
      for (std::size_t i = 0; i < fNamed.size(); ++i) {
        if (i > 0) text += u"; ";
        text += fNamed[i];
      }
      if (fNamedCount > static_cast<int>(fNamed.size()))
        text += u"; " + Decimal(fNamedCount - static_cast<int>(fNamed.size())) + u" more";
      text += u')';
    }
  }
  // Outside the folder block, since entries can fail although every folder was read.
  if (fUnreadableEntries > 0) text += UnreadableEntriesText(fUnreadableEntries);
  return text;
}

}  // namespace vindrel::ui
