// The screen's pixels through GDI, the PNG through GDI+ (both part of every Windows).
#include "ui/win32/Screenshot.h"

#include <gdiplus.h>

#include <memory>

namespace vindrel::ui::win32 {

namespace {

// GDI+'s PNG encoder.
constexpr CLSID kPngEncoder = {
    0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

// Keeps GDI+ running for as long as the object lives; shutdown is called only with a token that a
// successful start has filled.
class TGdiplus {
 public:
  TGdiplus() {
    Gdiplus::GdiplusStartupInput input;
    fOk = Gdiplus::GdiplusStartup(&fToken, &input, nullptr) == Gdiplus::Ok;
  }
  ~TGdiplus() {
    if (fOk) Gdiplus::GdiplusShutdown(fToken);
  }
  bool Ok() const { return fOk; }

 private:
  ULONG_PTR fToken = 0;
  bool fOk = false;
};

// A null window means the whole screen, so its coordinates match those of GetWindowRect. A DC from
// GetDC is released, whereas one from CreateCompatibleDC is deleted.
struct TScreenDc {
  HDC dc = ::GetDC(nullptr);
  ~TScreenDc() { ::ReleaseDC(nullptr, dc); }
};
struct TMemoryDc {
  HDC dc;
  explicit TMemoryDc(HDC Like) : dc(::CreateCompatibleDC(Like)) {}
  ~TMemoryDc() { ::DeleteDC(dc); }
};
struct TBitmap {
  HBITMAP bitmap;
  ~TBitmap() { ::DeleteObject(bitmap); }
};

}  // namespace

// The pixels are copied from the screen and not drawn by the window, so anything covering it is in
// the picture too.
bool SaveWindowPicture(HWND Window, const std::wstring& Path) {
  RECT r{};
  if (!::GetWindowRect(Window, &r)) return false;
  const int width = r.right - r.left, height = r.bottom - r.top;
  TScreenDc screen;
  TMemoryDc memory(screen.dc);
  TBitmap bitmap{::CreateCompatibleBitmap(screen.dc, width, height)};
  if (!screen.dc || !memory.dc || !bitmap.bitmap) return false;
  // The old object is put back before GDI+ reads the bitmap and before it is deleted: neither may
  // happen while it is selected into a DC.
  HGDIOBJ old = ::SelectObject(memory.dc, bitmap.bitmap);
  const bool copied = ::BitBlt(memory.dc, 0, 0, width, height, screen.dc, r.left, r.top,
                               SRCCOPY | CAPTUREBLT) != FALSE;
  ::SelectObject(memory.dc, old);
  if (!copied) return false;

  // Declared before `image`, so that the image is destroyed first; GDI+ objects must not outlive
  // the shutdown.
  TGdiplus gdiplus;
  if (!gdiplus.Ok()) return false;
  auto image = std::make_unique<Gdiplus::Bitmap>(bitmap.bitmap, static_cast<HPALETTE>(nullptr));
  return image->Save(Path.c_str(), &kPngEncoder, nullptr) == Gdiplus::Ok;
}

// Page 1 of "shot.PNG" is "shot-2.png", and page 1 of "shot" is the same. Page 0 gets no extension
// added.
std::wstring PagePicturePath(const std::wstring& Path, int Page) {
  if (Page == 0) return Path;
  std::wstring stem = Path;
  if (stem.size() >= 4 && ::lstrcmpiW(stem.c_str() + stem.size() - 4, L".png") == 0)
    stem.resize(stem.size() - 4);
  return stem + L"-" + std::to_wstring(Page + 1) + L".png";
}

}  // namespace vindrel::ui::win32
