// What both windows share, in the Win32 one: an impossible date range warned about at Find,
// names with control and direction characters shown by their codes, the status bar cut with
// an ellipsis and whole in its tip with the unreadable folders on a click, and a long list
// sorted off the window's thread.
#include "tests/win32ui/WindowFixture.h"

#include <commctrl.h>

#include "ui/SearchStatus.h"
#include "ui/win32/FormControls.h"
#include "ui/win32/Screenshot.h"
#include "ui/win32/Text.h"

namespace vindrel::test {
namespace {

using namespace ui::win32;

class WindowShared : public WindowFixture {};

void SetDate(HWND Picker, WORD Year, WORD Month, WORD Day) {
  SYSTEMTIME day{};
  day.wYear = Year;
  day.wMonth = Month;
  day.wDay = Day;
  ::SendMessageW(Picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&day));
}

std::vector<std::u16string> Column(const std::vector<std::vector<std::u16string>>& Rows, int C) {
  std::vector<std::u16string> out;
  for (const auto& row : Rows) out.push_back(row[static_cast<std::size_t>(C)]);
  return out;
}

TEST_F(WindowShared, AnImpossibleDateRangeIsSaidAtFind) {
  Win32Tree tree;
  tree.File(u"a.txt");
  SetText(idFileName, u"*.txt");
  SetText(idLocation, tree.Root());
  // Modified: After 2 Jan 2021, Before 1 Jan 2021.
  const int before = DateBoxId(2), after = DateBoxId(3);
  Click(before);
  Click(after);
  SetDate(Control(before - idDateBox + idDatePicker), 2021, 1, 1);
  SetDate(Control(after - idDateBox + idDatePicker), 2021, 1, 2);
  Click(idFindButton);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(boxes, (std::vector<std::wstring>{
                       L"Warning: Modified: After (2021-01-02) is later than Before (2021-01-01): "
                       L"no file could match."}));
  EXPECT_EQ(window->Folders(), 0);  // nothing was searched
  // The other way round, it searches.
  boxes.clear();
  SetDate(Control(after - idDateBox + idDatePicker), 2020, 12, 31);
  Click(idFindButton);
  ASSERT_TRUE(WaitIdle());
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(window->Folders(), 1);
}

TEST_F(WindowShared, ControlCharactersOfNamesAreShownByTheirCodes) {
  Win32Tree tree;
  tree.File(u"rtl\u202Etxt.exe");
  tree.File(u"plain.txt");
  Find(u"*", tree.Root(), false);
  std::vector<std::u16string> names = Column(ListRows(), ui::ColName);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::u16string>{u"plain.txt", u"rtl<U+202E>txt.exe"}));
  // Opening, copying and dragging go by the exact name.
  int row = 0;
  while (row < window->Store().Count() && window->Store().Name(row) != u"rtl\u202Etxt.exe") ++row;
  ASSERT_LT(row, window->Store().Count());
  HWND list = Control(idFoundFiles);
  ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
  ListView_SetItemState(list, row, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(window->SelectedPaths(),
            (std::vector<std::wstring>{WideString(tree.Path(u"rtl\u202Etxt.exe"))}));
}

