// The window's own boxes, the real ones, opened and closed by real keys and clicks: the focus
// comes back to the control that had it, and the key that closed a box does nothing more.
#include "tests/win32ui/LiveWindow.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/win32/Win32Tree.h"
#include "ui/Keys.h"
#include "ui/win32/Text.h"

namespace vindrel::test {
namespace {

using namespace ui::win32;

std::wstring TextOf(HWND Control) {
  return WideString(WindowText(Control));
}

std::wstring ClassOf(HWND Window) {
  wchar_t name[64] = {};
  ::GetClassNameW(Window, name, 64);
  return name;
}

// A warning from Find (At Least above At Most) in a real message box, closed by Enter: the
// Enter goes to the box alone, so Find neither runs nor warns again.
TEST(WindowBoxes, AWarningClosedByEnterGivesTheFocusBack) {
  struct Case {
    const char* name;
    int page;
    TChord key;  // puts the focus on `focus`
    int focus;
  };
  const Case cases[] = {
      {"At Least", ui::pgSizeAttributes, Alt('L'), idSizeMinEdit},
      {"Location", ui::pgNameLocation, Alt('L'), idLocation},
      {"Threaded", ui::pgNameLocation, Alt('H'), idThreaded},
  };
  Win32Tree tree;
  tree.File(u"a.txt");
  auto shown = std::make_shared<int>(0);
  TLiveWindow live([&](TMainWindow& w) {
    SetWindowText(w.Control(idLocation), tree.Root());
    SetWindowText(w.Control(idSizeMinEdit), u"5");
    SetWindowText(w.Control(idSizeMaxEdit), u"1");
    // The real box, counted.
    w.SetMessageBox([shown](HWND Owner, const wchar_t* Text, const wchar_t* Caption, UINT Type) {
      ++*shown;
      return ::MessageBoxW(Owner, Text, Caption, Type);
    });
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    live.Run([&](TMainWindow& w) { w.ShowPage(c.page); });
    live.Keys({c.key});
    if (c.focus == idThreaded) live.Keys({c.key});  // Alt+H ticks it: once more, as it was
    ASSERT_EQ(live.Focus(), live.Control(c.focus));
    const std::wstring status = TextOf(live.Control(idStatusBar));
    *shown = 0;

    live.Keys({{VK_RETURN}});  // Find
    const HWND box = live.WaitForBox();
    ASSERT_NE(box, nullptr) << "no box in front";
    EXPECT_EQ(ClassOf(box), L"#32770");
    EXPECT_EQ(TextOf(box), L"Warning");
    EXPECT_FALSE(::IsWindowEnabled(live.Handle()));

    live.Keys({{VK_RETURN}});  // OK
    EXPECT_FALSE(::IsWindow(box));
    EXPECT_EQ(live.Box(), nullptr);
    EXPECT_TRUE(live.Answers());
    EXPECT_EQ(*shown, 1);  // not warned again: Find did not run a second time
    EXPECT_EQ(TextOf(live.Control(idStatusBar)), status);
    EXPECT_EQ(::GetForegroundWindow(), live.Handle());
    EXPECT_EQ(live.Focus(), live.Control(c.focus));
  }
}

// The folder picker behind "...", opened by a click while Location has the focus, closed by
// Esc: the focus is in Location again (the button never takes it) and Location is unchanged.
TEST(WindowBoxes, TheFolderPickerClosedByEscGivesTheFocusBack) {
  Win32Tree tree;
  TLiveWindow live([&](TMainWindow& w) { SetWindowText(w.Control(idLocation), tree.Root()); });
  live.Keys({Alt('L')});
  ASSERT_EQ(live.Focus(), live.Control(idLocation));
  const std::wstring location = TextOf(live.Control(idLocation));

  live.Click(live.Control(idSpeedButton1));
  const HWND picker = live.WaitForBox();
  ASSERT_NE(picker, nullptr) << "no folder picker in front";
  EXPECT_EQ(TextOf(picker), L"Browse for Folder");

  live.Keys({{VK_ESCAPE}});
  EXPECT_FALSE(::IsWindow(picker));
  EXPECT_TRUE(live.Answers());
  EXPECT_EQ(::GetForegroundWindow(), live.Handle());
  EXPECT_EQ(live.Focus(), live.Control(idLocation))
      << "the focus is on control " << ::GetDlgCtrlID(live.Focus());
  EXPECT_EQ(TextOf(live.Control(idLocation)), location);
}

// Export's save box, opened from the list's menu by the keyboard (Shift+F10, E), closed by
// Esc: the focus is in the list again and nothing was written.
TEST(WindowBoxes, ExportsSaveBoxClosedByEscGivesTheFocusBack) {
  Win32Tree tree;
  tree.File(u"a.txt");
  TLiveWindow live([&](TMainWindow& w) { SetWindowText(w.Control(idLocation), tree.Root()); });
  live.Keys({Alt('F')});
  live.WaitIdle();
  int rows = 0;
  live.Run([&](TMainWindow& w) { rows = w.Store().Count(); });
  ASSERT_EQ(rows, 1);
  // File Name, then back past Find to the list.
  live.Keys({Alt('N'), Shift(VK_TAB), Shift(VK_TAB)});
  ASSERT_EQ(live.Focus(), live.Control(idFoundFiles));
  const std::wstring status = TextOf(live.Control(idStatusBar));

  live.Keys({Shift(VK_F10), {'E'}});
  const HWND saveBox = live.WaitForBox();
  ASSERT_NE(saveBox, nullptr) << "no save box in front";

  live.Keys({{VK_ESCAPE}});
  EXPECT_FALSE(::IsWindow(saveBox));
  EXPECT_TRUE(live.Answers());
  EXPECT_EQ(::GetForegroundWindow(), live.Handle());
  EXPECT_EQ(live.Focus(), live.Control(idFoundFiles));
  EXPECT_EQ(TextOf(live.Control(idStatusBar)), status);  // no export done
}

}  // namespace
}  // namespace vindrel::test
