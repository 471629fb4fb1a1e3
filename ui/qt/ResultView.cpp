// The result list's view: selection, drag, keyboard and the focus mark.
#include "ui/qt/ResultView.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QPainter>
#include <algorithm>

namespace vindrel::ui {

TResultView::TResultView(QWidget* Parent) : QTableView(Parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setTabKeyNavigation(false);
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  setDefaultDropAction(Qt::CopyAction);
}

QList<int> TResultView::SelectedRows() const {
  QList<int> rows;
  if (!selectionModel()) return rows;
  for (const QModelIndex& i : selectionModel()->selectedRows()) rows << i.row();
  std::sort(rows.begin(), rows.end());
  return rows;
}

void TResultView::paintEvent(QPaintEvent* Event) {
  QTableView::paintEvent(Event);
  if (!hasFocus()) return;
  // A ring in the highlight colour inside the frame: the style marks only the current cell,
  // which an empty list does not have and a row-wise list hardly shows.
  QPainter painter(viewport());
  QPen pen(palette().color(QPalette::Active, QPalette::Highlight));
  pen.setWidth(2);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(viewport()->rect().adjusted(1, 1, -1, -1));
}

void TResultView::focusInEvent(QFocusEvent* Event) {
  QTableView::focusInEvent(Event);
  viewport()->update();
}

void TResultView::focusOutEvent(QFocusEvent* Event) {
  QTableView::focusOutEvent(Event);
  viewport()->update();
}

void TResultView::scrollContentsBy(int Dx, int Dy) {
  QTableView::scrollContentsBy(Dx, Dy);
  // Scrolling moves the painted pixels, the ring with them: paint it afresh.
  if (hasFocus()) viewport()->update();
}

}  // namespace vindrel::ui
