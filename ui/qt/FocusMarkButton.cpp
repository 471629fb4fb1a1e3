// The dotted focus rectangle inside a push button.
#include "ui/qt/FocusMarkButton.h"

#include <QPainter>

namespace vindrel::ui {

void TFocusMarkButton::paintEvent(QPaintEvent* Event) {
  QPushButton::paintEvent(Event);
  if (!hasFocus()) return;
  QPainter painter(this);
  QPen pen(palette().color(QPalette::ButtonText));
  pen.setStyle(Qt::DotLine);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect().adjusted(4, 4, -5, -5));
}

}  // namespace vindrel::ui
