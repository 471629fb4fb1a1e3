// The window's modal questions and messages, behind an interface so that tests can answer
// them and record what would have been shown.
#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace vindrel::ui {

class TDialogs {
 public:
  virtual ~TDialogs() = default;
  // A warning with a single OK button, under the standard warning title.
  virtual void Warning(QWidget* Parent, const QString& Text) = 0;
  // A question with Yes and No (No the default); true for Yes.
  virtual bool Confirm(QWidget* Parent, const QString& Text) = 0;
  // An error box with the error icon; returns when the user has dismissed it.
  virtual void Error(QWidget* Parent, const QString& Title, const QString& Text) = 0;
  // A message with a heading and a list of lines the user can scroll and copy, and OK.
  virtual void Information(QWidget* Parent, const QString& Title, const QString& Text) = 0;
  // The folder-browse dialog, showing `StartFolder`; the chosen folder's path, or an empty text
  // when cancelled.
  virtual QString ChooseFolder(QWidget* Parent, const QString& Instruction,
                               const QString& StartFolder) = 0;
  // The save dialog for a file to write, proposing `SuggestedPath`; the chosen path, or an
  // empty text when cancelled.
  virtual QString ChooseSaveFile(QWidget* Parent, const QString& Caption,
                                 const QString& SuggestedPath) = 0;
};

// The real thing: QMessageBox and QFileDialog.
class TMessageBoxes : public TDialogs {
 public:
  void Warning(QWidget* Parent, const QString& Text) override;
  bool Confirm(QWidget* Parent, const QString& Text) override;
  void Error(QWidget* Parent, const QString& Title, const QString& Text) override;
  void Information(QWidget* Parent, const QString& Title, const QString& Text) override;
  QString ChooseFolder(QWidget* Parent, const QString& Instruction,
                       const QString& StartFolder) override;
  QString ChooseSaveFile(QWidget* Parent, const QString& Caption,
                         const QString& SuggestedPath) override;
};

// The folder-browse dialog as ChooseFolder shows it: folders of the file system only, none
// preselected, resizable, and no way to make a new folder (the finder changes nothing). The
// toolkit's own dialog, since a desktop's native one always offers "Create Folder".
QFileDialog* MakeFolderDialog(QWidget* Parent, const QString& Instruction);

}  // namespace vindrel::ui
