// The result list's popup menu: its items, which of them a selection enables, and where the
// keyboard puts it.
#include "ui/win32/ResultMenu.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vindrel::ui::win32 {
namespace {

// What the tests compare of one menu entry. The defaulted operator== takes in all four members, so
// a wrong id, text, enabled state or default mark each makes two lists unequal.
struct Item {
  UINT Id;
  std::wstring Text;
  bool Enabled;
  bool Default;
  bool operator==(const Item&) const = default;
};

// Reads the menu back through the system, item by item and by position. Separators are left out,
// so they can move without a test noticing, while the order of the commands still counts. An
// invalid handle has a count of -1 and gives an empty list.
std::vector<Item> Items(HMENU Menu) {
  std::vector<Item> items;
  for (int i = 0; i < GetMenuItemCount(Menu); ++i) {
    wchar_t text[128] = {};
    // Set up anew on each pass: the call overwrites cch with the length of the text it found, and
    // a reused value would cut a longer text that follows.
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STATE | MIIM_STRING | MIIM_FTYPE;
    info.dwTypeData = text;
    info.cch = 128;
    if (!GetMenuItemInfoW(Menu, i, TRUE, &info)) continue;
    if (info.fType & MFT_SEPARATOR) continue;
    items.push_back(
        {info.wID, text, !(info.fState & MFS_GRAYED), (info.fState & MFS_DEFAULT) != 0});
  }
  return items;
}

// The command values serve as the menu's item ids; the cast matches them to wID, which is a UINT.
constexpr auto kOpen = static_cast<UINT>(TResultCommand::Open);
constexpr auto kLocation = static_cast<UINT>(TResultCommand::OpenFileLocation);
constexpr auto kCopy = static_cast<UINT>(TResultCommand::CopyPath);
constexpr auto kExport = static_cast<UINT>(TResultCommand::ExportResults);

// Open stays the default item even while it is disabled: the second and third case expect it with
// Enabled false and Default true.
TEST(ResultMenu, ASelectionEnablesTheRowCommandsAndRowsEnableExport) {
  const struct {
    bool Selection, Rows;
    std::vector<Item> Items;
  } cases[] = {
      {true,
       true,
       {{kOpen, L"&Open", true, true},
        {kLocation, L"Open File &Location", true, false},
        {kCopy, L"&Copy Path\tCtrl+C", true, false},
        {kExport, L"&Export Results...", true, false}}},
      {false,
       true,
       {{kOpen, L"&Open", false, true},
        {kLocation, L"Open File &Location", false, false},
        {kCopy, L"&Copy Path\tCtrl+C", false, false},
        {kExport, L"&Export Results...", true, false}}},
      {false,
       false,
       {{kOpen, L"&Open", false, true},
        {kLocation, L"Open File &Location", false, false},
        {kCopy, L"&Copy Path\tCtrl+C", false, false},
        {kExport, L"&Export Results...", false, false}}},
  };
  for (const auto& c : cases) {
    const TMenu menu = MakeResultMenu(c.Selection, c.Rows);
    ASSERT_TRUE(menu);
    EXPECT_EQ(Items(menu.get()), c.Items) << c.Selection << c.Rows;
  }
}

// A report-style list with a few rows, in a visible top-level window.
class ListWindow {
 public:
  ListWindow() {
    // The list view's window class must be registered before CreateWindowExW can find it. If
    // either window fails, List() gives null, which the test checks first.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    fFrame = CreateWindowExW(0, L"STATIC", L"menu test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 60,
                             400, 300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    fList = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 10, 20, 300,
                            200, fFrame, nullptr, GetModuleHandleW(nullptr), nullptr);
    // In report style the rows are laid out in columns, so one must exist before the items have
    // anything to show.
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 200;
    column.pszText = const_cast<wchar_t*>(L"Name");
    ListView_InsertColumn(fList, 0, &column);
    for (int i = 0; i < 3; ++i) {
      std::wstring text = L"row " + std::to_wstring(i);
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = i;
      item.pszText = text.data();
      ListView_InsertItem(fList, &item);
    }
  }
  ~ListWindow() {
    // Destroying the frame destroys its child list too, so fList needs no call of its own.
    if (fFrame) DestroyWindow(fFrame);
  }
  HWND List() const { return fList; }

 private:
  HWND fFrame = nullptr;
  HWND fList = nullptr;
};

TEST(ResultMenu, TheMouseKeepsItsPlaceAndTheKeyboardOpensUnderTheFocusedRow) {
  const ListWindow window;
  ASSERT_TRUE(window.List());
  const POINT mouse = ResultMenuPoint(window.List(), MAKELPARAM(123, 456));
  EXPECT_EQ(mouse.x, 123);
  EXPECT_EQ(mouse.y, 456);

  ListView_SetItemState(window.List(), 1, LVIS_FOCUSED, LVIS_FOCUSED);
  RECT row{};
  ASSERT_TRUE(ListView_GetItemRect(window.List(), 1, &row, LVIR_BOUNDS));
  // The item rectangle is in the list's client coordinates and the menu needs screen coordinates.
  // The window stands away from the screen's corner, so a forgotten conversion shows up as a
  // difference.
  POINT expected{row.left, row.bottom};
  ClientToScreen(window.List(), &expected);
  // Windows sends -1, -1 as the position when a context menu is asked for from the keyboard.
  const POINT keyboard = ResultMenuPoint(window.List(), MAKELPARAM(-1, -1));
  EXPECT_EQ(keyboard.x, expected.x);
  EXPECT_EQ(keyboard.y, expected.y);

  // No focused row: the list's own corner.
  ListView_SetItemState(window.List(), 1, 0, LVIS_FOCUSED);
  POINT corner{0, 0};
  ClientToScreen(window.List(), &corner);
  const POINT unfocused = ResultMenuPoint(window.List(), MAKELPARAM(-1, -1));
  EXPECT_EQ(unfocused.x, corner.x);
  EXPECT_EQ(unfocused.y, corner.y);
}

}  // namespace
}  // namespace vindrel::ui::win32
