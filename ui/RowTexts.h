// The texts of a result row and of the status bar in the user's formats.
#pragma once

#include <cstdint>
#include <string>

#include "platform/DateTime.h"
#include "platform/LocaleFormats.h"

namespace vindrel::ui {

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
