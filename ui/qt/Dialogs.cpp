// Message boxes, the folder-browse dialog and the save dialog of the window.
#include "ui/qt/Dialogs.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <memory>

namespace vindrel::ui {

void TMessageBoxes::Warning(QWidget* Parent, const QString& Text) {
  QMessageBox::warning(Parent, QStringLiteral("Warning"), Text, QMessageBox::Ok);
}

bool TMessageBoxes::Confirm(QWidget* Parent, const QString& Text) {
  return QMessageBox::question(Parent, QStringLiteral("Question"), Text,
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

void TMessageBoxes::Error(QWidget* Parent, const QString& Title, const QString& Text) {
  QMessageBox::critical(Parent, Title, Text, QMessageBox::Ok);
}

QFileDialog* MakeFolderDialog(QWidget* Parent, const QString& Instruction) {
  auto* dialog = new QFileDialog(Parent, Instruction);
  dialog->setFileMode(QFileDialog::Directory);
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
