// The search animation's panel: white, a thin border, the frame on show centred in it.
#pragma once

#include "ui/win32/Win.h"

#include <vector>

namespace vindrel::ui::win32 {

class TProgressPanel {
 public:
  TProgressPanel() = default;
  ~TProgressPanel();
  TProgressPanel(const TProgressPanel&) = delete;
  TProgressPanel& operator=(const TProgressPanel&) = delete;

  // Registers the panel's class; its windows are made with kClassName.
  static void RegisterClass(HINSTANCE Instance);
  static constexpr wchar_t kClassName[] = L"VindrelProgressPanel";

  // Takes the panel window and draws the twelve frames for it.
  void Attach(HWND Panel);
  // The next frame, shown at once; the index survives from one search to the next.
  void Advance();
  int Frame() const { return fFrame; }

 private:
  static LRESULT CALLBACK PanelProc(HWND Hwnd, UINT Msg, WPARAM WParam, LPARAM LParam);
  void Paint(HDC Dc, const RECT& Client) const;

  HWND fPanel = nullptr;
  std::vector<HBITMAP> fFrames;  // 32-bit, premultiplied alpha
  int fFrame = 0;
};

}  // namespace vindrel::ui::win32
