// The keys of the list, the pages and the pickers.
#include "ui/Keys.h"

#include "ui/Captions.h"
#include "ui/Decimal.h"

namespace vindrel::ui {

// Maps key presses to decisions without carrying them out: the functions keep no state and work
// only from their arguments, the captions and the tab order. An empty result from ListKey has
// handled false, which leaves the key to other handling. PageStep gives a direction that
// SteppedPage turns into a page index.
TListKeyResult ListKey(const TKeyPress& Key, bool HasRows) {
  switch (Key.key) {
    case TKey::Enter:
      if (Key.alt || Key.shift) return {};
      return {TListAction::OpenSelection, false, true};
    case TKey::Home:
    case TKey::End:
      if (Key.alt || Key.ctrl || !HasRows) return {};
      return {Key.key == TKey::Home ? TListAction::FirstRow : TListAction::LastRow, Key.shift,
              true};
    case TKey::F10:
      if (!Key.shift || Key.ctrl || Key.alt) return {};
      return {TListAction::ShowMenu, false, true};
    case TKey::Menu:
      return {TListAction::ShowMenu, false, true};
    default:
      return {};
  }
}

int PageStep(const TKeyPress& Key) {
  if (!Key.ctrl || Key.alt) return 0;
  switch (Key.key) {
    case TKey::Tab:
      return Key.shift ? -1 : 1;
    case TKey::PageDown:
      return Key.shift ? 0 : 1;
    case TKey::PageUp:
      return Key.shift ? 0 : -1;
    default:
      return 0;
  }
}

int SteppedPage(int Current, int Step, int Count) {
  if (Count <= 0) return 0;
  // The remainder can be negative in C++, so Count is added before the second one: from page 0 of
  // 4, step -1 gives -1, then 3.
  return ((Current + Step) % Count + Count) % Count;
}

bool OpensCalendar(const TKeyPress& Key) {
  if (Key.ctrl || Key.shift) return false;
  return (Key.key == TKey::F4 && !Key.alt) || (Key.key == TKey::Down && Key.alt);
}

std::optional<TControlRef> MnemonicTarget(char16_t Letter, TPage Page, int DatePage) {
  if (Letter >= u'a' && Letter <= u'z') Letter = static_cast<char16_t>(Letter - u'a' + u'A');
  // Zero is turned away before the search, so it can never match a caption whose Mnemonic is zero.
  if (Letter == 0) return std::nullopt;
  for (const TControlRef& ref : TabOrder(Page, DatePage))
    if (Mnemonic(Caption(ref.role, ref.index)) == Letter) return ref;
  return std::nullopt;
}

bool OpenNeedsConfirmation(int Rows) {
  return Rows > kOpenWithoutAsking;
}

std::u16string OpenConfirmationText(int Rows) {
  return u"Open " + Decimal(Rows) + u" items? Each one starts the program it opens with.";
}

}  // namespace vindrel::ui
