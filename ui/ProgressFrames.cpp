// Drawing of the animation frames with QPainter.
#include "ui/ProgressFrames.h"

#include <QColor>
#include <QPainter>
#include <cmath>
#include <numbers>

namespace vindrel::ui {

namespace {

constexpr int kArcLength = 4;  // dots of the darker arc
constexpr double kRingRadius = 36.0;
constexpr double kDotRadius = 6.5;

}  // namespace

QImage DrawProgressFrame(int Index) {
  QImage image(kProgressFrameSize, kProgressFrameSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const QColor light(0xA8, 0xC8, 0xF0);
  const QColor dark(0x10, 0x4A, 0xB0);
  const double centre = kProgressFrameSize / 2.0;
  const int head = ((Index % kProgressFrameCount) + kProgressFrameCount) % kProgressFrameCount;
  for (int dot = 0; dot < kProgressFrameCount; ++dot) {
    // Dot 0 at the top, going clockwise.
    const double angle = 2 * std::numbers::pi * dot / kProgressFrameCount - std::numbers::pi / 2;
    const int behind = (head - dot + kProgressFrameCount) % kProgressFrameCount;
    QColor colour = light;
    if (behind < kArcLength) {
      // The head is darkest; the tail fades towards the ring's colour.
      const double t = double(behind) / kArcLength;
      colour = QColor::fromRgbF(dark.redF() + (light.redF() - dark.redF()) * t,
                                dark.greenF() + (light.greenF() - dark.greenF()) * t,
                                dark.blueF() + (light.blueF() - dark.blueF()) * t);
    }
    painter.setBrush(colour);
    painter.drawEllipse(
        QPointF(centre + kRingRadius * std::cos(angle), centre + kRingRadius * std::sin(angle)),
        kDotRadius, kDotRadius);
  }
  return image;
}

std::vector<QImage> DrawProgressFrames() {
  std::vector<QImage> frames;
  frames.reserve(kProgressFrameCount);
  for (int i = 0; i < kProgressFrameCount; ++i) frames.push_back(DrawProgressFrame(i));
  return frames;
}

}  // namespace vindrel::ui
