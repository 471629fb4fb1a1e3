// The "Filters" page: a growing multi-line edit between its explanations.
#include "ui/qt/FiltersPage.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/Captions.h"
#include "ui/FormValues.h"
#include "ui/qt/QtValues.h"

namespace vindrel::ui {

namespace {

// An explanation that asks for room to stand on one line, and wraps only when the window is
// made narrower than that.
class TExplanation : public QLabel {
 public:
  explicit TExplanation(const QString& Text, QWidget* Parent) : QLabel(Text, Parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
  }
  QSize sizeHint() const override {
    const QMargins m = contentsMargins();
    return {
        fontMetrics().horizontalAdvance(text().trimmed()) + 2 * margin() + m.left() + m.right() + 1,
        QLabel::heightForWidth(QWIDGETSIZE_MAX)};
  }
};

}  // namespace

TFiltersPage::TFiltersPage(QWidget* Parent) : QWidget(Parent) {
  Label4 = new QLabel(ToQString(Caption(TRole::Filters)), this);
  Label4->setObjectName(QStringLiteral("Label4"));
  Filters = new QPlainTextEdit(this);
  Filters->setObjectName(QStringLiteral("Filters"));
  Filters->setLineWrapMode(QPlainTextEdit::NoWrap);
  Filters->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Filters->setTabChangesFocus(true);
  // The page takes its height from the others; the edit fills what is left.
  Filters->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
  Filters->setMinimumHeight(Filters->fontMetrics().height() * 4);
  Label4->setBuddy(Filters);
  Label6 = new TExplanation(
      QStringLiteral("As default, all file masks will be considered as exclusion filter. "), this);
  Label6->setObjectName(QStringLiteral("Label6"));
  Label5 = new TExplanation(
      QStringLiteral(
          "Insert a greater than sign (>) in front of a file mask to mark it as inclusion filter."),
      this);
  Label5->setObjectName(QStringLiteral("Label5"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 6, 8, 6);
  layout->setSpacing(3);
  layout->addWidget(Label4);
  layout->addWidget(Filters, 1);
  layout->addSpacing(3);
  layout->addWidget(Label6);
  layout->addWidget(Label5);
}

QList<QWidget*> TFiltersPage::TabChain() const {
  return {Filters};
}

void TFiltersPage::Get(TFormValues& Form) const {
  Form.Filters = Filters->toPlainText().toStdU16String();
}

void TFiltersPage::Set(const TFormValues& Form) {
  Filters->setPlainText(ToQString(Form.Filters));
}

}  // namespace vindrel::ui
