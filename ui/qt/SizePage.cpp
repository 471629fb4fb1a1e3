// The "Size & Attributes" page: two group boxes that stretch with the window.
#include "ui/qt/SizePage.h"

#include "ui/Captions.h"
#include "ui/FormValues.h"
#include "ui/TabOrder.h"
#include "ui/qt/QtValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace vindrel::ui {

namespace {

// The arrows stay within the spinner's range, but a longer number can be typed, so that Find
// can say it is too large rather than the edit dropping the digit that made it so.
class TSizeSpin : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;
  // A typed number above kSizeSpinMax drops straight to that limit on any small step, up or down.
  // At the other end, 5 stepped by -10 gives 0.
  void stepBy(int Steps) override { setValue(std::clamp(value() + Steps, 0, kSizeSpinMax)); }

 protected:
  // The arrows are judged against kSizeSpinMax, not the wider range set in MakeSpinner. Above the
  // limit only the down arrow works; at 0 only the up arrow does.
  StepEnabled stepEnabled() const override {
    StepEnabled enabled = StepNone;
    if (value() > 0) enabled |= StepDownEnabled;
    if (value() < kSizeSpinMax) enabled |= StepUpEnabled;
    return enabled;
  }
};

QSpinBox* MakeSpinner(const char* Name, QWidget* Parent) {
  auto* spin = new TSizeSpin(Parent);
  spin->setObjectName(QLatin1String(Name));
  // QSpinBox refuses typing beyond its range, so this one governs what can be entered, while
  // TSizeSpin holds the arrows to the lower limit. The upper end also leaves room within a 32-bit
  // int for the addition in stepBy.
  spin->setRange(0, 999'999'999);
  spin->setValue(0);
  return spin;
}

QComboBox* MakeUnits(const char* Name, QWidget* Parent) {
  auto* combo = new QComboBox(Parent);
  combo->setObjectName(QLatin1String(Name));
  for (const std::u16string_view unit : kSizeUnits) combo->addItem(ToQString(unit));
  // Selects the second unit, as indexes count from 0. It has to follow the addItem calls, because
  // an empty combo box has no entry 1 to select.
  combo->setCurrentIndex(1);
  return combo;
}

}  // namespace

