// The status bar's text: cut with an ellipsis where the window is too narrow for it, the
// whole text kept for its tip, and a click reported.
#pragma once

#include <QLabel>
#include <QString>

namespace vindrel::ui {

class TStatusLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TStatusLabel(QWidget* Parent = nullptr);

  void SetText(const QString& Text);
  // The whole text, however much of it shows.
  const QString& Text() const { return fText; }
  // What shows in the width the label has now.
  QString ShownText() const;

  QSize minimumSizeHint() const override;

 signals:
  void Clicked();

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;

 private:
  QString fText;
};

}  // namespace vindrel::ui
