// The status bar's one part, drawn by the window: its text cut with an ellipsis to the part's
// width, the whole text and more in a tip over the bar.
#pragma once

#include "ui/win32/Win.h"

#include <string>
#include <string_view>

namespace vindrel::ui::win32 {

class TStatusText {
 public:
  // After the status bar is made: the part becomes drawn by its parent, and a tip is set up
  // over the bar (the tip window goes with the bar's parent).
  void Attach(HWND StatusBar);

  void Set(std::u16string_view Text, std::u16string_view Tip);
  const std::u16string& Text() const { return fText; }
  // What the part shows in its width now.
  std::u16string Shown() const;
  // What the tip window holds now.
  std::u16string Tip() const;

  // The bar's WM_DRAWITEM, sent to its parent.
  void Draw(const DRAWITEMSTRUCT& Item) const;

 private:
  // The text as DrawText cuts it to `Width` pixels in `Dc`.
  std::wstring Elided(HDC Dc, int Width) const;

  HWND fBar = nullptr;
  HWND fTip = nullptr;
  std::u16string fText;
  std::wstring fTipText;  // the tip window keeps a pointer to it
};

}  // namespace vindrel::ui::win32
