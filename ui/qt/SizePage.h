// The "Size & Attributes" page: a size range with units, and fifteen three-state boxes.
#pragma once

#include <QWidget>
#include <array>

#include "engine/SearchRequest.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;

namespace vindrel::ui {

struct TFormValues;

class TSizePage : public QWidget {
  Q_OBJECT

 public:
  explicit TSizePage(QWidget* Parent = nullptr);
  // The page's values into the form's, and back.
  void Get(TFormValues& Form) const;
  void Set(const TFormValues& Form);
  QList<QWidget*> TabChain() const;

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
