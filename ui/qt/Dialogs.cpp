// Message boxes, the folder-browse dialog and the save dialog of the window.
#include "ui/qt/Dialogs.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <memory>

namespace vindrel::ui {

// Puts the window's questions and messages to the user through modal Qt boxes, so a call returns
// only once its box is closed. MakeFolderDialog is the exception: it builds and configures a
// dialog without running it. ChooseFolder then sets the start folder, runs that dialog and
// destroys it.
void TMessageBoxes::Warning(QWidget* Parent, const QString& Text) {
  QMessageBox::warning(Parent, QStringLiteral("Warning"), Text, QMessageBox::Ok);
}

bool TMessageBoxes::Confirm(QWidget* Parent, const QString& Text) {
  // Esc or closing the box counts as No, so only a deliberate Yes returns true.
  return QMessageBox::question(Parent, QStringLiteral("Question"), Text,
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

void TMessageBoxes::Error(QWidget* Parent, const QString& Title, const QString& Text) {
  QMessageBox::critical(Parent, Title, Text, QMessageBox::Ok);
}

void TMessageBoxes::Information(QWidget* Parent, const QString& Title, const QString& Text) {
  // The first line heads the box; the rest may be a thousand lines, so it scrolls.
  const qsizetype firstBreak = Text.indexOf(u'\n');
  QDialog box(Parent);
  box.setWindowTitle(Title);
  // Without a line break firstBreak is -1 and left(-1) yields the whole text, so a one-line
  // message is all heading above an empty list. "Two\na\nb" gives the heading "Two" and the lines
  // "a\nb".
  auto* heading = new QLabel(Text.left(firstBreak), &box);
  // Left to itself, QLabel guesses the format and could render text that contains tags as rich
  // text.
  heading->setTextFormat(Qt::PlainText);
  auto* lines = new QPlainTextEdit(firstBreak < 0 ? QString() : Text.mid(firstBreak + 1), &box);
  lines->setReadOnly(true);
  lines->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  auto* layout = new QVBoxLayout(&box);
  layout->addWidget(heading);
  layout->addWidget(lines);
  layout->addWidget(buttons);
  box.resize(560, 320);
  box.exec();
}

QFileDialog* MakeFolderDialog(QWidget* Parent, const QString& Instruction) {
  auto* dialog = new QFileDialog(Parent, Instruction);
  dialog->setFileMode(QFileDialog::Directory);
  // The non-native dialog is also what lets the button lookup below succeed, since the button is a
  // child widget of Qt's own dialog.
  dialog->setOptions(QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly |
                     QFileDialog::DontUseNativeDialog);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setSizeGripEnabled(true);
  // Read-only only disables the button; it is not to be seen at all.
  if (auto* newFolder = dialog->findChild<QAbstractButton*>(QStringLiteral("newFolderButton")))
    newFolder->hide();
  return dialog;
}

QString TMessageBoxes::ChooseFolder(QWidget* Parent, const QString& Instruction,
                                    const QString& StartFolder) {
  // Deleting the dialog here also takes it off Parent's list of children, so it is neither kept
  // until Parent goes nor deleted twice.
  const std::unique_ptr<QFileDialog> dialog(MakeFolderDialog(Parent, Instruction));
  dialog->setDirectory(StartFolder);
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
  return dialog->selectedFiles().constFirst();
}

QString TMessageBoxes::ChooseSaveFile(QWidget* Parent, const QString& Caption,
                                      const QString& SuggestedPath) {
  return QFileDialog::getSaveFileName(Parent, Caption, SuggestedPath,
                                      QStringLiteral("CSV files (*.csv);;All files (*)"));
}

}  // namespace vindrel::ui
