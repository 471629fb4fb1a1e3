// The "Size & Attributes" page: a size range with units, and fifteen three-state boxes.
#pragma once

#include <QWidget>
#include <array>

#include "engine/SearchRequest.h"

class QCheckBox;
class QSettings;
class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;

namespace vindrel::ui {

class TSizePage : public QWidget {
  Q_OBJECT

 public:
  explicit TSizePage(QWidget* Parent = nullptr);
  void Collect(TSearchRequest& Request) const;
  QList<QWidget*> TabChain() const;
  // The controls' values to and from the remembered settings.
  void SaveSettings(QSettings& Settings) const;
  void RestoreSettings(const QSettings& Settings);

  QGroupBox* FileSize;
  QLabel* Label11;
  QSpinBox* SizeMin;  // the edit and its up-down spinner in one control
  QComboBox* SizeMinUnit;
  QLabel* Label10;
  QSpinBox* SizeMax;
  QComboBox* SizeMaxUnit;
  QGroupBox* Attributes;
  std::array<QCheckBox*, kAttributes.size()> AttributeBoxes{};  // as kAttributes
};

}  // namespace vindrel::ui
