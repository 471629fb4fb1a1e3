// CreatePopupMenu and TrackPopupMenuEx for the result list.
#include "ui/win32/ResultMenu.h"

#include <commctrl.h>
#include <windowsx.h>

namespace vindrel::ui::win32 {

namespace {

// The command's value is the item's identifier, which ShowResultMenu gets back from
// TrackPopupMenuEx. A command that cannot be used is greyed, not left out.
void Add(HMENU Menu, TResultCommand Command, const wchar_t* Text, bool Enabled) {
  AppendMenuW(Menu, MF_STRING | (Enabled ? MF_ENABLED : MF_GRAYED), static_cast<UINT_PTR>(Command),
              Text);
}

}  // namespace

TMenu MakeResultMenu(bool HasSelection, bool HasRows) {
  TMenu menu(CreatePopupMenu());
  if (!menu) return menu;
  Add(menu.get(), TResultCommand::Open, L"&Open", HasSelection);
  Add(menu.get(), TResultCommand::OpenFileLocation, L"Open File &Location", HasSelection);
  AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
  Add(menu.get(), TResultCommand::CopyPath, L"&Copy Path\tCtrl+C", HasSelection);
  Add(menu.get(), TResultCommand::ExportResults, L"&Export Results...", HasRows);
  // Bold, as what a double-click or Enter does.
  SetMenuDefaultItem(menu.get(), static_cast<UINT>(TResultCommand::Open), FALSE);
  return menu;
}

POINT ResultMenuPoint(HWND List, LPARAM Position) {
  // These macros keep the sign, which LOWORD would lose: a monitor left of the main one has
  // negative coordinates.
  POINT at{GET_X_LPARAM(Position), GET_Y_LPARAM(Position)};
  // Only both at -1 mean the keyboard; (-1, 40) is a real mouse position.
  if (at.x != -1 || at.y != -1) return at;
  at = {0, 0};
  const int focused = ListView_GetNextItem(List, -1, LVNI_FOCUSED);
  RECT row{};
  RECT client{};
  GetClientRect(List, &client);
  // The focused row may be scrolled away, so it must overlap the client area; otherwise (0, 0)
  // stays.
  if (focused >= 0 && ListView_GetItemRect(List, focused, &row, LVIR_BOUNDS) &&
      row.bottom > client.top && row.top < client.bottom)
    at = {row.left, row.bottom};
  ClientToScreen(List, &at);
  return at;
}

TResultCommand ShowResultMenu(HWND Owner, POINT At, bool HasSelection, bool HasRows) {
  const TMenu menu = MakeResultMenu(HasSelection, HasRows);
  if (!menu) return TResultCommand::None;
  // TPM_RETURNCMD makes the call return the identifier instead of sending WM_COMMAND. It gives 0
  // when nothing is chosen, which is why None is 0.
  const BOOL chosen = TrackPopupMenuEx(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN,
                                       At.x, At.y, Owner, nullptr);
  return static_cast<TResultCommand>(chosen);
}

}  // namespace vindrel::ui::win32