// Each control gets a parent, which deletes it, so the page's fields are plain pointers that own
// nothing. AttributeBoxes must be filled before the grid loop reads it.
TSizePage::TSizePage(QWidget* Parent) : QWidget(Parent) {
  FileSize = new QGroupBox(QStringLiteral(" Size "), this);
  FileSize->setObjectName(QStringLiteral("FileSize"));
  Label11 = new QLabel(ToQString(Caption(TRole::SizeMin)), FileSize);
  Label11->setObjectName(QStringLiteral("Label11"));
  SizeMin = MakeSpinner("SizeMin", FileSize);
  SizeMinUnit = MakeUnits("SizeMinUnit", FileSize);
  Label10 = new QLabel(ToQString(Caption(TRole::SizeMax)), FileSize);
  Label10->setObjectName(QStringLiteral("Label10"));
  SizeMax = MakeSpinner("SizeMax", FileSize);
  SizeMaxUnit = MakeUnits("SizeMaxUnit", FileSize);
  // A buddy lets a mnemonic in the label's caption move the focus to its spinner.
  Label11->setBuddy(SizeMin);
  Label10->setBuddy(SizeMax);
  // Room for seven digits in the current font plus 24 pixels: with zeros 8 pixels wide, 56 + 24 =
  // 80.
  SizeMin->setMinimumWidth(SizeMin->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) +
                           24);
  SizeMax->setMinimumWidth(SizeMin->minimumWidth());

  auto* sizeGrid = new QGridLayout(FileSize);
  sizeGrid->setContentsMargins(10, 6, 10, 8);
  sizeGrid->setHorizontalSpacing(4);
  sizeGrid->setVerticalSpacing(2);
  sizeGrid->addWidget(Label11, 0, 0, 1, 2);
  sizeGrid->addWidget(SizeMin, 1, 0);
  sizeGrid->addWidget(SizeMinUnit, 1, 1);
  // Column 2 holds no widget; its minimum width keeps the two size limits apart.
  sizeGrid->setColumnMinimumWidth(2, 24);
  sizeGrid->addWidget(Label10, 0, 3, 1, 2);
  sizeGrid->addWidget(SizeMax, 1, 3);
  sizeGrid->addWidget(SizeMaxUnit, 1, 4);
  // The empty column 5 takes the spare width, so the controls stay together at the left when the
  // window widens.
  sizeGrid->setColumnStretch(5, 1);

  Attributes = new QGroupBox(QStringLiteral(" Attributes "), this);
  Attributes->setObjectName(QStringLiteral("Attributes"));
  auto* attributeGrid = new QGridLayout(Attributes);
  attributeGrid->setContentsMargins(10, 4, 10, 6);
  attributeGrid->setHorizontalSpacing(10);
  attributeGrid->setVerticalSpacing(2);
  // A box's place in AttributeBoxes is its place in kAttributes, and Get and Set use the same
  // index for Form.Attributes. Reordering one without the others would tie boxes to the wrong
  // attributes.
  for (std::size_t i = 0; i < kAttributes.size(); ++i) {
    const TAttributeInfo& info = kAttributes[i];
    auto* box = new QCheckBox(QLatin1String(info.Caption.data(), info.Caption.size()), Attributes);
    box->setObjectName(QLatin1String(info.Name.data(), info.Name.size()));
    // Each click moves clear to grayed, grayed to ticked, ticked to clear.
    box->setTristate(true);
    box->setCheckState(ToCheckState(StatusToBoxState(info.Initial)));
    AttributeBoxes[i] = box;
  }
  // AttributeGrid decides only where a box is shown; cell.attribute serves as the index into
  // AttributeBoxes.
  for (const TAttributeCell& cell : AttributeGrid())
    attributeGrid->addWidget(AttributeBoxes[static_cast<std::size_t>(cell.attribute)], cell.row,
                             cell.column, 1, cell.columnSpan);
  attributeGrid->setColumnStretch(4, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 6, 12, 6);
  layout->setSpacing(6);
  layout->addWidget(FileSize);
  layout->addWidget(Attributes);
  // Takes the spare height, keeping both groups at the top.
  layout->addStretch(1);
}

// The boxes follow AttributeGrid's order, not that of kAttributes, so a change to the grid's cells
// changes the Tab order too.
QList<QWidget*> TSizePage::TabChain() const {
  QList<QWidget*> chain{SizeMin, SizeMinUnit, SizeMax, SizeMaxUnit};
  for (const TAttributeCell& cell : AttributeGrid())
    chain << AttributeBoxes[static_cast<std::size_t>(cell.attribute)];
  return chain;
}

// Numbers and unit indexes are passed on separately, with no conversion to bytes. A size typed
// above kSizeSpinMax is passed on as it is, for the form's user to judge.
void TSizePage::Get(TFormValues& Form) const {
  Form.SizeMin = SizeMin->value();
  Form.SizeMinUnit = SizeMinUnit->currentIndex();
  Form.SizeMax = SizeMax->value();
  Form.SizeMaxUnit = SizeMaxUnit->currentIndex();
  for (std::size_t i = 0; i < AttributeBoxes.size(); ++i)
    Form.Attributes[i] = ToBoxState(AttributeBoxes[i]->checkState());
}

// QSpinBox clamps to its range, so a size of -5 shows as 0 and a later Get returns 0, not the
// value given.
void TSizePage::Set(const TFormValues& Form) {
  SizeMin->setValue(Form.SizeMin);
  SizeMinUnit->setCurrentIndex(Form.SizeMinUnit);
  SizeMax->setValue(Form.SizeMax);
  SizeMaxUnit->setCurrentIndex(Form.SizeMaxUnit);
  for (std::size_t i = 0; i < AttributeBoxes.size(); ++i)
    AttributeBoxes[i]->setCheckState(ToCheckState(Form.Attributes[i]));
}

}  // namespace vindrel::ui
