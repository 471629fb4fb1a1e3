// Looked up at run time: the functions are newer than the oldest system the program runs on.
#include "ui/win32/Dpi.h"

namespace vindrel::ui::win32 {

namespace {

template <typename F>
F User32(const char* Name) {
  return reinterpret_cast<F>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), Name)));
}

}  // namespace

UINT WindowDpi(HWND Window) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto getDpi = User32<GetDpiForWindowFn>("GetDpiForWindow");
  if (getDpi) {
    if (const UINT dpi = getDpi(Window)) return dpi;
  }
  HDC dc = ::GetDC(Window);
  const int dpi = ::GetDeviceCaps(dc, LOGPIXELSX);
  ::ReleaseDC(Window, dc);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

void AdjustFrameForDpi(RECT& Rect, DWORD Style, DWORD ExStyle, UINT Dpi) {
  using AdjustFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto adjust = User32<AdjustFn>("AdjustWindowRectExForDpi");
  if (!adjust || !adjust(&Rect, Style, FALSE, ExStyle, Dpi))
    ::AdjustWindowRectEx(&Rect, Style, FALSE, ExStyle);
}

}  // namespace vindrel::ui::win32
