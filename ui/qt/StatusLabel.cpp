// The status bar's text, elided to its width.
#include "ui/qt/StatusLabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace vindrel::ui {

TStatusLabel::TStatusLabel(QWidget* Parent) : QLabel(Parent) {
  setTextFormat(Qt::PlainText);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TStatusLabel::SetText(const QString& Text) {
  fText = Text;
  update();
}

QString TStatusLabel::ShownText() const {
  return fontMetrics().elidedText(fText, Qt::ElideRight, contentsRect().width());
}

QSize TStatusLabel::minimumSizeHint() const {
  // Never wider than the window makes it: the text is cut to fit, not the window widened.
  return {0, fontMetrics().height()};
}

void TStatusLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   ShownText());
}

void TStatusLabel::mouseReleaseEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()))
    emit Clicked();
  QLabel::mouseReleaseEvent(Event);
}

}  // namespace vindrel::ui
