// The result list's popup menu: Open (the default item), Open File Location, Copy Path and
// Export Results, shown for a right click, Shift+F10 or the menu key.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace vindrel::ui::win32 {

enum class TResultCommand : UINT {
  None = 0,
  Open = 1,
  OpenFileLocation,
  CopyPath,
  ExportResults,
};

struct MenuDestroyer {
  void operator()(HMENU Menu) const { DestroyMenu(Menu); }
};
using TMenu = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDestroyer>;

// The menu as it is about to show: the row commands need a selected row, Export needs rows.
TMenu MakeResultMenu(bool HasSelection, bool HasRows);

// Where WM_CONTEXTMENU's position puts the menu: the mouse's place, or for the keyboard
// (-1, -1) the focused row's lower left corner (the list's corner when no row is in view), in
// screen coordinates.
POINT ResultMenuPoint(HWND List, LPARAM Position);

// Shows the menu at `At` (screen) and returns the command chosen, None when dismissed.
TResultCommand ShowResultMenu(HWND Owner, POINT At, bool HasSelection, bool HasRows);

}  // namespace vindrel::ui::win32
