// The main window: the four pages of criteria, Find and Stop, the progress animation, the
// result list and the status bar, around the window's search component FindFile.
#pragma once

#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/FindFileW.h"
#include "engine/SearchRequest.h"
#include "ui/FormValues.h"
#include "ui/PendingResults.h"
#include "ui/SearchFeed.h"
#include "ui/SearchStatus.h"
#include "ui/TabOrder.h"
#include "ui/TickCount.h"
#include "ui/WorkerHold.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QSettings;
class QTabWidget;
class QTimer;

namespace vindrel::ui {

class TDatePage;
class TDialogs;
class TFiltersPage;
class TNamePage;
class TResultModel;
class TResultView;
class TShell;
class TSizePage;
class TStatusLabel;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  // `Files` replaces the real file system (tests inject faults through it).
  explicit TMainForm(std::shared_ptr<platform::FileSystem> Files = nullptr,
                     QWidget* Parent = nullptr);
  ~TMainForm() override;

  // Replaceable seams for launching programs and for modal boxes.
  void SetShell(std::unique_ptr<TShell> Shell);
  void SetDialogs(std::unique_ptr<TDialogs> Dialogs);

  // What the controls say now, as values, and the controls set from values.
  TFormValues FormValues() const;
  void SetFormValues(const TFormValues& Form);
  TSearchRequest CollectRequest() const { return RequestFromForm(FormValues()); }

  // Where the window remembers its criteria, Threaded, its size and column widths: the
  // values are taken from there now and written back when the window closes. Without it the
  // window remembers nothing.
  void UseSettings(std::unique_ptr<QSettings> Settings);
  void SaveSettings();

  // The keyboard's Tab cycle for the page on show: Find, Stop, the page's controls, Threaded,
  // the list; only the controls that can take the focus now.
  QList<QWidget*> TabCycle() const;
  // The control that plays a role of the Tab order.
  QWidget* Control(const TControlRef& Ref) const;

  TFindFileW& FindFile() { return *fFindFile; }
  TResultModel& Model() { return *fModel; }
  int Folders() const { return fStatus.Folders(); }
  int SortedColumn() const { return fSortedColumn; }
  bool Descending() const { return fDescending; }
  const QString& DossierEnCours() const { return fDossierEnCours; }
  int ProgressFrame() const { return fProgressTag; }
  QString StatusText() const;

  // Controls, named as in the window's description.
  QTabWidget* PageControl;
  TNamePage* NamePage;
  TDatePage* DatePage;
  TSizePage* SizePage;
  TFiltersPage* FiltersPage;
  QPushButton* FindButton;
  QPushButton* StopButton;
  QCheckBox* Threaded;
  QFrame* ProgressImagePanel;
  QLabel* ProgressImage;
  TResultView* FoundFiles;
  QMenu* PopupMenu;
  QAction* OpenFileItem;
  QAction* OpenFileLocationItem;
  QAction* CopyPathItem;  // also Ctrl+C in the list
  QAction* ExportResultsItem;
  QAction* UnreadableFoldersItem;
  QTimer* ProgressImageTimer;
  TStatusLabel* StatusLabel;

 public slots:
  void FindButtonClick();
  void StopButtonClick();
  void SpeedButton1Click();
  void ProgressImageTimerTimer();
  void FoundFilesColumnClick(int Column);
  void FoundFilesDblClick();
  void PopupMenuPopup();
  // Gives Name its share of the list's width, until the user sizes it.
  void FitNameColumn();
  // The popup menu of the list, at a point of its viewport.
  void ShowPopupMenu(const QPoint& Where);
  void OpenFileItemClick();
  void OpenFileLocationItemClick();
  void CopyPathItemClick();
  void ExportResultsItemClick();
  // The folders the last search could not read, when there were any.
  void StatusBarClick();

 private slots:
  // Called from the worker through the event loop, by name (see BindEvents).
  void StartDrainTimer();
  void ProcessThreadPending();
  void ShowWorkerError(const QString& Text);

 signals:
  // After the search-finish handler has put the window back to idle.
  void SearchFinished();

 protected:
  void closeEvent(QCloseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  bool focusNextPrevChild(bool Next) override;
  // Ctrl+Tab and Ctrl+PgDn (and back) change the page from any control of the window, also
  // from the Date & Time page's own tabs.
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void FormCreate();
  void BuildControls();
  void BindEvents();
  void SetStatus(const QString& Text);
  // Alt and `Letter` (upper case): the control on show that carries it, if any, as its
  // mnemonic; any other letter does nothing.
  void PressMnemonic(char16_t Letter);
  void ShowSortIndicator();

  // The component's events.
  void SearchBegin();
  void SearchFinish();
  // The running text: the folder in hand and the matches so far.
  void ShowProgress();

  // Threaded searches: the worker's reports are taken over in batches.
  void RequestDrain();
  void DrainPending();
  void RestoreSettings();
  // The window's first size: the layout's, no less than 560 x 400 and wide enough that the
  // Filters page's explanations stand on one line each, within the screen; centred.
  void PlaceWindow(QSize Size);

  TSearchStatus fStatus;
  std::uint32_t fStartTime = 0;
  int fSortedColumn = 0;
  bool fDescending = false;
  QString fDossierEnCours;
  QString fLastExportFolder;
  bool fNameChosen = false;   // the user sized the Name column (now or at an earlier start)
  bool fFittingName = false;  // where the last export went, for the next one

  TResultModel* fModel;
  std::vector<QImage> fFrames;
  int fProgressTag = 0;
  TPendingResults fPending;
  // Where the search's events go, in either mode.
  std::unique_ptr<TSearchFeed> fFeed;
  QTimer* fDrainTimer;
  std::unique_ptr<TShell> fShell;
  std::unique_ptr<TDialogs> fDialogs;
  std::unique_ptr<QSettings> fSettings;
  // A threaded search that failed waits here while its error box is open.
  TWorkerHold fErrorHold;
  // Last, so that it is torn down (waiting for its worker) while the above still exist.
  std::unique_ptr<TFindFileW> fFindFile;
};

}  // namespace vindrel::ui
