// Places controls by their design rectangles (pixels at 96 dots per inch) and keeps them at
// their anchored distances when their container is resized.
#pragma once

#include "ui/win32/Win.h"

#include <vector>

namespace vindrel::ui::win32 {

enum TAnchor : unsigned {
  akLeft = 1,
  akTop = 2,
  akRight = 4,
  akBottom = 8,
  akLeftTop = akLeft | akTop,
  akTopRight = akTop | akRight,
  akLeftTopRight = akLeft | akTop | akRight,
  akAll = akLeft | akTop | akRight | akBottom,
};

struct TDesignRect {
  int left, top, width, height;
};

class TLayout {
 public:
  // Dots per inch of the monitor the window is on.
  void SetDpi(UINT Dpi) { fDpi = Dpi; }
  UINT Dpi() const { return fDpi; }
  // How much wider and taller the window's font is than the 8-point Tahoma the design was
  // drawn with (at least 1): a larger font moves and stretches everything in proportion, as
  // dialog units do, so that no caption is cut.
  void SetFontFactors(double X, double Y) {
    fFontX = X < 1 ? 1 : X;
    fFontY = Y < 1 ? 1 : Y;
  }
  int ScaleX(int Design) const { return static_cast<int>(Design * fDpi * fFontX / 96 + 0.5); }
  int ScaleY(int Design) const { return static_cast<int>(Design * fDpi * fFontY / 96 + 0.5); }
  int UnscaleX(int Pixels) const { return static_cast<int>(Pixels * 96 / (fDpi * fFontX) + 0.5); }
  int UnscaleY(int Pixels) const { return static_cast<int>(Pixels * 96 / (fDpi * fFontY) + 0.5); }

  // A container's client size at the design size of the window; its children keep their
  // distances to the edges they are anchored to as the container grows or shrinks.
  void AddContainer(HWND Container, int DesignWidth, int DesignHeight);
  // A control placed in its parent (a container) by design rectangle and anchors.
  void Add(HWND Control, TDesignRect Rect, unsigned Anchors);
  // Moves the controls of `Container` to fit its client size now. Controls the layout was not
  // told of (tab pages, the status bar) are the caller's to place.
  void ApplyTo(HWND Container);

 private:
  struct Container {
    HWND hwnd;
    int width, height;
  };
  struct Placed {
    HWND hwnd;
    HWND parent;
    TDesignRect rect;
    unsigned anchors;
  };
  const Container* Find(HWND Hwnd) const;

  UINT fDpi = 96;
  double fFontX = 1, fFontY = 1;
  std::vector<Container> fContainers;
  std::vector<Placed> fPlaced;
};

}  // namespace vindrel::ui::win32
