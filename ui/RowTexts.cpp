// Row and status texts: the engine's texts with the formats the skin gave.
#include "ui/RowTexts.h"

#include <utility>

#include "engine/ResultTexts.h"

namespace vindrel::ui {

// The result views either Text or Buffer, so both must stay alive and unchanged while it is used.
std::u16string_view ShownText(std::u16string_view Text, std::u16string& Buffer) {
  std::size_t at = 0;
  while (at < Text.size() && !IsHiddenControl(Text[at])) ++at;
  if (at == Text.size()) return Text;
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  Buffer.assign(Text.substr(0, at));
  for (; at < Text.size(); ++at) {
    const char16_t c = Text[at];
    if (!IsHiddenControl(c)) {
      Buffer += c;
      continue;
    }
    Buffer += u"<U+";
    // Takes the four hex digits from the highest down: 0x202E gives 2, 0, 2, E and so `<U+202E>`.
    for (int shift = 12; shift >= 0; shift -= 4) Buffer += kHex[(c >> shift) & 0xF];
    Buffer += u'>';
  }
  return Buffer;
}

// Returns a copy, since the view may point into the local buffer, which ends with this call.
std::u16string ShownText(std::u16string_view Text) {
  std::u16string buffer;
  return std::u16string(ShownText(Text, buffer));
}

TRowTexts::TRowTexts(platform::LocaleFormats Formats) : fFormats(std::move(Formats)) {}

std::u16string TRowTexts::SizeText(std::uint32_t Attributes, std::int64_t Size) const {
  return SizeColumnText(Attributes, Size, fFormats);
}

std::u16string TRowTexts::ModifiedText(platform::TDateTime Modified) const {
  return ModifiedColumnText(Modified, fFormats);
}

std::u16string TRowTexts::SummaryText(int Folders, int Files, std::uint32_t ElapsedMs,
                                      bool Aborted) const {
  // The qualifier is needed: inside the class the plain name finds this member, which hides the
  // engine's function.
  return vindrel::SummaryText(Folders, Files, ElapsedMs, Aborted, fFormats);
}

}  // namespace vindrel::ui
