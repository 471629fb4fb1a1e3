// Message boxes and the folder-browse dialog of the window.
#include "ui/Dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace vindrel::ui {

void TMessageBoxes::Warning(QWidget* Parent, const QString& Text) {
  QMessageBox::warning(Parent, QStringLiteral("Warning"), Text, QMessageBox::Ok);
}

void TMessageBoxes::Error(QWidget* Parent, const QString& Title, const QString& Text) {
  QMessageBox::critical(Parent, Title, Text, QMessageBox::Ok);
}

QString TMessageBoxes::ChooseFolder(QWidget* Parent, const QString& Instruction) {
  // Folders only, nothing preselected, and no button for making a new folder.
  return QFileDialog::getExistingDirectory(Parent, Instruction, QString(),
                                           QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
}

}  // namespace vindrel::ui
