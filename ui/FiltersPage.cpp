// The "Filters" page: a growing multi-line edit between its explanations.
#include "ui/FiltersPage.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "engine/SearchRequest.h"

namespace vindrel::ui {

// Lets the user type file masks line by line and passes them to a search request. The constructor
// builds the edit and its labels as children of the page, so Qt deletes them with it. Collect
// reads the edit through TextLines, which drops only the empty piece after a final break:
// "a\n\nb\n" gives a, an empty line and b.
QStringList TextLines(const QString& Text) {
  if (Text.isEmpty()) return {};
  QStringList lines = Text.split(u'\n');
  if (lines.back().isEmpty()) lines.removeLast();
  for (QString& line : lines)
    if (line.endsWith(u'\r')) line.chop(1);
  return lines;
}

TFiltersPage::TFiltersPage(QWidget* Parent) : QWidget(Parent) {
  Label4 = new QLabel(QStringLiteral("Enter each file mask on a separate line:"), this);
  Label4->setObjectName(QStringLiteral("Label4"));
  Filters = new QPlainTextEdit(this);
  Filters->setObjectName(QStringLiteral("Filters"));
  Filters->setLineWrapMode(QPlainTextEdit::NoWrap);
  Filters->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab moves to the next control instead of typing a tab into a mask.
  Filters->setTabChangesFocus(true);
  // The page takes its height from the others; the edit fills what is left.
  Filters->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
  // The Ignored policy disregards the edit's size hint, so this floor keeps about four lines
  // visible.
  Filters->setMinimumHeight(Filters->fontMetrics().height() * 4);
  Label4->setBuddy(Filters);
  Label6 = new QLabel(QStringLiteral("As default, all file masks will be considered as exclusion filter. "), this);
  Label6->setObjectName(QStringLiteral("Label6"));
  Label6->setTextFormat(Qt::PlainText);
  Label5 = new QLabel(
      QStringLiteral("Insert a greater than sign (>) in front of a file mask to mark it as inclusion filter."),
      this);
  Label5->setObjectName(QStringLiteral("Label5"));
  // Plain text keeps Qt from reading the '>' as markup.
  Label5->setTextFormat(Qt::PlainText);
  // The explanations wrap rather than widen the window past its usual size.
  Label6->setWordWrap(true);
  Label5->setWordWrap(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 6, 8, 6);
  layout->setSpacing(3);
  layout->addWidget(Label4);
  // The only stretch factor on the page, so spare height goes to the edit.
  layout->addWidget(Filters, 1);
  layout->addSpacing(3);
  layout->addWidget(Label6);
  layout->addWidget(Label5);
}

QList<QWidget*> TFiltersPage::TabChain() const {
  // The edit is the page's only stop; the labels take no input.
  return {Filters};
}

void TFiltersPage::Collect(TSearchRequest& Request) const {
  // A reused request must not keep the masks of an earlier search.
  Request.Filters.clear();
  for (const QString& line : TextLines(Filters->toPlainText()))
    Request.Filters.push_back(line.toStdU16String());
}

}  // namespace vindrel::ui
