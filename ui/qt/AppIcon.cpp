// The magnifier icon, the same picture as the installed vindrel.svg.
#include "ui/qt/AppIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vindrel::ui {

// Paints the icon with vector shapes at a requested size, and gathers several such pictures into
// one QIcon. Shapes are painted back to front, so the lens covers the end of the handle and part
// of the page.
QImage DrawAppIcon(int Size) {
  QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // All coordinates below are on a 64-unit square; at Size 16 the factor is 0.25.
  p.scale(Size / 64.0, Size / 64.0);
  // The page.
  p.setPen(QPen(QColor(0x5A, 0x6B, 0x80), 2));
  p.setBrush(QColor(0xF7, 0xF9, 0xFC));
  p.drawRoundedRect(QRectF(8, 4, 38, 50), 4, 4);
  p.setPen(QPen(QColor(0xB0, 0xBC, 0xCC), 2.5, Qt::SolidLine, Qt::RoundCap));
  for (int y = 14; y <= 30; y += 8) p.drawLine(QPointF(15, y), QPointF(38, y));
  // The handle, then the lens over it.
  p.setPen(QPen(QColor(0x3B, 0x2A, 0x1A), 7, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(44, 44), QPointF(57, 57));
  p.setPen(QPen(QColor(0x10, 0x4A, 0xB0), 5));
  // Alpha 200 lets the page show faintly through the glass.
  p.setBrush(QColor(0xA8, 0xC8, 0xF0, 200));
  p.drawEllipse(QPointF(34, 34), 13, 13);
  p.setPen(QPen(QColor(255, 255, 255, 220), 2.5, Qt::SolidLine, Qt::RoundCap));
  // Qt counts arcs in sixteenths of a degree: this highlight runs from 100 to 170 degrees, at the
  // upper left.
  p.drawArc(QRectF(26, 26, 16, 16), 100 * 16, 70 * 16);
  return image;
}

QIcon AppIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addPixmap(QPixmap::fromImage(DrawAppIcon(size)));
  return icon;
}

}  // namespace vindrel::ui
