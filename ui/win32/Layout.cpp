// Anchored placement: a control anchored to both opposite edges stretches, one anchored to the
// far edge alone moves with it.
#include "ui/win32/Layout.h"

namespace vindrel::ui::win32 {

void TLayout::AddContainer(HWND Container, int DesignWidth, int DesignHeight) {
  for (auto& c : fContainers)
    if (c.hwnd == Container) {
      c.width = DesignWidth;
      c.height = DesignHeight;
      return;
    }
  fContainers.push_back({Container, DesignWidth, DesignHeight});
}

void TLayout::Add(HWND Control, TDesignRect Rect, unsigned Anchors) {
  fPlaced.push_back({Control, ::GetParent(Control), Rect, Anchors});
}

const TLayout::Container* TLayout::Find(HWND Hwnd) const {
  for (const auto& c : fContainers)
    if (c.hwnd == Hwnd) return &c;
  return nullptr;
}

void TLayout::ApplyTo(HWND Parent) {
  const Container* container = Find(Parent);
  if (container == nullptr) return;
  RECT client{};
  ::GetClientRect(Parent, &client);
  const int dx = client.right - ScaleX(container->width);
  const int dy = client.bottom - ScaleY(container->height);
  HDWP batch = ::BeginDeferWindowPos(static_cast<int>(fPlaced.size()));
  for (const auto& p : fPlaced) {
    if (p.parent != Parent) continue;
    int x = ScaleX(p.rect.left), y = ScaleY(p.rect.top);
    int w = ScaleX(p.rect.width), h = ScaleY(p.rect.height);
    if (p.anchors & akRight) {
      if (p.anchors & akLeft)
        w += dx;
      else
        x += dx;
    }
    if (p.anchors & akBottom) {
      if (p.anchors & akTop)
        h += dy;
      else
        y += dy;
    }
    if (w < 0) w = 0;
    if (h < 0) h = 0;
    if (batch)
      batch = ::DeferWindowPos(batch, p.hwnd, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    else
      ::SetWindowPos(p.hwnd, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (batch) ::EndDeferWindowPos(batch);
}

}  // namespace vindrel::ui::win32
