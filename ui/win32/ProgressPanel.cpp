// The core draws the frames as pixels; here they become DIB sections blended onto white.
#include "ui/win32/ProgressPanel.h"

#include <cstring>

#include "ui/ProgressFrames.h"

namespace vindrel::ui::win32 {

// The window may outlive this object. With its pointer cleared, PanelProc paints plain white
// instead of calling into a destroyed panel.
TProgressPanel::~TProgressPanel() {
  if (fPanel) ::SetWindowLongPtrW(fPanel, GWLP_USERDATA, 0);
  for (HBITMAP frame : fFrames) ::DeleteObject(frame);
}

void TProgressPanel::RegisterClass(HINSTANCE Instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.hInstance = Instance;
  wc.lpfnWndProc = PanelProc;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = kClassName;
  ::RegisterClassExW(&wc);
}

// Expects a window of kClassName, whose PanelProc finds this object through the user data stored
// here. Call it once: a second call would append the frames again.
void TProgressPanel::Attach(HWND Panel) {
  fPanel = Panel;
  ::SetWindowLongPtrW(Panel, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  for (const TProgressFrame& frame : DrawProgressFrames()) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = frame.width;
    info.bmiHeader.biHeight = -frame.height;  // top row first, as the pixels come
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // A frame that cannot be made is left out, so fFrames may be short or empty; Advance and Paint
    // both allow for that.
    if (!bitmap) continue;
    // 0xAARRGGBB in memory order is B, G, R, A: what a 32-bit DIB holds.
    std::memcpy(bits, frame.pixels.data(), frame.pixels.size() * sizeof frame.pixels[0]);
    fFrames.push_back(bitmap);
  }
}

// UpdateWindow sends WM_PAINT directly, so the new frame is drawn before this returns, without
// waiting for the message queue to run dry.
void TProgressPanel::Advance() {
  if (fFrames.empty()) return;
  // With twelve frames, frame 11 is followed by (11 + 1) % 12 = 0.
  fFrame = (fFrame + 1) % static_cast<int>(fFrames.size());
  ::InvalidateRect(fPanel, nullptr, FALSE);
  ::UpdateWindow(fPanel);
}

void TProgressPanel::Paint(HDC Dc, const RECT& Client) const {
  // Drawn off screen first, so that the panel never flickers between frames.
  const int width = Client.right, height = Client.bottom;
  HDC buffer = ::CreateCompatibleDC(Dc);
  HBITMAP canvas = ::CreateCompatibleBitmap(Dc, width, height);
  // The old bitmap is kept to be selected back at the end, since GDI does not delete a bitmap that
  // is still selected into a DC.
  HGDIOBJ oldCanvas = ::SelectObject(buffer, canvas);
  ::FillRect(buffer, &Client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  // False when no frame could be made; the panel then stays white.
  if (fFrame < static_cast<int>(fFrames.size())) {
    HDC source = ::CreateCompatibleDC(Dc);
    HGDIOBJ oldFrame = ::SelectObject(source, fFrames[static_cast<std::size_t>(fFrame)]);
    // Full constant alpha (255), so the pixels' own alpha alone decides the blend; AC_SRC_ALPHA
    // expects colours already multiplied by it.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::GdiAlphaBlend(buffer, (width - kProgressFrameSize) / 2, (height - kProgressFrameSize) / 2,
                    kProgressFrameSize, kProgressFrameSize, source, 0, 0, kProgressFrameSize,
                    kProgressFrameSize, blend);
    ::SelectObject(source, oldFrame);
    ::DeleteDC(source);
  }
  ::BitBlt(Dc, 0, 0, width, height, buffer, 0, 0, SRCCOPY);
  ::SelectObject(buffer, oldCanvas);
  ::DeleteObject(canvas);
  ::DeleteDC(buffer);
}

LRESULT CALLBACK TProgressPanel::PanelProc(HWND Hwnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  auto* self = reinterpret_cast<TProgressPanel*>(::GetWindowLongPtrW(Hwnd, GWLP_USERDATA));
  switch (Msg) {
    case WM_ERASEBKGND:
      // Reports the background as erased: WM_PAINT fills the whole client area itself, and erasing
      // first would flicker.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(Hwnd, &ps);
      RECT client;
      ::GetClientRect(Hwnd, &client);
      // Null before Attach and after the panel object is gone.
      if (self)
        self->Paint(dc, client);
      else
        ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
      ::EndPaint(Hwnd, &ps);
      return 0;
    }
    default:
      return ::DefWindowProcW(Hwnd, Msg, WParam, LParam);
  }
}

}  // namespace vindrel::ui::win32
