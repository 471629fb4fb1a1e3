// Drawing of the animation frames: anti-aliased dots by 4 x 4 samples per pixel.
#include "ui/ProgressFrames.h"

#include <cmath>
#include <numbers>

namespace vindrel::ui {

namespace {

// Draws each frame straight into a pixel array, dot by dot. A dot's distance behind the frame's
// head sets its colour, and the share of samples inside its circle sets each pixel's alpha.
// DrawProgressFrames collects one full turn, so the frames can be repeated without a jump.
constexpr int kArcLength = 4;  // dots of the darker arc
// Neighbouring centres lie 2 * 36 * sin(15 degrees), about 18.6 pixels, apart. That must stay well
// above the dot diameter of 13, since a later dot overwrites a shared pixel instead of blending
// with it.
constexpr double kRingRadius = 36.0;
constexpr double kDotRadius = 6.5;
constexpr int kSamples = 4;  // per pixel side

struct Colour {
  double r, g, b;
};
constexpr Colour kLight{0xA8, 0xC8, 0xF0};
constexpr Colour kDark{0x10, 0x4A, 0xB0};

// Coverage must lie within 0 to 1 to keep each channel in its 8 bits. Half coverage of kDark gives
// 0x80082558.
std::uint32_t Premultiplied(const Colour& C, double Coverage) {
  const auto channel = [&](double v) {
    return static_cast<std::uint32_t>(std::lround(v * Coverage));
  };
  return channel(255) << 24 | channel(C.r) << 16 | channel(C.g) << 8 | channel(C.b);
}

}  // namespace

TProgressFrame DrawProgressFrame(int Index) {
  TProgressFrame frame;
  frame.pixels.assign(static_cast<std::size_t>(frame.width * frame.height), 0);
  const double centre = kProgressFrameSize / 2.0;
  // The second remainder brings negative indexes into range: -1 becomes 11.
  const int head = ((Index % kProgressFrameCount) + kProgressFrameCount) % kProgressFrameCount;
  for (int dot = 0; dot < kProgressFrameCount; ++dot) {
    // Dot 0 at the top, going clockwise.
    const double angle = 2 * std::numbers::pi * dot / kProgressFrameCount - std::numbers::pi / 2;
    // Counts back round the ring: with head 1, dot 11 is 2 behind, so t is 0.5 and its colour lies
    // halfway between dark and light.
    const int behind = (head - dot + kProgressFrameCount) % kProgressFrameCount;
    Colour colour = kLight;
    if (behind < kArcLength) {
      // The head is darkest; the tail fades towards the ring's colour.
      const double t = double(behind) / kArcLength;
      colour = {kDark.r + (kLight.r - kDark.r) * t, kDark.g + (kLight.g - kDark.g) * t,
                kDark.b + (kLight.b - kDark.b) * t};
    }
    const double cx = centre + kRingRadius * std::cos(angle);
    const double cy = centre + kRingRadius * std::sin(angle);
    const int x0 = static_cast<int>(std::floor(cx - kDotRadius));
    const int y0 = static_cast<int>(std::floor(cy - kDotRadius));
    const int x1 = static_cast<int>(std::ceil(cx + kDotRadius));
    const int y1 = static_cast<int>(std::ceil(cy + kDotRadius));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) continue;
        int inside = 0;
        for (int sy = 0; sy < kSamples; ++sy)
          for (int sx = 0; sx < kSamples; ++sx) {
            // Samples sit at the centres of their cells, at 0.125, 0.375, 0.625 and 0.875 of the
            // pixel.
            const double dx = x + (sx + 0.5) / kSamples - cx;
            const double dy = y + (sy + 0.5) / kSamples - cy;
            if (dx * dx + dy * dy <= kDotRadius * kDotRadius) ++inside;
          }
        // Dots never overlap, so a pixel is covered by at most one.
        if (inside > 0)
          frame.pixels[static_cast<std::size_t>(y * frame.width + x)] =
              Premultiplied(colour, double(inside) / (kSamples * kSamples));
      }
  }
  return frame;
}

std::vector<TProgressFrame> DrawProgressFrames() {
  std::vector<TProgressFrame> frames;
  frames.reserve(kProgressFrameCount);
  for (int i = 0; i < kProgressFrameCount; ++i) frames.push_back(DrawProgressFrame(i));
  return frames;
}

}  // namespace vindrel::ui
