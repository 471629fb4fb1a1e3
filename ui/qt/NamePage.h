// The "Name & Location" page: masks, folders, subfolder switch, content phrase and options.
#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace vindrel::ui {

struct TFormValues;

class TNamePage : public QWidget {
  Q_OBJECT

 public:
  explicit TNamePage(QWidget* Parent = nullptr);
  // The page's values into the form's, and back.
  void Get(TFormValues& Form) const;
  void Set(const TFormValues& Form);
  // The page's controls in keyboard order.
  QList<QWidget*> TabChain() const;

  QLabel* Label1;
  QLineEdit* FileName;
  QLabel* Label2;
  QLineEdit* Location;
  QToolButton* SpeedButton1;
  QCheckBox* Subfolders;
  QLabel* Label3;
  QLineEdit* Phrase;
  QCheckBox* Negate;
  QCheckBox* WholeWord;
  QCheckBox* CaseSenstitive;
};

}  // namespace vindrel::ui
