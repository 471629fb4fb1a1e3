// What the window's keys do, decided once for every skin: in the result list, between the
// pages, and on a date picker; and when opening many results asks first.
#pragma once

#include <optional>
#include <string>

#include "ui/TabOrder.h"

namespace vindrel::ui {

// A key as a skin reports it, with the modifiers held.
enum class TKey { Enter, Home, End, Tab, PageUp, PageDown, Down, F4, F10, Menu, Other };
struct TKeyPress {
  TKey key = TKey::Other;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};

enum class TListAction {
  None,           // the list's own handling (arrows, type-to-find, ...) or the window's
  OpenSelection,  // Enter, Ctrl+Enter: open the selected rows, as a double-click does
  FirstRow,       // Home
  LastRow,        // End
  ShowMenu,       // Shift+F10, the menu key
};
struct TListKeyResult {
  TListAction action = TListAction::None;
  bool extendSelection = false;  // Shift+Home, Shift+End
  // True when the list takes the key: it never reaches the window (Enter would start a search).
  bool handled = false;
};
// `HasRows`: the list holds rows. Enter on a list with no selection is still the list's, so it
// never starts a search from there.
TListKeyResult ListKey(const TKeyPress& Key, bool HasRows);

// Ctrl+Tab and Ctrl+PgDn go to the next page, Ctrl+Shift+Tab and Ctrl+PgUp to the one before,
// from any control, wrapping round; 0 for any other key.
int PageStep(const TKeyPress& Key);
// The page after `Step` from `Current` of `Count`, wrapping.
int SteppedPage(int Current, int Step, int Count);

// F4 and Alt+Down open a date picker's calendar.
bool OpensCalendar(const TKeyPress& Key);

// Alt+letter (Shift may be held too): the control on show whose caption carries that
// mnemonic: Find, Stop, the controls of the page on show (of the inner date page on show), and
// Threaded. A letter that names none of them does nothing at all: it is never typed into the
// field that has the focus, and the pages that are not on show are never searched for it, so a
// mistyped Alt key can neither change a criterion nor move the focus onto a hidden control.
std::optional<TControlRef> MnemonicTarget(char16_t Letter, TPage Page, int DatePage = 0);

// Open on more rows than this asks first: each row starts a program.
inline constexpr int kOpenWithoutAsking = 10;
bool OpenNeedsConfirmation(int Rows);
std::u16string OpenConfirmationText(int Rows);

}  // namespace vindrel::ui
