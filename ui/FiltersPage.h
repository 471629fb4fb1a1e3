// The "Filters" page: one inclusion or exclusion mask per line.
#pragma once

#include <QWidget>

class QLabel;
class QSettings;
class QPlainTextEdit;

namespace vindrel {
struct TSearchRequest;
}

namespace vindrel::ui {

class TFiltersPage : public QWidget {
  Q_OBJECT

 public:
  explicit TFiltersPage(QWidget* Parent = nullptr);
  void Collect(TSearchRequest& Request) const;
  QList<QWidget*> TabChain() const;
  // The controls' values to and from the remembered settings.
  void SaveSettings(QSettings& Settings) const;
  void RestoreSettings(const QSettings& Settings);

  QLabel* Label4;
  QPlainTextEdit* Filters;
  QLabel* Label6;
  QLabel* Label5;
};

// The lines of a multi-line text as a list: a final line break ends the last line rather
// than starting an empty one, and an empty text has no lines.
QStringList TextLines(const QString& Text);

}  // namespace vindrel::ui
