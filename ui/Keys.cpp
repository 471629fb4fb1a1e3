// The keys of the list, the pages and the pickers.
#include "ui/Keys.h"

namespace vindrel::ui {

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
  return ((Current + Step) % Count + Count) % Count;
}

bool OpensCalendar(const TKeyPress& Key) {
  if (Key.ctrl || Key.shift) return false;
  return (Key.key == TKey::F4 && !Key.alt) || (Key.key == TKey::Down && Key.alt);
}

bool OpenNeedsConfirmation(int Rows) {
  return Rows > kOpenWithoutAsking;
}

std::u16string OpenConfirmationText(int Rows) {
  const std::string n = std::to_string(Rows);
  return u"Open " + std::u16string(n.begin(), n.end()) +
         u" items? Each one starts the program it opens with.";
}

}  // namespace vindrel::ui
