// The "Filters" page: one inclusion or exclusion mask per line.
#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace vindrel::ui {

struct TFormValues;

class TFiltersPage : public QWidget {
  Q_OBJECT

 public:
  explicit TFiltersPage(QWidget* Parent = nullptr);
  // The page's values into the form's, and back.
  void Get(TFormValues& Form) const;
  void Set(const TFormValues& Form);
  QList<QWidget*> TabChain() const;

  QLabel* Label4;
  QPlainTextEdit* Filters;
  QLabel* Label6;
  QLabel* Label5;
};

}  // namespace vindrel::ui
