#include "ui/win32/SpeedButton.h"

#include <commctrl.h>

namespace vindrel::ui::win32 {

namespace {

bool Inside(HWND Button, LPARAM At) {
  RECT r{};
  ::GetClientRect(Button, &r);
  const POINT p{static_cast<short>(LOWORD(At)), static_cast<short>(HIWORD(At))};
  return ::PtInRect(&r, p) != FALSE;
}

// The button's own mouse handling sets the focus on it: here the press is tracked with the
// mouse captured instead, pushed while the pointer is over the button, and a release over it
// is the click.
LRESULT CALLBACK SpeedButtonProc(HWND Hwnd, UINT Msg, WPARAM WParam, LPARAM LParam, UINT_PTR,
                                 DWORD_PTR) {
  switch (Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      ::SetCapture(Hwnd);
      ::SendMessageW(Hwnd, BM_SETSTATE, TRUE, 0);
      return 0;
    case WM_MOUSEMOVE:
      if (::GetCapture() == Hwnd) ::SendMessageW(Hwnd, BM_SETSTATE, Inside(Hwnd, LParam), 0);
      return 0;
    case WM_LBUTTONUP: {
      if (::GetCapture() != Hwnd) return 0;
      const bool click = Inside(Hwnd, LParam);
      ::ReleaseCapture();  // unpushes it (WM_CAPTURECHANGED)
      if (click)
        ::SendMessageW(::GetParent(Hwnd), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(Hwnd), BN_CLICKED),
                       reinterpret_cast<LPARAM>(Hwnd));
      return 0;
    }
    case WM_CAPTURECHANGED:
      ::SendMessageW(Hwnd, BM_SETSTATE, FALSE, 0);
      break;
    default:
      break;
  }
  return ::DefSubclassProc(Hwnd, Msg, WParam, LParam);
}

}  // namespace

void KeepFocusOff(HWND Button) {
  ::SetWindowSubclass(Button, &SpeedButtonProc, 0, 0);
}

}  // namespace vindrel::ui::win32
