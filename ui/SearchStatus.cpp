// The status bar's texts during and after a search.
#include "ui/SearchStatus.h"

#include "engine/ResultTexts.h"
#include "platform/SystemError.h"
#include "platform/Unicode.h"
#include "ui/Decimal.h"

namespace vindrel::ui {

namespace {

bool IsDelimiter(char16_t C) {
  return C == u'/' || C == u'\\';
}

}  // namespace

std::u16string UnreadableReason(int Error) {
  return platform::Utf8ToUtf16(platform::SystemErrorText(Error));
}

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
}

void TSearchStatus::FolderEntered(std::u16string_view Folder) {
  ++fFolders;
  fCurrentFolder.assign(Folder);
}

void TSearchStatus::FoldersEntered(int Count, std::u16string_view LastFolder) {
  fFolders += Count;
  if (!LastFolder.empty()) fCurrentFolder.assign(LastFolder);
}

void TSearchStatus::FolderUnreadable(std::u16string_view Folder, bool Named,
                                     std::u16string_view Reason) {
  ++fUnreadable;
  if (!Named) return;
  ++fNamedCount;
  if (fNamed.size() >= kNamedShown) return;
  std::u16string text = DisplayFolder(Folder);
  text += u": ";
  text += Reason.empty() ? std::u16string_view(u"cannot be read") : Reason;
  fNamed.push_back(std::move(text));
}

std::u16string TSearchStatus::RunningText(int Matches) const {
  return Decimal(Matches) + u" file(s) found - " + fCurrentFolder;
}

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
  if (fUnreadableEntries > 0) text += UnreadableEntriesText(fUnreadableEntries);
  return text;
}

}  // namespace vindrel::ui
