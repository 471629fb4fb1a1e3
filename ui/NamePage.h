// The "Name & Location" page: masks, folders, subfolder switch, content phrase and options.
#pragma once

#include <QWidget>

class QCheckBox;
class QSettings;
class QLabel;
class QLineEdit;
class QToolButton;

namespace vindrel {
struct TSearchRequest;
}

namespace vindrel::ui {

class TNamePage : public QWidget {
  Q_OBJECT

 public:
  explicit TNamePage(QWidget* Parent = nullptr);
  void Collect(TSearchRequest& Request) const;
  // The page's controls in keyboard order.
  QList<QWidget*> TabChain() const;
  // The controls' values to and from the remembered settings.
  void SaveSettings(QSettings& Settings) const;
  void RestoreSettings(const QSettings& Settings);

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
