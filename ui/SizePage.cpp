// The "Size & Attributes" page: two group boxes that stretch with the window.
#include "ui/SizePage.h"

#include "ui/ControlValues.h"
#include "ui/SettingsValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cstring>

namespace vindrel::ui {

namespace {

// Builds a page with a size range and a grid of attribute boxes, and moves their values to and
// from settings and into a search request. The constructor creates the controls with small helpers
// and places each box by looking up its name in a table of cells. The object names given there tie
// the parts together: they form the settings keys and let the tab chain find the boxes. The array
// of boxes keeps the order of kAttributes, while the table holds the order seen on screen.
QSpinBox* MakeSpinner(const char* Name, QWidget* Parent) {
  auto* spin = new QSpinBox(Parent);
  spin->setObjectName(QLatin1String(Name));
  spin->setRange(0, 32767);
  spin->setValue(0);
  return spin;
}

QComboBox* MakeUnits(const char* Name, QWidget* Parent) {
  auto* combo = new QComboBox(Parent);
  combo->setObjectName(QLatin1String(Name));
  combo->addItems(
      {QStringLiteral("Bytes"), QStringLiteral("KB"), QStringLiteral("MB"), QStringLiteral("GB")});
  // Starts on "KB". The position in this list is what gets saved and handed to SizeBound, so
  // reordering the items changes the meaning of remembered settings.
  combo->setCurrentIndex(1);
  return combo;
}

// Where each box sits: row and column of the four-by-four grid, by name.
struct Cell {
  const char* Name;
  int Row, Column;
};
// The rows are listed in reading order, and TabChain walks them as they stand, so moving an entry
// also changes the keyboard order. Names must match those in kAttributes, or the box gets no cell.
constexpr Cell kCells[] = {
    {"Archive", 0, 0},   {"System", 0, 1},  {"Compressed", 0, 2},        {"ReparsePoint", 0, 3},
    {"Readonly", 1, 0},  {"Hidden", 1, 1},  {"Encrypted", 1, 2},         {"SparseFile", 1, 3},
    {"Directory", 2, 0}, {"Offline", 2, 1}, {"Temporary", 2, 2},         {"Device", 2, 3},
    {"Normal", 3, 0},    {"Virtual", 3, 1}, {"NotContentIndexed", 3, 2},
};

}  // namespace

TSizePage::TSizePage(QWidget* Parent) : QWidget(Parent) {
  FileSize = new QGroupBox(QStringLiteral(" Size "), this);
  FileSize->setObjectName(QStringLiteral("FileSize"));
  Label11 = new QLabel(QStringLiteral("At Least:"), FileSize);
  Label11->setObjectName(QStringLiteral("Label11"));
  SizeMin = MakeSpinner("SizeMin", FileSize);
  SizeMinUnit = MakeUnits("SizeMinUnit", FileSize);
  Label10 = new QLabel(QStringLiteral("At Most:"), FileSize);
  Label10->setObjectName(QStringLiteral("Label10"));
  SizeMax = MakeSpinner("SizeMax", FileSize);
  SizeMaxUnit = MakeUnits("SizeMaxUnit", FileSize);
  Label11->setBuddy(SizeMin);
  Label10->setBuddy(SizeMax);
  // Measured from the spinner's font, so the field grows with the desktop's text size; the extra
  // 24 pixels are added to the width of seven digits.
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
  // Column 2 holds no widget and serves as the gap between the two halves.
  sizeGrid->setColumnMinimumWidth(2, 24);
  sizeGrid->addWidget(Label10, 0, 3, 1, 2);
  sizeGrid->addWidget(SizeMax, 1, 3);
  sizeGrid->addWidget(SizeMaxUnit, 1, 4);
  // An empty sixth column takes the spare width, which keeps the fields together at the left.
  sizeGrid->setColumnStretch(5, 1);

  Attributes = new QGroupBox(QStringLiteral(" Attributes "), this);
  Attributes->setObjectName(QStringLiteral("Attributes"));
  auto* attributeGrid = new QGridLayout(Attributes);
  attributeGrid->setContentsMargins(10, 4, 10, 6);
  attributeGrid->setHorizontalSpacing(10);
  attributeGrid->setVerticalSpacing(2);
  for (std::size_t i = 0; i < kAttributes.size(); ++i) {
    const TAttributeInfo& info = kAttributes[i];
    // The length is passed along because a string view need not end in a null character.
    auto* box = new QCheckBox(QLatin1String(info.Caption.data(), info.Caption.size()), Attributes);
    // This name becomes the tail of the "Attributes/" settings key, so changing it loses the
    // remembered state.
    box->setObjectName(QLatin1String(info.Name.data(), info.Name.size()));
    // Each click moves clear to grayed, grayed to ticked, ticked to clear.
    box->setTristate(true);
    box->setCheckState(StatusToCheckState(info.Initial));
    // Stored at the kAttributes position, which Collect relies on when it copies states by index.
    AttributeBoxes[i] = box;
    for (const Cell& cell : kCells)
      if (info.Name == cell.Name) {
        // Row 3 has no box in column 3, so the one in column 2, "NotContentIndexed", may spread
        // over both.
        const int span = cell.Column == 2 && cell.Row == 3 ? 2 : 1;
        attributeGrid->addWidget(box, cell.Row, cell.Column, 1, span);
      }
  }
  attributeGrid->setColumnStretch(4, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 6, 12, 6);
  layout->setSpacing(6);
  layout->addWidget(FileSize);
  layout->addWidget(Attributes);
  // Spare height goes below the groups rather than into them.
  layout->addStretch(1);
}

// For each cell the boxes are searched by object name, because their array follows kAttributes and
// not the screen. A box without a cell is left out of the chain.
QList<QWidget*> TSizePage::TabChain() const {
  QList<QWidget*> chain{SizeMin, SizeMinUnit, SizeMax, SizeMaxUnit};
  // Row by row, left to right.
  for (const Cell& cell : kCells)
    for (QCheckBox* box : AttributeBoxes)
      if (box->objectName() == QLatin1String(cell.Name)) chain << box;
  return chain;
}

// Units are stored as list positions and box states as words, under the same keys that
// RestoreSettings reads.
void TSizePage::SaveSettings(QSettings& Settings) const {
  Settings.setValue(QStringLiteral("Size/AtLeast"), SizeMin->value());
  Settings.setValue(QStringLiteral("Size/AtLeastUnit"), SizeMinUnit->currentIndex());
  Settings.setValue(QStringLiteral("Size/AtMost"), SizeMax->value());
  Settings.setValue(QStringLiteral("Size/AtMostUnit"), SizeMaxUnit->currentIndex());
  for (const QCheckBox* box : AttributeBoxes)
    Settings.setValue(QStringLiteral("Attributes/") + box->objectName(),
                      CheckStateSettingText(box->checkState()));
}

void TSizePage::RestoreSettings(const QSettings& Settings) {
  const auto number = [&](const char* Key, QSpinBox* Spin) {
    // The spinner supplies both the allowed range and the fallback, so a missing or unusable entry
    // leaves the value on show unchanged.
    Spin->setValue(ReadIntSetting(Settings, QLatin1String(Key), Spin->minimum(), Spin->maximum(),
                                  Spin->value()));
  };
  const auto unit = [&](const char* Key, QComboBox* Units) {
    // Four units allow positions 0 to 3; a stored 4 keeps the current unit.
    Units->setCurrentIndex(
        ReadIntSetting(Settings, QLatin1String(Key), 0, Units->count() - 1, Units->currentIndex()));
  };
  number("Size/AtLeast", SizeMin);
  unit("Size/AtLeastUnit", SizeMinUnit);
  number("Size/AtMost", SizeMax);
  unit("Size/AtMostUnit", SizeMaxUnit);
  for (QCheckBox* box : AttributeBoxes)
    box->setCheckState(ReadCheckStateSetting(
        Settings, QStringLiteral("Attributes/") + box->objectName(), box->checkState()));
}

// Writes only the two size bounds and the attribute states, leaving the rest of Request as it was.
// Each number goes to SizeBound with its unit's position.
void TSizePage::Collect(TSearchRequest& Request) const {
  Request.MinSize = SizeBound(SizeMin->value(), SizeMinUnit->currentIndex());
  Request.MaxSize = SizeBound(SizeMax->value(), SizeMaxUnit->currentIndex());
  for (std::size_t i = 0; i < AttributeBoxes.size(); ++i)
    Request.Attributes[i] = CheckStateToStatus(AttributeBoxes[i]->checkState());
}

}  // namespace vindrel::ui
