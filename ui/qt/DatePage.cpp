// The "Date & Time" page: three inner pages of boxes that enable their pickers.
#include "ui/qt/DatePage.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLocale>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>

#include "ui/Captions.h"
#include "ui/FormValues.h"
#include "ui/qt/FieldPicker.h"
#include "ui/qt/QtValues.h"

namespace vindrel::ui {

namespace {

// The user's short date, always with a four-digit year so that typed dates are unambiguous.
QString PickerDateFormat() {
  QString format = QLocale().dateFormat(QLocale::ShortFormat);
  // A format that already has four year digits is left alone, since replacing each "yy" in "yyyy"
  // would double it. "dd.MM.yy" becomes "dd.MM.yyyy".
  if (!format.contains(QLatin1String("yyyy")))
    format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  return format;
}

}  // namespace

TDatePage::TDatePage(QWidget* Parent) : QWidget(Parent) {
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setUsesScrollButtons(false);

  static constexpr const char* kPages[] = {"Created", "Modified", "Accessed"};
  const QString dateFormat = PickerDateFormat();
  const QString timeFormat = LongTimeFormatWithoutZone(QLocale());

  for (int page = 0; page < 3; ++page) {
    // Created without a parent; addTab below hands it to the tab widget, which then owns it.
    auto* sheet = new QWidget;
    auto* grid = new QGridLayout(sheet);
    grid->setContentsMargins(24, 12, 12, 12);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(3);
    for (int side = 0; side < 2; ++side) {  // before, after
      // Two bounds per page, before then after: page 1 with side 1 is bound 3. The same number
      // picks the object names and the caption, so all three must keep this order.
      Bound& b = Bounds[static_cast<std::size_t>(page * 2 + side)];
      const TBoundNames& names = kBoundNames[static_cast<std::size_t>(page * 2 + side)];

      const int bound = page * 2 + side;
      b.DateBox = new QCheckBox(ToQString(Caption(TRole::DateBox, bound)), sheet);
      b.DateBox->setObjectName(ToQString(names.dateBox));
      b.Date = new TFieldPicker<QDateEdit>(sheet);
      b.Date->setObjectName(ToQString(names.datePicker));
      b.Date->setCalendarPopup(true);
      b.Date->setDisplayFormat(dateFormat);
      // Matches the box, which starts clear. The toggled signal comes only on a change, so the
      // starting state has to be set by hand.
      b.Date->setEnabled(false);
      // Wide enough for the longest date and the drop-down button at the desktop's font.
      b.Date->setMinimumWidth(b.Date->fontMetrics().horizontalAdvance(
                                  QLocale().toString(QDate(2024, 12, 28), dateFormat)) +
                              48);

      b.TimeBox = new QCheckBox(ToQString(Caption(TRole::TimeBox, bound)), sheet);
      b.TimeBox->setObjectName(ToQString(names.timeBox));
      b.Time = new TFieldPicker<QTimeEdit>(sheet);
      b.Time->setObjectName(ToQString(names.timePicker));
      b.Time->setDisplayFormat(timeFormat);
      b.Time->setEnabled(false);
      // A sample time in the user's own format sets the width, with 40 pixels added beside the
      // text.
      b.Time->setMinimumWidth(b.Time->fontMetrics().horizontalAdvance(
                                  QLocale().toString(QTime(23, 58, 58), timeFormat)) +
                              40);

      // The boxes' click handlers: a ticked box enables its picker, a clear one disables it;
      // the picker keeps its value either way.
      QDateEdit* date = b.Date;
      QTimeEdit* time = b.Time;
      connect(b.DateBox, &QCheckBox::toggled, date, &QWidget::setEnabled);
      connect(b.TimeBox, &QCheckBox::toggled, time, &QWidget::setEnabled);

      // "Before" takes rows 0 and 1, "After" rows 3 and 4; row 2 is left for the gap.
      const int row = side == 0 ? 0 : 3;
      grid->addWidget(b.DateBox, row, 0);
      grid->addWidget(b.Date, row + 1, 0);
      grid->addWidget(b.TimeBox, row, 1);
      grid->addWidget(b.Time, row + 1, 1);
    }
    // A gap between the "Before" and the "After" rows.
    grid->addItem(new QSpacerItem(0, 14, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);
    // Row 5 and column 2 are empty and take up the spare space, so the controls stay at the top
    // left.
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(2, 1);
    PageControl1->addTab(sheet, QLatin1String(kPages[page]));
  }

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 8, 12, 8);
  layout->addWidget(PageControl1);
  // Comes last because it writes to the pickers of all six bounds, which must exist by then.
  ResetPickers();
}

// Sets the pickers to the current date and time and leaves the tick boxes as they are.
void TDatePage::ResetPickers() {
  // Per page: before date, after date, before time, after time.
  for (int page = 0; page < 3; ++page) {
    Bound& before = Bounds[static_cast<std::size_t>(page * 2)];
    Bound& after = Bounds[static_cast<std::size_t>(page * 2 + 1)];
    before.Date->setDate(QDate::currentDate());
    after.Date->setDate(QDate::currentDate());
    // Drops the milliseconds: 14:05:09.730 becomes 14:05:09. The clock is read anew on each call,
    // so the two times of a page may differ by a second.
    const auto now = [] {
      const QTime t = QTime::currentTime();
      return QTime(t.hour(), t.minute(), t.second());
    };
    before.Time->setTime(now());
    after.Time->setTime(now());
  }
}

// Lists the controls of all three inner pages, including those not on show, after the tab bar. The
// order within a bound is each box followed by its picker.
QList<QWidget*> TDatePage::TabChain() const {
  QList<QWidget*> chain{PageControl1->tabBar()};
  for (const Bound& b : Bounds) chain << b.DateBox << b.Date << b.TimeBox << b.Time;
  return chain;
}

// Pickers are read even when their box is clear, so that a value the user entered and then
// switched off is kept in Form. Form.Bounds must use the same order as Bounds here.
void TDatePage::Get(TFormValues& Form) const {
  for (std::size_t i = 0; i < Bounds.size(); ++i) {
    const Bound& b = Bounds[i];
    TBoundValues& v = Form.Bounds[i];
    v.dateTicked = b.DateBox->isChecked();
    v.date = ToPickerDate(b.Date->date());
    v.timeTicked = b.TimeBox->isChecked();
    v.time = ToPickerTime(b.Time->time());
  }
}

// The counterpart of Get. Dates and times are set whether ticked or not.
void TDatePage::Set(const TFormValues& Form) {
  for (std::size_t i = 0; i < Bounds.size(); ++i) {
    Bound& b = Bounds[i];
    const TBoundValues& v = Form.Bounds[i];
    b.Date->setDate(ToQDate(v.date));
    // A change of tick also enables or disables the picker, through the connection made in the
    // constructor, so nothing here needs to call setEnabled.
    b.DateBox->setChecked(v.dateTicked);
    b.Time->setTime(ToQTime(v.time));
    b.TimeBox->setChecked(v.timeTicked);
  }
}

}  // namespace vindrel::ui
