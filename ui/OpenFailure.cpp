// The text of a failed open.
#include "ui/OpenFailure.h"

namespace vindrel::ui {

// Strips line breaks, blanks and full stops from the end of the reason, so that the message ends
// in one full stop with or without a reason.
std::u16string OpenFailedText(std::u16string_view Path, std::u16string_view Reason) {
  std::u16string text = u"Cannot open \"" + std::u16string(Path) + u"\"";
  while (!Reason.empty() && (Reason.back() == u'\n' || Reason.back() == u'\r' ||
                             Reason.back() == u' ' || Reason.back() == u'.'))
    Reason.remove_suffix(1);
  if (!Reason.empty()) text += u": " + std::u16string(Reason);
  return text + u".";
}

}  // namespace vindrel::ui
