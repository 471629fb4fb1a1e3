// The window maximised and restored by the keyboard (Alt+Space, then the system menu's
// letter): the size grip goes and comes back, and the controls are laid out and painted over
// the whole client area.
#include "tests/win32ui/LiveWindow.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include "tests/win32/Win32Tree.h"
#include "ui/win32/Screenshot.h"
#include "ui/win32/Text.h"

namespace vindrel::test {
namespace {

using namespace ui::win32;

// Whatever waits to be painted is painted now; nothing more is invalidated, so a control
// the window forgot to repaint stays as it was.
void Paint(TLiveWindow& Live) {
  Live.Run([](TMainWindow& w) {
    ::RedrawWindow(w.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ::GdiFlush();
  });
}

// A rectangle in the window's client coordinates.
RECT InClient(HWND Window, HWND Control) {
  RECT r{};
  ::GetWindowRect(Control, &r);
  ::MapWindowPoints(HWND_DESKTOP, Window, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The gaps between a control and the client area's right and bottom edges.
std::pair<long, long> Margins(HWND Window, HWND Control) {
  RECT client{};
  ::GetClientRect(Window, &client);
  const RECT r = InClient(Window, Control);
  return {client.right - r.right, client.bottom - r.bottom};
}

// What the screen shows in the status bar's bottom-right corner, where the grip is drawn (its
// last columns, the part's edge, left out): pixels off the bar's face colour.
int GripPixels(HWND Bar) {
  RECT r{};
  ::GetWindowRect(Bar, &r);
  HDC screen = ::GetDC(nullptr);
  int off = 0;
  for (int y = r.bottom - 14; y < r.bottom - 2; ++y)
    for (int x = r.right - 14; x < r.right - 3; ++x)
      off += ::GetPixel(screen, x, y) != ::GetSysColor(COLOR_BTNFACE);
  ::ReleaseDC(nullptr, screen);
  return off;
}

// The dark pixels of the button's caption ("..."), as the screen shows it inside its edges;
// none when the button is not painted as one (its face colour not the most of it).
int CaptionPixels(HWND Button) {
  RECT r{};
  ::GetWindowRect(Button, &r);
  HDC screen = ::GetDC(nullptr);
  int dark = 0, face = 0, all = 0;
  for (int y = r.top + 3; y < r.bottom - 3; ++y) {
    for (int x = r.left + 3; x < r.right - 3; ++x) {
      const COLORREF c = ::GetPixel(screen, x, y);
      ++all;
      face += c == ::GetSysColor(COLOR_BTNFACE);
      dark += GetRValue(c) < 0xa0 && GetGValue(c) < 0xa0 && GetBValue(c) < 0xa0;
    }
  }
  ::ReleaseDC(nullptr, screen);
  return 2 * face > all ? dark : 0;
}

// Where the mouse would grab the frame at the status bar's corner.
LRESULT CornerHit(HWND Bar) {
  RECT r{};
  ::GetWindowRect(Bar, &r);
  return ::SendMessageW(Bar, WM_NCHITTEST, 0, MAKELPARAM(r.right - 2, r.bottom - 2));
}

TEST(WindowMaximise, TheSizeGripGoesAndComesBackAndTheControlsFillTheWindow) {
  Win32Tree tree;
  TLiveWindow live([&](TMainWindow& w) { SetWindowText(w.Control(idLocation), tree.Root()); });
  HWND window = live.Handle(), bar = live.Control(idStatusBar);
  const HWND anchored[] = {live.Control(idFoundFiles), live.Control(idFindButton),
                           live.Control(idSpeedButton1)};
  std::vector<std::pair<long, long>> normal;
  for (HWND c : anchored) normal.push_back(Margins(window, c));
  RECT before{};
  ::GetClientRect(window, &before);
  Paint(live);
  ASSERT_GT(GripPixels(bar), 0) << "no grip to begin with";
  ASSERT_GT(CaptionPixels(live.Control(idSpeedButton1)), 0) << "no caption to begin with";

  for (const bool maximised : {true, false}) {
    SCOPED_TRACE(maximised ? "maximised" : "restored");
    live.Keys({Alt(VK_SPACE), {static_cast<WORD>(maximised ? 'X' : 'R')}});
    Paint(live);
    ASSERT_EQ(::IsZoomed(window) != FALSE, maximised);
    RECT client{};
    ::GetClientRect(window, &client);
    if (maximised) {
      EXPECT_GT(client.right, before.right);
      EXPECT_GT(client.bottom, before.bottom);
    } else {
      EXPECT_EQ(client.right, before.right);
      EXPECT_EQ(client.bottom, before.bottom);
    }
    SaveWindowPicture(bar, maximised ? L"status-maximised.png" : L"status-restored.png");

    const bool grip = (::GetWindowLongPtrW(bar, GWL_STYLE) & SBARS_SIZEGRIP) != 0;
    EXPECT_EQ(grip, !maximised);
    EXPECT_EQ(CornerHit(bar), maximised ? HTCLIENT : HTBOTTOMRIGHT);
    if (maximised) {
      EXPECT_EQ(GripPixels(bar), 0) << "a grip, or a corner left unpainted";
    } else {
      EXPECT_GT(GripPixels(bar), 0);
    }

    // The status bar along the whole bottom, the list down to it, the anchored controls at
    // their distances from the right and bottom edges.
    const RECT status = InClient(window, bar);
    EXPECT_EQ(status.left, 0);
    EXPECT_EQ(status.right, client.right);
    EXPECT_EQ(status.bottom, client.bottom);
    for (std::size_t i = 0; i < std::size(anchored); ++i) {
      SCOPED_TRACE("control " + std::to_string(::GetDlgCtrlID(anchored[i])));
      EXPECT_EQ(Margins(window, anchored[i]).first, normal[i].first);
      if (anchored[i] == live.Control(idFoundFiles)) {
        EXPECT_EQ(Margins(window, anchored[i]).second, normal[i].second);
      }
    }
    // Moved, and painted at its new place.
    EXPECT_GT(CaptionPixels(live.Control(idSpeedButton1)), 0);
    EXPECT_EQ(live.Focus(), live.Control(idFileName));
    EXPECT_TRUE(live.Answers());
  }
}

}  // namespace
}  // namespace vindrel::test
