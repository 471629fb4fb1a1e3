// The result list's view: selection, drag, keyboard and the focus mark.
#include "ui/qt/ResultView.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "ui/Keys.h"
#include "ui/qt/QtValues.h"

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

void TResultView::keyPressEvent(QKeyEvent* Event) {
  const TListKeyResult r = ListKey(KeyPressOf(*Event), model() && model()->rowCount() > 0);
  if (!r.handled) {
    QTableView::keyPressEvent(Event);
    return;
  }
  Event->accept();
  switch (r.action) {
    case TListAction::OpenSelection:
      emit OpenRequested();
      break;
    case TListAction::FirstRow:
    case TListAction::LastRow: {
      const int row = r.action == TListAction::FirstRow ? 0 : model()->rowCount() - 1;
      const QModelIndex target = model()->index(row, std::max(0, currentIndex().column()));
      QItemSelectionModel* selection = selectionModel();
      if (r.extendSelection && currentIndex().isValid()) {
        // From the row in hand to the first or last, as Shift with the arrows extends.
        const QItemSelection rows(model()->index(currentIndex().row(), 0),
                                  model()->index(row, model()->columnCount() - 1));
        selection->select(rows, QItemSelectionModel::ClearAndSelect);
        selection->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
      } else {
        selection->setCurrentIndex(target,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      }
      scrollTo(target);
      break;
    }
    case TListAction::ShowMenu: {
      const QModelIndex current = currentIndex();
      const QPoint where = current.isValid() ? visualRect(current).bottomLeft() : QPoint(0, 0);
      emit MenuRequested(where);
      break;
    }
    case TListAction::None:
      break;
  }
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
