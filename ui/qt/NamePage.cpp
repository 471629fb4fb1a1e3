// The "Name & Location" page: edits that stretch with the window, boxes that keep right.
#include "ui/qt/NamePage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/Captions.h"
#include "ui/FormValues.h"
#include "ui/qt/QtValues.h"

namespace vindrel::ui {

namespace {

// Builds one page of search criteria and moves its state to and from a TFormValues. The
// constructor creates the controls as children of the page, so Qt deletes them with it, and then
// arranges them in a single column. Get and Set are mirror images over the same seven values, so a
// criterion added to one has to be added to the other, and to TabChain if it can take the focus.
template <typename T>
T* Named(T* Widget, const char* Name) {
  Widget->setObjectName(QLatin1String(Name));
  return Widget;
}

}  // namespace

TNamePage::TNamePage(QWidget* Parent) : QWidget(Parent) {
  Label1 = Named(new QLabel(ToQString(Caption(TRole::FileName)), this), "Label1");
  FileName = Named(new QLineEdit(QStringLiteral("*.txt"), this), "FileName");
  Label2 = Named(new QLabel(ToQString(Caption(TRole::Location)), this), "Label2");
  Location = Named(new QLineEdit(this), "Location");
  SpeedButton1 = Named(new QToolButton(this), "SpeedButton1");
  SpeedButton1->setText(QStringLiteral("..."));
  // Clicking the button leaves the focus where it was, and Tab skips it; TabChain leaves it out to
  // match.
  SpeedButton1->setFocusPolicy(Qt::NoFocus);
  Subfolders = Named(new QCheckBox(ToQString(Caption(TRole::Subfolders)), this), "Subfolders");
  Subfolders->setChecked(true);
  Label3 = Named(new QLabel(ToQString(Caption(TRole::Phrase)), this), "Label3");
  Phrase = Named(new QLineEdit(this), "Phrase");
  Negate = Named(new QCheckBox(ToQString(Caption(TRole::Negate)), this), "Negate");
  WholeWord = Named(new QCheckBox(ToQString(Caption(TRole::WholeWord)), this), "WholeWord");
  CaseSenstitive =
      Named(new QCheckBox(ToQString(Caption(TRole::CaseSensitive)), this), "CaseSenstitive");
  // A buddy takes the focus when its label's mnemonic is pressed, as a QLabel cannot take it
  // itself.
  Label1->setBuddy(FileName);
  Label2->setBuddy(Location);
  Label3->setBuddy(Phrase);
  // The browse button is as tall as the edit beside it.
  SpeedButton1->setFixedHeight(Location->sizeHint().height());

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 6, 12, 6);
  layout->setSpacing(2);
  layout->addWidget(Label1);
  layout->addWidget(FileName);
  layout->addSpacing(10);
  layout->addWidget(Label2);
  auto* locationRow = new QHBoxLayout;
  locationRow->setSpacing(4);
  // Stretch 1 against the button's 0 gives the edit all the extra width.
  locationRow->addWidget(Location, 1);
  locationRow->addWidget(SpeedButton1);
  layout->addLayout(locationRow);
  auto* subfolderRow = new QHBoxLayout;
  subfolderRow->addStretch(1);
  subfolderRow->addWidget(Subfolders);
  layout->addLayout(subfolderRow);
  layout->addWidget(Label3);
  layout->addWidget(Phrase);
  auto* optionsRow = new QHBoxLayout;
  optionsRow->setSpacing(14);
  optionsRow->addStretch(1);
  optionsRow->addWidget(Negate);
  optionsRow->addWidget(WholeWord);
  optionsRow->addWidget(CaseSenstitive);
  layout->addLayout(optionsRow);
  // Takes up spare height below the last row, so the rows stay together at the top when the page
  // grows.
  layout->addStretch(1);
}

QList<QWidget*> TNamePage::TabChain() const {
  return {FileName, Location, Subfolders, Phrase, Negate, WholeWord, CaseSenstitive};
}

// Fills in only this page's fields and leaves the rest of Form as it was, so several pages can
// fill the same object in turn. Text is passed on as typed, with no trimming or checking.
void TNamePage::Get(TFormValues& Form) const {
  Form.FileName = FileName->text().toStdU16String();
  Form.Location = Location->text().toStdU16String();
  Form.Subfolders = Subfolders->isChecked();
  Form.Phrase = Phrase->text().toStdU16String();
  Form.Negate = Negate->isChecked();
  Form.WholeWord = WholeWord->isChecked();
  Form.CaseSensitive = CaseSenstitive->isChecked();
}

void TNamePage::Set(const TFormValues& Form) {
  FileName->setText(ToQString(Form.FileName));
  Location->setText(ToQString(Form.Location));
  Subfolders->setChecked(Form.Subfolders);
  Phrase->setText(ToQString(Form.Phrase));
  Negate->setChecked(Form.Negate);
  WholeWord->setChecked(Form.WholeWord);
  CaseSenstitive->setChecked(Form.CaseSensitive);
}

}  // namespace vindrel::ui