TEST_F(WindowShared, TheStatusBarIsCutWithAnEllipsisAndWholeInItsTip) {
  Win32Tree tree;
  tree.File(u"a.txt");
  tree.File(u"rtl\u202Etxt.exe");
  const std::u16string missing = tree.Path(u"this-folder-is-not-there-and-its-name-is-long");
  Find(u"*", tree.Root() + u";" + missing, true);
  const std::u16string text = window->StatusText();
  ASSERT_NE(text.find(u"1 folder(s) could not be read"), std::u16string::npos);
  // The smallest window cannot hold this summary: it ends in an ellipsis.
  ::SetWindowPos(window->Handle(), nullptr, 0, 0, 200, 200, SWP_NOMOVE | SWP_NOZORDER);
  const std::u16string shown = window->StatusShown();
  EXPECT_LT(shown.size(), text.size());
  EXPECT_TRUE(shown.ends_with(u"...")) << std::string(shown.begin(), shown.end());
  EXPECT_EQ(shown.substr(0, shown.size() - 3), text.substr(0, shown.size() - 3));
  // A picture of the cut bar and the rows for a person to look at, in the test's build folder
  // (shown for it only: a shown window is slow to close under Wine without a window manager).
  ::ShowWindow(window->Handle(), SW_SHOWNA);
  ::UpdateWindow(window->Handle());
  RunMessagesUntil(
      *window, [] { return false; }, 300);
  EXPECT_TRUE(SaveWindowPicture(window->Handle(), L"status.png"));
  ::ShowWindow(window->Handle(), SW_HIDE);
  // The tip has it whole, and says how to see the folders.
  EXPECT_EQ(window->StatusTip(), text + u"\n" + std::u16string(ui::kUnreadableListHint));
  // A click on the bar lists them.
  NMHDR click{};
  click.hwndFrom = ::GetDlgItem(window->Handle(), idStatusBar);
  click.idFrom = idStatusBar;
  click.code = NM_CLICK;
  ASSERT_TRUE(click.hwndFrom);
  ::SendMessageW(window->Handle(), WM_NOTIFY, idStatusBar, reinterpret_cast<LPARAM>(&click));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(
      boxes[0].rfind(
          L"Folders not read: 1 folder(s) could not be read:\n" + WideString(missing) + L": ", 0),
      0u)
      << std::string(boxes[0].begin(), boxes[0].end());
  // From the keyboard, the list's menu ends with the same list.
  const auto unreadableItem = [&] {
    HMENU menu = window->MakePopupMenu();
    const int count = ::GetMenuItemCount(menu);
    const UINT last = ::GetMenuItemID(menu, count - 1);
    const UINT state = ::GetMenuState(menu, idUnreadableFoldersItem, MF_BYCOMMAND);
    ::DestroyMenu(menu);
    EXPECT_EQ(last, static_cast<UINT>(idUnreadableFoldersItem));
    return state;
  };
  EXPECT_EQ(unreadableItem() & MF_GRAYED, 0u);
  ::SendMessageW(window->Handle(), WM_COMMAND, idUnreadableFoldersItem, 0);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], boxes[0]);
  // Wide enough, it is shown whole.
  ::SetWindowPos(window->Handle(), nullptr, 0, 0, 3000, 600, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(window->StatusShown(), text);
  // After a search that read every folder, the item is greyed.
  Find(u"*", tree.Root(), true);
  EXPECT_NE(unreadableItem() & MF_GRAYED, 0u);
}

TEST_F(WindowShared, ALongListIsSortedOffTheWindowsThread) {
  Win32Tree tree;
  for (const char16_t* name : {u"c.txt", u"a.txt", u"d.txt", u"b.txt"}) tree.File(name);
  Find(u"*.txt", tree.Root(), false);
  window->List().SetBackgroundSortRows(1);
  const std::vector<std::u16string> arrival = Column(ListRows(), ui::ColName);
  HWND list = Control(idFoundFiles);

  ClickHeader(ui::ColName);
  EXPECT_TRUE(window->List().Sorting());
  // Until the order comes, the list keeps its own, and shows the busy cursor.
  EXPECT_EQ(Column(ListRows(), ui::ColName), arrival);
  ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
  ::SendMessageW(window->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(list),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_APPSTARTING));
  ASSERT_TRUE(RunMessagesUntil(
      *window, [&] { return !window->List().Sorting(); }, 60000));
  EXPECT_EQ(Column(ListRows(), ui::ColName),
            (std::vector<std::u16string>{u"a.txt", u"b.txt", u"c.txt", u"d.txt"}));
  ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
  ::SendMessageW(window->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(list),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_NE(::GetCursor(), ::LoadCursorW(nullptr, IDC_APPSTARTING));

  // A new search begun before the order comes: the order is never put on its rows.
  ClickHeader(ui::ColName);  // descending
  EXPECT_TRUE(window->List().Sorting());
  Find(u"*.txt", tree.Root(), false);
  EXPECT_FALSE(window->List().Sorting());
  // The dropped sort's thread has ended: whatever it posted is in the queue now.
  for (MSG msg; ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);) ::DispatchMessageW(&msg);
  EXPECT_EQ(Column(ListRows(), ui::ColName), arrival);
  EXPECT_EQ(window->SortedColumn(), -1);
}

}  // namespace
}  // namespace vindrel::test
