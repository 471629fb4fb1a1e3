// The search animation: twelve 100 x 100 frames of a ring of blue dots with a darker arc
// advancing one dot per frame, as plain pixels that any toolkit can show.
#pragma once

#include <cstdint>
#include <vector>

namespace vindrel::ui {

inline constexpr int kProgressFrameCount = 12;
inline constexpr int kProgressFrameSize = 100;

// Row by row from the top left, each pixel 0xAARRGGBB with its colour premultiplied by its
// alpha; alpha 0 where no dot is drawn, so the panel's white shows.
struct TProgressFrame {
  int width = kProgressFrameSize;
  int height = kProgressFrameSize;
  std::vector<std::uint32_t> pixels;

  std::uint32_t Pixel(int X, int Y) const {
    return pixels[static_cast<std::size_t>(Y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(X)];
  }
  friend bool operator==(const TProgressFrame&, const TProgressFrame&) = default;
};

// Frame `Index` (any integer; taken modulo 12).
TProgressFrame DrawProgressFrame(int Index);
std::vector<TProgressFrame> DrawProgressFrames();

}  // namespace vindrel::ui
