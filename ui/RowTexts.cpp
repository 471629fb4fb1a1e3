// Row and status texts: the engine's texts with the formats the skin gave.
#include "ui/RowTexts.h"

#include <utility>

#include "engine/ResultTexts.h"

namespace vindrel::ui {

TRowTexts::TRowTexts(platform::LocaleFormats Formats) : fFormats(std::move(Formats)) {}

std::u16string TRowTexts::SizeText(std::uint32_t Attributes, std::int64_t Size) const {
  return SizeColumnText(Attributes, Size, fFormats);
}

std::u16string TRowTexts::ModifiedText(platform::TDateTime Modified) const {
  return ModifiedColumnText(Modified, fFormats);
}

std::u16string TRowTexts::SummaryText(int Folders, int Files, std::uint32_t ElapsedMs,
                                      bool Aborted) const {
  return vindrel::SummaryText(Folders, Files, ElapsedMs, Aborted, fFormats);
}

}  // namespace vindrel::ui
