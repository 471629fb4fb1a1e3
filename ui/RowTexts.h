// The texts of a result row and of the status bar in the user's formats.
#pragma once

#include <cstdint>
#include <string>

#include "platform/DateTime.h"
#include "platform/LocaleFormats.h"

namespace vindrel::ui {

// True for a character that would hide or reorder what is around it when shown as it is: the
// C0 and C1 controls and DEL, the line and paragraph separators, and the bidirectional marks,
// embeddings, overrides and isolates (U+202E turns `rtl\u202Etxt.exe` into `rtlexe.txt`).
constexpr bool IsHiddenControl(char16_t C) {
  return C < 0x20 || (C >= 0x7F && C <= 0x9F) || C == 0x061C || C == 0x200E || C == 0x200F ||
         (C >= 0x2028 && C <= 0x202E) || (C >= 0x2066 && C <= 0x2069);
}

// A name or folder as the window shows it: each hidden control written as `<U+XXXX>`, the rest
// as it is. Gives Text itself when there is nothing to make visible (most names, no copy),
// else the shown text, made in Buffer. Copying, dragging, opening and exporting use the name
// itself, never this.
std::u16string_view ShownText(std::u16string_view Text, std::u16string& Buffer);
std::u16string ShownText(std::u16string_view Text);

class TRowTexts {
 public:
  // Takes the separators, formats and names once (a skin fills them from its toolkit or the
  // system); rows are formatted on demand.
  explicit TRowTexts(platform::LocaleFormats Formats = platform::CLocaleFormats());

  // "Folder" for an entry with the directory bit, else the size with the user's separators.
  std::u16string SizeText(std::uint32_t Attributes, std::int64_t Size) const;
  // The user's short date, then (unless the time is exactly midnight) a space and the long time.
  std::u16string ModifiedText(platform::TDateTime Modified) const;
  // "%d folder(s) searched and %d file(s) found - %.3f second(s)", three decimals exact, with
  // "Search cancelled - " in front after an abort.
  std::u16string SummaryText(int Folders, int Files, std::uint32_t ElapsedMs,
                             bool Aborted = false) const;

  const platform::LocaleFormats& Formats() const { return fFormats; }

 private:
  platform::LocaleFormats fFormats;
};

}  // namespace vindrel::ui
