#include "ui/win32/Font.h"

namespace vindrel::ui::win32 {

TFont MessageFont(UINT Dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HDC screen = ::GetDC(nullptr);
  const int systemDpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  metrics.lfMessageFont.lfHeight = ::MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(Dpi),
                                            systemDpi > 0 ? systemDpi : 96);
  return TFont(::CreateFontIndirectW(&metrics.lfMessageFont));
}

}  // namespace vindrel::ui::win32
