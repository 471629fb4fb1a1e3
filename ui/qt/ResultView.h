// The result list's view: one stop of the Tab cycle (the arrows move inside it), several rows
// selected at once, rows dragged out as files, and a focus mark that shows even when the list
// is empty.
#pragma once

#include <QTableView>

namespace vindrel::ui {

class TResultView : public QTableView {
  Q_OBJECT

 public:
  explicit TResultView(QWidget* Parent = nullptr);

  // The selected rows, top to bottom.
  QList<int> SelectedRows() const;

 signals:
  // Enter: the selection is to be opened. Shift+F10 or the menu key: the popup menu is to be
  // shown at `Where` (in the viewport's coordinates).
  void OpenRequested();
  void MenuRequested(const QPoint& Where);

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void scrollContentsBy(int Dx, int Dy) override;
};

}  // namespace vindrel::ui
