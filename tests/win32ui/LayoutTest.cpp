// The pages, the Tab cycle and the boxes of the real window.
#include "tests/win32ui/WindowFixture.h"

#include <commctrl.h>

#include <cstdlib>
#include <iterator>

#include "ui/TabOrder.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/FormControls.h"

namespace vindrel::test {
namespace {

using namespace ui::win32;

// The controls Tab reaches from Find, in order, until it comes back to Find.
std::vector<HWND> TabCycle(HWND Window, HWND From) {
  // From goes in first, and the walk ends when the dialog manager comes back to it or finds no
  // next control, so the result can be compared with an expected order that also begins with Find.
  std::vector<HWND> cycle{From};
  for (HWND next = ::GetNextDlgTabItem(Window, From, FALSE); next && next != From;
       next = ::GetNextDlgTabItem(Window, next, FALSE)) {
    cycle.push_back(next);
    // A ring that does not lead back to From would loop for ever. The walk gives up at 101
    // entries, and the comparison then fails with the list shown.
    if (cycle.size() > 100) break;
  }
  return cycle;
}

TEST_F(WindowFixture, TabWalksFindStopThePageOnShowThreadedAndTheList) {
  for (int page = 0; page < ui::kPageCount; ++page) {
    // The date page has inner pages with controls of their own, while the other pages run once,
    // with inner 0.
    for (int inner = 0; inner < (page == ui::pgDateTime ? kDatePageCount : 1); ++inner) {
      SCOPED_TRACE(testing::Message() << "page " << page << " inner " << inner);
      window->ShowPage(page);
      if (page == ui::pgDateTime) window->ShowSubpage(inner);
      // Inner page 0 ticks box 0 and inner page 1 ticks box 2, so a picker of the inner page being
      // shown is enabled.
      if (page == ui::pgDateTime) {
        // A ticked box enables its picker, which then joins the cycle.
        Click(DateBoxId(2 * inner));
      }
      std::vector<HWND> expected;
      for (const ui::TControlRef& ref : ui::TabOrder(static_cast<ui::TPage>(page), inner)) {
        HWND control = window->ControlOf(ref);
        ASSERT_NE(control, nullptr);
        // GetNextDlgTabItem passes over disabled controls, so they are left out of the expected
        // order too.
        if (::IsWindowEnabled(control)) expected.push_back(control);
      }
      EXPECT_EQ(TabCycle(window->Handle(), Control(idFindButton)), expected);
    }
  }
}

TEST_F(WindowFixture, AnAttributeBoxGoesFromClearToGrayedToTickedAndBack) {
  HWND hidden = Control(idAttribute + 2);  // Hidden starts clear
  // The state is read before the click, so four reads surround three steps: clear, grayed, ticked,
  // clear.
  const LRESULT states[] = {BST_UNCHECKED, BST_INDETERMINATE, BST_CHECKED, BST_UNCHECKED};
  for (LRESULT state : states) {
    EXPECT_EQ(::SendMessageW(hidden, BM_GETCHECK, 0, 0), state);
    Click(idAttribute + 2);
  }
}

TEST_F(WindowFixture, ATickedBoxEnablesOnlyItsOwnPicker) {
  // A picker has the same offset from idDatePicker as its box has from idDateBox: the box
  // idDateBox + 3 belongs to the picker idDatePicker + 3.
  const int box = TimeBoxId(0), picker = TimeBoxId(0) - idDateBox + idDatePicker;
  EXPECT_FALSE(::IsWindowEnabled(Control(picker)));
  Click(box);
  EXPECT_TRUE(::IsWindowEnabled(Control(picker)));
  EXPECT_FALSE(::IsWindowEnabled(Control(DateBoxId(0) - idDateBox + idDatePicker)));
  Click(box);
  EXPECT_FALSE(::IsWindowEnabled(Control(picker)));
}

// The control's rectangle in its parent's client coordinates, so a move of the whole window does
// not show in it. The RECT is mapped as two points, its top-left and bottom-right corners.
RECT Placed(HWND Control) {
  RECT r{};
  ::GetWindowRect(Control, &r);
  ::MapWindowPoints(HWND_DESKTOP, ::GetParent(Control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST_F(WindowFixture, WideningStretchesTheEditsAndMovesTheButtons) {
  RECT frame{};
  ::GetWindowRect(window->Handle(), &frame);
  // Measured before the resize. The window then grows by 100 across and 50 down, and the checks
  // below expect exactly these amounts.
  const RECT find = Placed(Control(idFindButton)), name = Placed(Control(idFileName));
  const RECT list = Placed(Control(idFoundFiles)), tabs = Placed(Control(idPageControl));
  ::SetWindowPos(window->Handle(), nullptr, 0, 0, frame.right - frame.left + 100,
                 frame.bottom - frame.top + 50, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(Placed(Control(idFindButton)).left, find.left + 100);
  EXPECT_EQ(Placed(Control(idFindButton)).top, find.top);
  // A stretched edit keeps its left edge while its right edge follows the window. Find, above,
  // moves as a whole.
  EXPECT_EQ(Placed(Control(idFileName)).right, name.right + 100);
  EXPECT_EQ(Placed(Control(idFileName)).left, name.left);
  EXPECT_EQ(Placed(Control(idFoundFiles)).bottom, list.bottom + 50);
  EXPECT_EQ(Placed(Control(idFoundFiles)).right, list.right + 100);
  // The tabbed area keeps its height.
  EXPECT_EQ(Placed(Control(idPageControl)).bottom, tabs.bottom);
}

// The height of the font the control reports, or 0 when it has none or the font cannot be read.
// lfHeight is negative when it gives the character height, hence the absolute value.
int FontHeight(HWND Control) {
  LOGFONTW font{};
  const auto handle = reinterpret_cast<HFONT>(::SendMessageW(Control, WM_GETFONT, 0, 0));
  if (!handle || !::GetObjectW(handle, sizeof font, &font)) return 0;
  return std::abs(font.lfHeight);
}

TEST_F(WindowFixture, AMonitorOfTwiceTheScaleDoublesTheFontAndTheLayout) {
  HWND w = window->Handle();
  const UINT dpi = WindowDpi(w);
  const HWND controls[] = {Control(idFindButton), Control(idFileName), Control(idFoundFiles),
                           Control(idStatusBar)};
  std::vector<int> heights;
  for (HWND c : controls) heights.push_back(FontHeight(c));
  // Kept so that the old handle can be tested after the change. GetObjectType gives 0 for a handle
  // that is no longer an object, so it must be shown to be valid first.
  const auto oldFont = reinterpret_cast<HFONT>(::SendMessageW(controls[0], WM_GETFONT, 0, 0));
  ASSERT_NE(::GetObjectType(oldFont), 0u);
  const RECT find = Placed(Control(idFindButton)), name = Placed(Control(idFileName));
  const RECT stop = Placed(Control(idStopButton));
  RECT frame{};
  ::GetWindowRect(w, &frame);
  // Twice the frame's size from the same top-left corner: a frame from 100 to 700 across becomes
  // 100 to 1300.
  RECT suggested{frame.left, frame.top, frame.left + 2 * (frame.right - frame.left),
                 frame.top + 2 * (frame.bottom - frame.top)};
  ::SendMessageW(w, WM_DPICHANGED, MAKEWPARAM(2 * dpi, 2 * dpi),
                 reinterpret_cast<LPARAM>(&suggested));

  for (std::size_t i = 0; i < std::size(controls); ++i) {
    ASSERT_GT(heights[i], 0) << i;
    // One unit of slack for rounding the font's height at either scale.
    EXPECT_NEAR(FontHeight(controls[i]), 2 * heights[i], 1) << i;
  }
  // The font it replaced is gone.
  EXPECT_EQ(::GetObjectType(oldFont), 0u);
  // Everything about twice as large (the layout follows the new font's own measures, which
  // do not scale exactly), in the same places relative to each other.
  const auto twice = [](int Before, int After) {
    // The slack is two pixels plus a twentieth of the old measure, in whole numbers: 100 may
    // become 193 to 207.
    EXPECT_NEAR(After, 2 * Before, 2 + Before / 20) << Before << " became " << After;
  };
  const RECT find2 = Placed(Control(idFindButton)), name2 = Placed(Control(idFileName));
  twice(find.right - find.left, find2.right - find2.left);
  twice(find.bottom - find.top, find2.bottom - find2.top);
  twice(name.left, name2.left);
  twice(name.top, name2.top);
  // Placed measures from the parent, so the gap between the two buttons means something only when
  // they share one.
  ASSERT_EQ(::GetParent(Control(idStopButton)), ::GetParent(Control(idFindButton)));
  twice(stop.top - find.bottom, Placed(Control(idStopButton)).top - find2.bottom);
  EXPECT_LT(Placed(Control(idPageControl)).bottom, Placed(Control(idFoundFiles)).top);
}

TEST_F(WindowFixture, TheWindowCannotBeMadeSmallerThanItsMinimum) {
  ::SetWindowPos(window->Handle(), nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
  MINMAXINFO info{};
  ::SendMessageW(window->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  // The limits are read from the window's answer to WM_GETMINMAXINFO. The structure starts at
  // zero, so the numbers come from its handling of the message.
  EXPECT_GE(info.ptMinTrackSize.x, 560);
  EXPECT_GE(info.ptMinTrackSize.y, 400);
}

TEST_F(WindowFixture, CtrlTabShowsTheNextPage) {
  window->ShowPage(0);
  ::SetFocus(Control(idFileName));
  // The key is Page Down (VK_NEXT), handed to PreTranslate as the message loop would do it.
  MSG key{Control(idFileName), WM_KEYDOWN, VK_NEXT, 0, 0, {}};
  BYTE keys[256] = {};
  // The message does not carry the modifiers, so Ctrl is set in the thread's keyboard state, where
  // 0x80 means down. It is cleared afterwards, or later keys on this thread would seem to have
  // Ctrl held.
  keys[VK_CONTROL] = 0x80;
  ::SetKeyboardState(keys);
  EXPECT_TRUE(window->PreTranslate(key));
  keys[VK_CONTROL] = 0;
  ::SetKeyboardState(keys);
  EXPECT_EQ(window->PageIndex(), 1);
  EXPECT_TRUE(Shown(::GetParent(window->DateTabs())));    // the Date & Time page
  EXPECT_FALSE(Shown(::GetParent(Control(idFileName))));  // the Name & Location page
}

TEST_F(WindowFixture, ALabelsUnderlinedLetterTakesTheFocusToItsField) {
  const struct {
    wchar_t letter;
    int field;
  } rows[] = {{L'n', idFileName}, {L'l', idLocation}, {L'c', idPhrase}};
  // The focus moves only within a window that is shown and active.
  ::ShowWindow(window->Handle(), SW_SHOW);
  ::SetForegroundWindow(window->Handle());
  // The focus goes back to Find before each letter, so a field found focused was reached by that
  // letter.
  for (const auto& row : rows) {
    ::SetFocus(Control(idFindButton));
    MSG key{Control(idFindButton), WM_SYSCHAR, row.letter, 1 << 29, 0, {}};  // with Alt
    EXPECT_TRUE(window->PreTranslate(key));
    EXPECT_EQ(::GetFocus(), Control(row.field)) << char(row.letter);
  }
}

TEST_F(WindowFixture, EachTimerTickShowsTheNextOfTwelveFrames) {
  const int first = window->ProgressFrame();
  for (int tick = 1; tick <= 12; ++tick) {
    ::SendMessageW(window->Handle(), WM_TIMER, kProgressTimer, 0);
    // Ticks are sent directly, without waiting for a timer. Starting from frame 10, the third tick
    // gives 13 % 12 = 1, and the twelfth is back at 10.
    EXPECT_EQ(window->ProgressFrame(), (first + tick) % 12);
  }
}

}  // namespace
}  // namespace vindrel::test
