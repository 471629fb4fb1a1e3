// The "Date & Time" page: before and after bounds of the created, modified and accessed
// times, each a date box with its date picker and a time box with its time picker.
#pragma once

#include <QWidget>
#include <array>

#include "engine/SearchRequest.h"

class QCheckBox;
class QDateEdit;
class QTabWidget;
class QTimeEdit;

namespace vindrel::ui {

struct TFormValues;

class TDatePage : public QWidget {
  Q_OBJECT

 public:
  explicit TDatePage(QWidget* Parent = nullptr);
  // The page's values into the form's, and back.
  void Get(TFormValues& Form) const;
  void Set(const TFormValues& Form);
  QList<QWidget*> TabChain() const;

  // Today's date and the current time (whole seconds) in every picker, read afresh for each.
  void ResetPickers();

  struct Bound {
    QCheckBox* DateBox;  // e.g. CBD
    QDateEdit* Date;     // e.g. CreatedBeforeDate
    QCheckBox* TimeBox;  // e.g. CBT
    QTimeEdit* Time;     // e.g. CreatedBeforeTime
  };
  QTabWidget* PageControl1;
  std::array<Bound, kBoundCount> Bounds{};  // in TBoundIndex order
};

}  // namespace vindrel::ui
