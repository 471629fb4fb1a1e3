// The search animation: twelve 100 x 100 frames of a ring of blue dots with a darker arc
// advancing one dot per frame.
#pragma once

#include <QImage>
#include <vector>

namespace vindrel::ui {

inline constexpr int kProgressFrameCount = 12;
inline constexpr int kProgressFrameSize = 100;

// Frame `Index` (0..11), 32-bit with transparency where no dot is drawn.
QImage DrawProgressFrame(int Index);
std::vector<QImage> DrawProgressFrames();

}  // namespace vindrel::ui
