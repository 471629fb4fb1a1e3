// The window's values remembered in the registry (a key of the test's own under
// HKCU\Software) and brought back by the next window.
#include "tests/win32ui/WindowFixture.h"

#include <commctrl.h>

#include "platform/Paths.h"
#include "ui/win32/FormControls.h"
#include "ui/win32/RegistryValues.h"
#include "ui/win32/Text.h"

namespace vindrel::test {
namespace {

using namespace ui::win32;

// Gives each test a registry key that is empty at the start and removed at the end. Registry()
// makes a new object on the same path at each call, so two windows share values through the
// registry alone, not through anything in memory.
class WindowSettings : public WindowFixture {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time off each other's key. A key left
    // by an earlier process with the same id is deleted next.
    path = L"Software\\Vindrel-test-" + std::to_wstring(::GetCurrentProcessId());
    ::RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
    WindowFixture::SetUp();
  }
  // The window goes first: with the key deleted before it, a value written during its destruction
  // could bring the key back.
  void TearDown() override {
    WindowFixture::TearDown();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
  }
  std::unique_ptr<ui::TKeyValues> Registry() const {
    return std::make_unique<TRegistryValues>(HKEY_CURRENT_USER, path);
  }
  std::u16string Text(int Id) const { return WindowText(Control(Id)); }
  LRESULT Check(int Id) const { return ::SendMessageW(Control(Id), BM_GETCHECK, 0, 0); }

  std::wstring path;
};

TEST_F(WindowSettings, TheFirstStartShowsTheDefaults) {
  // Replaces the window SetUp made without settings. The key is still empty, so whatever shows is
  // a default.
  MakeWindow(Registry());
  EXPECT_EQ(Text(idFileName), u"*.txt");
  EXPECT_EQ(Text(idLocation), platform::HomeDirectory());
  EXPECT_EQ(Check(idThreaded), BST_CHECKED);
  EXPECT_EQ(Check(idAttribute + 2), BST_UNCHECKED);      // Hidden
  EXPECT_EQ(Check(idAttribute + 0), BST_INDETERMINATE);  // Archive
  EXPECT_EQ(::SendMessageW(Control(idSizeMinUnit), CB_GETCURSEL, 0, 0), 1);
  EXPECT_FALSE(::IsWindowEnabled(Control(idDatePicker)));
}

TEST_F(WindowSettings, ValuesComeBackAtTheNextStart) {
  MakeWindow(Registry());
  SetText(idFileName, u"*.md;*.txt");
  SetText(idLocation, u"C:\\windows\\");
  SetText(idPhrase, u"\u00fcber");
  SetTicked(idWholeWord, true);
  SetTicked(idSubfolders, false);
  SetTicked(idThreaded, false);
  // Clicks are used here because SetTicked can only set or clear, and the grayed state has to be
  // remembered too.
  Click(idAttribute + 2);  // Hidden: clear to grayed
  Click(idAttribute + 4);  // Directory: clear to grayed
  Click(idAttribute + 4);  // and on to ticked
  ::SendMessageW(Control(idSizeMax), UDM_SETPOS32, 0, 250);
  ::SendMessageW(Control(idSizeMaxUnit), CB_SETCURSEL, 2, 0);
  SetText(idFilters, u"*\\build\\*\r\n>*.txt");
  // A picker's id lies as far from idDatePicker as its box's id from idDateBox: idDateBox + 3 goes
  // with idDatePicker + 3.
  const int box = DateBoxId(2), picker = box - idDateBox + idDatePicker;  // Modified before
  // BM_CLICK notifies the window as a user's click does; BM_SETCHECK would change the tick without
  // telling it.
  Click(box);
  SYSTEMTIME day{};
  day.wYear = 2015;
  day.wMonth = 7;
  day.wDay = 1;
  ::SendMessageW(Control(picker), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&day));
  // The new size is taken from the present one, 40 wider and 30 higher, so a window that merely
  // opens at its default size fails the check below.
  RECT frame{};
  ::GetWindowRect(window->Handle(), &frame);
  ::SetWindowPos(window->Handle(), nullptr, 0, 0, frame.right - frame.left + 40,
                 frame.bottom - frame.top + 30, SWP_NOMOVE | SWP_NOZORDER);
  ListView_SetColumnWidth(Control(idFoundFiles), ui::ColSize, 91);
  ::SendMessageW(window->Handle(), WM_CLOSE, 0, 0);  // written as the window closes

  MakeWindow(Registry());
  EXPECT_EQ(Text(idFileName), u"*.md;*.txt");
  EXPECT_EQ(Text(idLocation), u"C:\\windows\\");
  EXPECT_EQ(Text(idPhrase), u"\u00fcber");
  EXPECT_EQ(Check(idWholeWord), BST_CHECKED);
  EXPECT_EQ(Check(idSubfolders), BST_UNCHECKED);
  EXPECT_EQ(Check(idThreaded), BST_UNCHECKED);
  EXPECT_EQ(Check(idAttribute + 2), BST_INDETERMINATE);
  EXPECT_EQ(Check(idAttribute + 4), BST_CHECKED);
  EXPECT_EQ(::SendMessageW(Control(idSizeMax), UDM_GETPOS32, 0, 0), 250);
  EXPECT_EQ(::SendMessageW(Control(idSizeMaxUnit), CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(Text(idFilters), u"*\\build\\*\r\n>*.txt");
  EXPECT_EQ(Check(box), BST_CHECKED);
  EXPECT_TRUE(::IsWindowEnabled(Control(picker)));
  SYSTEMTIME shown{};
  ::SendMessageW(Control(picker), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown));
  EXPECT_EQ(shown.wYear, 2015);
  EXPECT_EQ(shown.wMonth, 7);
  EXPECT_EQ(shown.wDay, 1);
  RECT restored{};
  ::GetWindowRect(window->Handle(), &restored);
  EXPECT_EQ(restored.right - restored.left, frame.right - frame.left + 40);
  EXPECT_EQ(restored.bottom - restored.top, frame.bottom - frame.top + 30);
  EXPECT_EQ(ListView_GetColumnWidth(Control(idFoundFiles), ui::ColSize), 91);
}

// Stores text where a number is wanted and a binary value for a tick box, with a good value beside
// them to show that a bad entry does not stop the others from being read.
TEST_F(WindowSettings, AValueThatCannotBeReadKeepsItsDefault) {
  TRegistryValues store(HKEY_CURRENT_USER, path);
  store.SetValue(u"Size/AtLeast", u"lots");
  store.SetValue(u"Name/FileName", u"*.log");
  HKEY key = nullptr;
  // Asserted, so that the test ends here rather than writing through a null key.
  ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, (path + L"\\Window").c_str(), 0, nullptr, 0,
                              KEY_SET_VALUE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const DWORD binary = 7;
  ::RegSetValueExW(key, L"Threaded", 0, REG_BINARY, reinterpret_cast<const BYTE*>(&binary),
                   sizeof binary);
  ::RegCloseKey(key);
  MakeWindow(Registry());
  EXPECT_EQ(::SendMessageW(Control(idSizeMin), UDM_GETPOS32, 0, 0), 0);
  EXPECT_EQ(Text(idFileName), u"*.log");
  EXPECT_EQ(Check(idThreaded), BST_CHECKED);
}

}  // namespace
}  // namespace vindrel::test
