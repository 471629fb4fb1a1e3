// The main window: controls and layout, the search's progress and results, sorting and opening.
#include "ui/qt/MainW.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/Errors.h"
#include "ui/AppInfo.h"
#include "ui/Captions.h"
#include "ui/Keys.h"
#include "ui/Places.h"
#include "ui/ProgressFrames.h"
#include "ui/qt/AppIcon.h"
#include "ui/qt/DatePage.h"
#include "ui/qt/Dialogs.h"
#include "ui/qt/ExportFile.h"
#include "ui/qt/FileUrls.h"
#include "ui/qt/FiltersPage.h"
#include "ui/qt/FocusMarkButton.h"
#include "ui/qt/NamePage.h"
#include "ui/qt/QtValues.h"
#include "ui/qt/ResultModel.h"
#include "ui/qt/ResultView.h"
#include "ui/qt/ShellOpen.h"
#include "ui/qt/SizePage.h"
#include "ui/qt/StatusLabel.h"

namespace vindrel::ui {

namespace {

// How long stored rows may wait before the list is told about them.
constexpr int kPublishIntervalMs = 25;
// An unthreaded search lets the window handle its events at most this often: clicks, repaints,
// the timer and closing are served just the same.
constexpr std::uint32_t kUnthreadedEventIntervalMs = 1;

}  // namespace

TMainForm::TMainForm(std::shared_ptr<platform::FileSystem> Files, QWidget* Parent)
    : QMainWindow(Parent),
      fShell(std::make_unique<TDesktopShell>()),
      fDialogs(std::make_unique<TMessageBoxes>()),
      fFindFile(std::make_unique<TFindFileW>(nullptr, std::move(Files))) {
  setObjectName(QStringLiteral("MainForm"));
  // Before any control sees them, so that the inner tabs of the date page do not take them.
  qApp->installEventFilter(this);
  BuildControls();
  BindEvents();
  FormCreate();
}

TMainForm::~TMainForm() {
  // The worker reports into this window: stop it and wait for it before anything goes. A
  // worker held by its error box is let go, since the box will not be shown now.
  fFindFile->ThreadWindow().SetWaker({});
  fErrorHold.Close();
  fFindFile.reset();
}

void TMainForm::SetShell(std::unique_ptr<TShell> Shell) {
  fShell = std::move(Shell);
}

void TMainForm::SetDialogs(std::unique_ptr<TDialogs> Dialogs) {
  fDialogs = std::move(Dialogs);
}

void TMainForm::BuildControls() {
  setWindowIcon(AppIcon());
  auto* central = new QWidget(this);
  setCentralWidget(central);

  PageControl = new QTabWidget(central);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  PageControl->tabBar()->setFocusPolicy(Qt::NoFocus);
  PageControl->setUsesScrollButtons(false);
  NamePage = new TNamePage;
  DatePage = new TDatePage;
  SizePage = new TSizePage;
  FiltersPage = new TFiltersPage;
  PageControl->addTab(NamePage, QStringLiteral("Name && Location"));
  PageControl->addTab(DatePage, QStringLiteral("Date && Time"));
  PageControl->addTab(SizePage, QStringLiteral("Size && Attributes"));
  PageControl->addTab(FiltersPage, QStringLiteral("Filters"));
  PageControl->setCurrentIndex(0);
  PageControl->setMinimumWidth(410);
  // Taller windows give their height to the list alone.
  PageControl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  FindButton = new TFocusMarkButton(ToQString(Caption(TRole::FindButton)), central);
  FindButton->setObjectName(QStringLiteral("FindButton"));
  FindButton->setDefault(true);
  StopButton = new TFocusMarkButton(ToQString(Caption(TRole::StopButton)), central);
  StopButton->setObjectName(QStringLiteral("StopButton"));
  StopButton->setEnabled(false);
  Threaded = new QCheckBox(ToQString(Caption(TRole::Threaded)), central);
  Threaded->setObjectName(QStringLiteral("Threaded"));
  Threaded->setChecked(true);

  ProgressImagePanel = new QFrame(central);
  ProgressImagePanel->setObjectName(QStringLiteral("ProgressImagePanel"));
  ProgressImagePanel->setFrameShape(QFrame::Box);
  ProgressImagePanel->setFrameShadow(QFrame::Plain);
  ProgressImagePanel->setLineWidth(1);
  ProgressImagePanel->setAutoFillBackground(true);
  QPalette white = ProgressImagePanel->palette();
  white.setColor(QPalette::Window, Qt::white);
  ProgressImagePanel->setPalette(white);
  ProgressImagePanel->setFixedSize(104, 104);
  ProgressImage = new QLabel(ProgressImagePanel);
  ProgressImage->setObjectName(QStringLiteral("ProgressImage"));
  ProgressImage->setAlignment(Qt::AlignCenter);
  auto* panelLayout = new QVBoxLayout(ProgressImagePanel);
  panelLayout->setContentsMargins(1, 1, 1, 1);
  panelLayout->addWidget(ProgressImage);
  ProgressImagePanel->hide();

  // The right-hand column: as wide as its widest caption needs, at least 104.
  const int columnWidth =
      std::max({104, FindButton->sizeHint().width(), Threaded->sizeHint().width()});
  FindButton->setFixedWidth(columnWidth);
  StopButton->setFixedWidth(columnWidth);
  auto* column = new QVBoxLayout;
  column->setSpacing(6);
  column->addSpacing(PageControl->tabBar()->sizeHint().height());
  column->addWidget(FindButton);
  column->addWidget(StopButton);
  column->addSpacing(6);
  column->addWidget(Threaded);
  column->addSpacing(6);
  column->addWidget(ProgressImagePanel, 0, Qt::AlignHCenter);
  column->addStretch(1);

  fModel = new TResultModel(this);
  FoundFiles = new TResultView(central);
  FoundFiles->setObjectName(QStringLiteral("FoundFiles"));
  FoundFiles->setModel(fModel);
  FoundFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FoundFiles->setShowGrid(false);
  FoundFiles->setWordWrap(false);
  FoundFiles->setSortingEnabled(false);
  FoundFiles->setContextMenuPolicy(Qt::CustomContextMenu);
  FoundFiles->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  FoundFiles->verticalHeader()->hide();
  FoundFiles->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FoundFiles->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  QHeaderView* header = FoundFiles->horizontalHeader();
  header->setSectionsClickable(true);
  header->setHighlightSections(false);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setSectionResizeMode(TResultModel::ColLocation, QHeaderView::Stretch);
  header->setSortIndicatorShown(false);
  const QFontMetrics metrics = fontMetrics();
  const int padding = 16;
  header->resizeSection(TResultModel::ColName,
                        std::max(130, metrics.horizontalAdvance(QStringLiteral("Name")) + padding));
  header->resizeSection(
      TResultModel::ColSize,
      std::max(70, metrics.horizontalAdvance(QStringLiteral("1,023.0 KB")) + padding));
  const QString sampleTime = ToQString(
      fModel->Texts().ModifiedText(platform::EncodeDateTime({2024, 12, 28, 23, 58, 58, 0})));
  header->resizeSection(TResultModel::ColModified,
                        std::max(120, metrics.horizontalAdvance(sampleTime) + padding));

  PopupMenu = new QMenu(this);
  PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
  OpenFileItem = PopupMenu->addAction(QStringLiteral("Open"));
  OpenFileItem->setObjectName(QStringLiteral("OpenFileItem"));
  QFont bold = OpenFileItem->font();
  bold.setBold(true);
  OpenFileItem->setFont(bold);
  PopupMenu->setDefaultAction(OpenFileItem);
  OpenFileLocationItem = PopupMenu->addAction(QStringLiteral("Open File Location"));
  OpenFileLocationItem->setObjectName(QStringLiteral("OpenFileLocationItem"));
  PopupMenu->addSeparator();
  CopyPathItem = PopupMenu->addAction(QStringLiteral("Copy Path"));
  CopyPathItem->setObjectName(QStringLiteral("CopyPathItem"));
  CopyPathItem->setShortcut(QKeySequence::Copy);
  CopyPathItem->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  FoundFiles->addAction(CopyPathItem);  // Ctrl+C in the list
  ExportResultsItem = PopupMenu->addAction(QStringLiteral("Export Results..."));
  ExportResultsItem->setObjectName(QStringLiteral("ExportResultsItem"));
  PopupMenu->addSeparator();
  UnreadableFoldersItem = PopupMenu->addAction(ToQString(PlainCaption(kUnreadableListItem)));
  UnreadableFoldersItem->setObjectName(QStringLiteral("UnreadableFoldersItem"));

  ProgressImageTimer = new QTimer(this);
  ProgressImageTimer->setObjectName(QStringLiteral("ProgressImageTimer"));
  ProgressImageTimer->setInterval(100);
  fDrainTimer = new QTimer(this);
  fDrainTimer->setSingleShot(true);
  fDrainTimer->setInterval(kPublishIntervalMs);

  auto* grid = new QGridLayout(central);
  grid->setContentsMargins(8, 8, 8, 4);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(7);
  grid->addWidget(PageControl, 0, 0);
  grid->addLayout(column, 0, 1);
  grid->addWidget(FoundFiles, 1, 0, 1, 2);
  grid->setColumnStretch(0, 1);
  grid->setRowStretch(1, 1);
  statusBar()->setObjectName(QStringLiteral("StatusBar"));
  statusBar()->setSizeGripEnabled(true);
  // A label of its own rather than the bar's message, which is cut without a sign.
  StatusLabel = new TStatusLabel(statusBar());
  StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
  statusBar()->addWidget(StatusLabel, 1);

  // Keyboard order: Find, Stop, the pages' controls, Threaded, the list. Tab itself follows
  // TabCycle(); the focus chain agrees with it for everything else that walks it.
  QList<QWidget*> chain{FindButton, StopButton};
  chain << NamePage->TabChain() << DatePage->TabChain() << SizePage->TabChain()
        << FiltersPage->TabChain() << Threaded << FoundFiles;
  for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);

  // The tabbed area keeps one height whichever page is on show and however tall the window.
  PageControl->setFixedHeight(PageControl->sizeHint().height());
}

void TMainForm::BindEvents() {
  connect(FindButton, &QPushButton::clicked, this, &TMainForm::FindButtonClick);
  connect(StopButton, &QPushButton::clicked, this, &TMainForm::StopButtonClick);
  connect(NamePage->SpeedButton1, &QToolButton::clicked, this, &TMainForm::SpeedButton1Click);
  connect(ProgressImageTimer, &QTimer::timeout, this, &TMainForm::ProgressImageTimerTimer);
  connect(fDrainTimer, &QTimer::timeout, this, &TMainForm::DrainPending);
  connect(FoundFiles->horizontalHeader(), &QHeaderView::sectionClicked, this,
          &TMainForm::FoundFilesColumnClick);
  connect(FoundFiles->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int Section) {
    if (Section == TResultModel::ColName && !fFittingName) fNameChosen = true;
  });
  connect(FoundFiles, &TResultView::Resized, this, &TMainForm::FitNameColumn);
  connect(FoundFiles, &QTableView::doubleClicked, this, &TMainForm::FoundFilesDblClick);
  connect(FoundFiles, &QWidget::customContextMenuRequested, this, &TMainForm::ShowPopupMenu);
  connect(FoundFiles, &TResultView::MenuRequested, this, &TMainForm::ShowPopupMenu);
  connect(FoundFiles, &TResultView::OpenRequested, this, &TMainForm::OpenFileItemClick);
  connect(OpenFileItem, &QAction::triggered, this, &TMainForm::OpenFileItemClick);
  connect(OpenFileLocationItem, &QAction::triggered, this, &TMainForm::OpenFileLocationItemClick);
  connect(CopyPathItem, &QAction::triggered, this, &TMainForm::CopyPathItemClick);
  connect(ExportResultsItem, &QAction::triggered, this, &TMainForm::ExportResultsItemClick);
  connect(StatusLabel, &TStatusLabel::Clicked, this, &TMainForm::StatusBarClick);
  connect(UnreadableFoldersItem, &QAction::triggered, this, &TMainForm::StatusBarClick);
  connect(fModel, &TResultModel::SortingChanged, this, [this](bool Sorting) {
    // The list keeps its order until the sort is done; meanwhile it says it is busy.
    for (QWidget* w : {static_cast<QWidget*>(FoundFiles->viewport()),
                       static_cast<QWidget*>(FoundFiles->horizontalHeader())}) {
      if (Sorting)
        w->setCursor(Qt::BusyCursor);
      else
        w->unsetCursor();
    }
  });

  TFindFileW& finder = *fFindFile;
  finder.SetOnSearchBegin([this](TFindFileW&) { SearchBegin(); });
  finder.SetOnSearchFinish([this](TFindFileW&) { SearchFinish(); });
  fFeed = std::make_unique<TSearchFeed>(
      fModel->Store(), fStatus, fPending,
      TSearchFeedHooks{[this] { RequestDrain(); }, [this] { ShowProgress(); },
                       [this] { fModel->Publish(); }, [] { QCoreApplication::processEvents(); }},
      TSearchFeedPace{kPublishIntervalMs, kUnthreadedEventIntervalMs});
  finder.SetOnFolderChange([this](TFindFileW&, const std::u16string& Folder, TFolderIgnore&) {
    fFeed->FolderEntered(Folder);
  });
  finder.SetOnFolderUnreadable([this](TFindFileW& Sender, const std::u16string& Folder, int Error) {
    fFeed->FolderUnreadable(Folder, Sender.CurrentLevel(), Error);
  });
  finder.SetOnReading([this](TFindFileW&) { fFeed->Reading(); });
  finder.SetOnEntryUnreadable([this](TFindFileW&, std::u16string_view, std::u16string_view, int) {
    fFeed->EntryUnreadable();
  });
  finder.SetOnFileMatch([this](TFindFileW&, const TFileDetails& FileInfo) {
    fFeed->FileMatched(FileInfo.Location, FileInfo.Name, FileInfo.Attributes, FileInfo.Size,
                       FileInfo.ModifiedTime);
  });
  // The worker's end is delivered by this window's event loop.
  // The worker's calls into this thread go by slot name, never as a lambda: Qt hands them over
  // under its own locks, which ThreadSanitizer cannot see, and a lambda would be made by our code
  // on one side of them and read on the other, where TSan would take it for a race.
  finder.ThreadWindow().SetWaker(
      [this] { QMetaObject::invokeMethod(this, "ProcessThreadPending", Qt::QueuedConnection); });
  // An exception that ended a threaded walk is shown on this thread, and the worker waits
  // until the box is dismissed: only then does it end the search, so the window stays
  // searching behind the box. Called on the worker.
  finder.SetErrorReport([this](const std::string& ClassName, const std::string& Message) {
    const QString text = QStringLiteral("%1: %2").arg(QString::fromStdString(ClassName),
                                                      QString::fromStdString(Message));
    fErrorHold.Hold([this, text] {
      QMetaObject::invokeMethod(this, "ShowWorkerError", Qt::QueuedConnection,
                                Q_ARG(QString, text));
    });
  });
}

void TMainForm::FormCreate() {
  setWindowTitle(ToQString(WindowCaption()));
  // The pickers got today's date and the current time when the page was made.
  for (const TProgressFrame& frame : DrawProgressFrames()) fFrames.push_back(ToQImage(frame));
  ProgressImage->setPixmap(QPixmap::fromImage(fFrames[0]));
  NamePage->Location->setText(QDir::homePath().endsWith(u'/') ? QDir::homePath()
                                                              : QDir::homePath() + u'/');
  QString temp = qEnvironmentVariable("TEMP");
  if (temp.isEmpty()) temp = qEnvironmentVariable("TMPDIR");
  fDossierEnCours = temp.left(3);

  // No smaller than the layout needs, so that no caption is ever cut: a box never narrower than
  // its caption, and the window no smaller than its boxes need.
  for (QCheckBox* box : findChildren<QCheckBox*>()) {
    QSizePolicy policy = box->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Minimum);
    box->setSizePolicy(policy);
  }
  PageControl->setMinimumWidth(std::max(410, PageControl->minimumSizeHint().width()));
  const QSize needed = minimumSizeHint();
  setMinimumSize(std::max(kMinWindowWidth, needed.width()),
                 std::max(kMinWindowHeight, needed.height()));
  const QSize hint = sizeHint();
  PlaceWindow(QSize(hint.width(), std::max(hint.height(), 462 + statusBar()->sizeHint().height())));
}

void TMainForm::PlaceWindow(QSize Size) {
  Size = Size.expandedTo(minimumSize());
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen) Size = Size.boundedTo(screen->availableGeometry().size()).expandedTo(minimumSize());
  resize(Size);
  if (screen) {
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

void TMainForm::UseSettings(std::unique_ptr<QSettings> Settings) {
  fSettings = std::move(Settings);
  if (fSettings) RestoreSettings();
}

void TMainForm::RestoreSettings() {
  const TQtKeyValues store(*fSettings);
  SetFormValues(RestoreFormValues(store, FormValues()));
  QHeaderView* header = FoundFiles->horizontalHeader();
  TWindowLayout layout;
  layout.width = width();
  layout.height = height();
  layout.nameColumn = header->sectionSize(TResultModel::ColName);
  layout.sizeColumn = header->sectionSize(TResultModel::ColSize);
  layout.modifiedColumn = header->sectionSize(TResultModel::ColModified);
  layout = RestoreWindowLayout(store, layout, minimumWidth(), minimumHeight());
  // A remembered Name width is the user's choice: it stays.
  if (store.Value(u"Window/NameColumn") &&
      layout.nameColumn != header->sectionSize(TResultModel::ColName))
    fNameChosen = true;
  header->resizeSection(TResultModel::ColName, layout.nameColumn);
  header->resizeSection(TResultModel::ColSize, layout.sizeColumn);
  header->resizeSection(TResultModel::ColModified, layout.modifiedColumn);
  PlaceWindow(QSize(layout.width, layout.height));
}

void TMainForm::SaveSettings() {
  if (!fSettings) return;
  TQtKeyValues store(*fSettings);
  SaveFormValues(FormValues(), store);
  const QHeaderView* header = FoundFiles->horizontalHeader();
  TWindowLayout layout;
  // A maximised window remembers the size it goes back to.
  const QSize size = isMaximized() || isFullScreen() ? normalGeometry().size() : this->size();
  layout.width = size.width();
  layout.height = size.height();
  layout.nameColumn = header->sectionSize(TResultModel::ColName);
  layout.sizeColumn = header->sectionSize(TResultModel::ColSize);
  layout.modifiedColumn = header->sectionSize(TResultModel::ColModified);
  SaveWindowLayout(layout, store);
  store.Flush();
}

TFormValues TMainForm::FormValues() const {
  TFormValues form;
  NamePage->Get(form);
  DatePage->Get(form);
  SizePage->Get(form);
  FiltersPage->Get(form);
  form.Threaded = Threaded->isChecked();
  return form;
}

void TMainForm::SetFormValues(const TFormValues& Form) {
  NamePage->Set(Form);
  DatePage->Set(Form);
  SizePage->Set(Form);
  FiltersPage->Set(Form);
  Threaded->setChecked(Form.Threaded);
}

QWidget* TMainForm::Control(const TControlRef& Ref) const {
  const auto bound = [&] { return DatePage->Bounds[static_cast<std::size_t>(Ref.index)]; };
  switch (Ref.role) {
    case TRole::FindButton:
      return FindButton;
    case TRole::StopButton:
      return StopButton;
    case TRole::FileName:
      return NamePage->FileName;
    case TRole::Location:
      return NamePage->Location;
    case TRole::Subfolders:
      return NamePage->Subfolders;
    case TRole::Phrase:
      return NamePage->Phrase;
    case TRole::Negate:
      return NamePage->Negate;
    case TRole::WholeWord:
      return NamePage->WholeWord;
    case TRole::CaseSensitive:
      return NamePage->CaseSenstitive;
    case TRole::DatePages:
      return DatePage->PageControl1->tabBar();
    case TRole::DateBox:
      return bound().DateBox;
    case TRole::DatePicker:
      return bound().Date;
    case TRole::TimeBox:
      return bound().TimeBox;
    case TRole::TimePicker:
      return bound().Time;
    case TRole::SizeMin:
      return SizePage->SizeMin;
    case TRole::SizeMinUnit:
      return SizePage->SizeMinUnit;
    case TRole::SizeMax:
      return SizePage->SizeMax;
    case TRole::SizeMaxUnit:
      return SizePage->SizeMaxUnit;
    case TRole::AttributeBox:
      return SizePage->AttributeBoxes[static_cast<std::size_t>(Ref.index)];
    case TRole::Filters:
      return FiltersPage->Filters;
    case TRole::Threaded:
      return Threaded;
    case TRole::FoundFiles:
      return FoundFiles;
  }
  return nullptr;
}

QList<QWidget*> TMainForm::TabCycle() const {
  const int page = std::max(0, PageControl->currentIndex());
  QList<QWidget*> reachable;
  for (const TControlRef& ref :
       TabOrder(static_cast<TPage>(page), DatePage->PageControl1->currentIndex())) {
    QWidget* w = Control(ref);
    if (w && w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus))
      reachable << w;
  }
  return reachable;
}

bool TMainForm::focusNextPrevChild(bool Next) {
  // The cycle is walked here rather than through the focus chain, which would also reach the
  // controls of other pages' hidden parts and never close the circle from the list.
  const QList<QWidget*> cycle = TabCycle();
  if (cycle.isEmpty()) return QMainWindow::focusNextPrevChild(Next);
  const QWidget* focused = QApplication::focusWidget();
  qsizetype at = -1;
  for (qsizetype i = 0; i < cycle.size() && focused; ++i)
    if (cycle[i] == focused || cycle[i]->isAncestorOf(focused)) at = i;
  const qsizetype count = cycle.size();
  const qsizetype to = at < 0 ? (Next ? 0 : count - 1) : (at + (Next ? 1 : count - 1)) % count;
  cycle[to]->setFocus(Next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

QString TMainForm::StatusText() const {
  return StatusLabel->Text();
}

void TMainForm::SetStatus(const QString& Text) {
  StatusLabel->SetText(Text);
  StatusLabel->setToolTip(ToQString(fStatus.StatusTip(View(Text))));
}

void TMainForm::StatusBarClick() {
  const std::u16string list = fStatus.UnreadableList();
  if (!list.empty()) fDialogs->Information(this, ToQString(kUnreadableListTitle), ToQString(list));
}

// ---- Find, progress and results ---------------------------------------------------------

void TMainForm::FindButtonClick() {
  const TFormValues form = FormValues();
  if (const std::optional<std::u16string> problem = FormProblem(form)) {
    fDialogs->Warning(this, ToQString(*problem));
    return;
  }
  FillCriteria(RequestFromForm(form), *fFindFile);
  try {
    fFindFile->Execute();
  } catch (const std::exception& Error) {
    // The search has already ended and the window is idle again.
    fDialogs->Error(this, ToQString(ApplicationTitle()).trimmed(),
                    QStringLiteral("%1: %2").arg(QString::fromStdString(ExceptionClassName(Error)),
                                                 QString::fromLocal8Bit(Error.what())));
  } catch (...) {
    fDialogs->Error(this, ToQString(ApplicationTitle()).trimmed(), QStringLiteral("Unknown error"));
  }
}

void TMainForm::SearchBegin() {
  // Read here, before any worker exists: the worker's handlers must not reach for the
  // component, which may be in the middle of its teardown when the window closes.
  fFeed->Begin(fFindFile->Threaded());
  fStatus.Begin();
  fSortedColumn = -1;
  ShowSortIndicator();
  // Rows stay in arrival order; the list repaints once for the clearing.
  fModel->Clear();
  FindButton->setEnabled(false);
  StopButton->setEnabled(true);
  Threaded->setEnabled(false);
  ProgressImagePanel->show();
  ProgressImageTimer->start();
  fStartTime = TickCount();
}

void TMainForm::RequestDrain() {
  // On the worker: one queued call per batch, which starts the drain timer on this thread.
  QMetaObject::invokeMethod(this, "StartDrainTimer", Qt::QueuedConnection);
}

void TMainForm::StartDrainTimer() {
  if (!fDrainTimer->isActive()) fDrainTimer->start();
}

void TMainForm::ProcessThreadPending() {
  fFindFile->ThreadWindow().ProcessPending();
}

void TMainForm::ShowWorkerError(const QString& Text) {
  fDialogs->Error(this, QStringLiteral("Application Error"), Text);
  fErrorHold.Release();
}

void TMainForm::DrainPending() {
  if (!fFeed->Drain()) return;
  fModel->Publish();
  ShowProgress();
}

void TMainForm::ShowProgress() {
  // After Stop the cancelling message stays until the search has ended; before the first
  // folder the last search's summary stays.
  if (fFindFile->Aborted() || fStatus.Folders() == 0) return;
  SetStatus(ToQString(fStatus.RunningText(fModel->StoredCount())));
}

void TMainForm::SearchFinish() {
  // Everything the worker reported is in the list before the rows are counted.
  fDrainTimer->stop();
  DrainPending();
  fModel->Publish();
  SetStatus(ToQString(fStatus.FinishText(fModel->Texts(), fModel->rowCount(),
                                         TickCount() - fStartTime, fFindFile->Aborted())));
  ProgressImageTimer->stop();
  ProgressImagePanel->hide();
  Threaded->setEnabled(true);
  StopButton->setEnabled(false);
  FindButton->setEnabled(true);
  emit SearchFinished();
}

void TMainForm::StopButtonClick() {
  fFindFile->Abort();
  SetStatus(ToQString(kCancellingText));
}

void TMainForm::closeEvent(QCloseEvent* Event) {
  // FormCloseQuery: closing is never refused; a running search is asked to stop, and the
  // component waits for its worker when it is torn down.
  if (fFindFile->Busy()) fFindFile->Abort();
  SaveSettings();
  Event->accept();
}

bool TMainForm::eventFilter(QObject* Watched, QEvent* Event) {
  const bool press = Event->type() == QEvent::KeyPress;
  if (press || Event->type() == QEvent::ShortcutOverride) {
    const auto* widget = qobject_cast<QWidget*>(Watched);
    if (widget && widget->window() == this) {
      // Every Alt+key that would type a character is the window's: the mnemonic of a control
      // on show, or nothing. Taking it before the shortcut map keeps the labels' own mnemonics
      // from deciding otherwise, and taking the press keeps it out of the field with the focus.
      if (const char16_t letter = MnemonicKey(*static_cast<QKeyEvent*>(Event))) {
        if (press) PressMnemonic(letter);
        Event->accept();
        return true;
      }
    }
  }
  if (press) {
    const auto* widget = qobject_cast<QWidget*>(Watched);
    if (widget && widget->window() == this) {
      const int step = PageStep(KeyPressOf(*static_cast<QKeyEvent*>(Event)));
      if (step != 0) {
        PageControl->setCurrentIndex(
            SteppedPage(PageControl->currentIndex(), step, PageControl->count()));
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(Watched, Event);
}

void TMainForm::PressMnemonic(char16_t Letter) {
  const std::optional<TControlRef> target =
      MnemonicTarget(Letter, static_cast<TPage>(std::max(0, PageControl->currentIndex())),
                     DatePage->PageControl1->currentIndex());
  if (!target) return;
  QWidget* control = Control(*target);
  if (!control || !control->isEnabled() || !control->isVisibleTo(this)) return;
  // As a label's or a button's own mnemonic would: focus, and a button is pressed too.
  if (control->focusPolicy() & Qt::TabFocus) control->setFocus(Qt::ShortcutFocusReason);
  if (auto* button = qobject_cast<QAbstractButton*>(control)) button->click();
}

void TMainForm::keyPressEvent(QKeyEvent* Event) {
  // Enter presses the default button, Esc the cancel button.
  switch (Event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (FindButton->isEnabled()) FindButton->click();
      return;
    case Qt::Key_Escape:
      if (StopButton->isEnabled()) StopButton->click();
      return;
    default:
      QMainWindow::keyPressEvent(Event);
  }
}

void TMainForm::ProgressImageTimerTimer() {
  fProgressTag = (fProgressTag + 1) % static_cast<int>(fFrames.size());
  ProgressImage->setPixmap(QPixmap::fromImage(fFrames[static_cast<std::size_t>(fProgressTag)]));
  ProgressImage->repaint();
}

void TMainForm::SpeedButton1Click() {
  // In the folder Location names, where the user is most likely to look next.
  const QString start = ToQString(
      FirstLocationFolder(View(NamePage->Location->text()),
                          View(fDossierEnCours.isEmpty() ? QDir::homePath() : fDossierEnCours)));
  QString folder = fDialogs->ChooseFolder(this, QStringLiteral("Select a directory"), start);
  if (folder.isEmpty()) return;
  if (!folder.endsWith(u'/')) folder += u'/';
  if (const std::optional<std::u16string> problem = PickedFolderProblem(View(folder))) {
    // Location would split it and search something else: say so and keep Location.
    fDialogs->Warning(this, ToQString(*problem));
    return;
  }
  NamePage->Location->setText(folder);
  fDossierEnCours = folder;
}

// ---- Sorting and opening ----------------------------------------------------------------

void TMainForm::FoundFilesColumnClick(int Column) {
  if (fFindFile->Busy()) {
    fDialogs->Warning(this, QStringLiteral("Cannot sort the list while a search is in progress."));
    ShowSortIndicator();
    return;
  }
  if (Column == fSortedColumn) {
    fDescending = !fDescending;
  } else {
    fSortedColumn = Column;
    fDescending = false;
  }
  fModel->SortBy(fSortedColumn, fDescending);
  ShowSortIndicator();
}

void TMainForm::ShowSortIndicator() {
  QHeaderView* header = FoundFiles->horizontalHeader();
  if (fSortedColumn < 0) {
    header->setSortIndicatorShown(false);
    return;
  }
  header->setSortIndicator(fSortedColumn, fDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
  header->setSortIndicatorShown(true);
}

void TMainForm::PopupMenuPopup() {
  const bool selected = !FoundFiles->SelectedRows().isEmpty();
  OpenFileItem->setEnabled(selected);
  OpenFileLocationItem->setEnabled(selected);
  CopyPathItem->setEnabled(selected);
  // Every row is written, so not while rows are still coming.
  ExportResultsItem->setEnabled(fModel->rowCount() > 0 && !fFindFile->Busy());
  UnreadableFoldersItem->setEnabled(fStatus.Unreadable() > 0);
}

void TMainForm::FoundFilesDblClick() {
  OpenFileItemClick();
}

void TMainForm::FitNameColumn() {
  if (fNameChosen) return;
  QHeaderView* header = FoundFiles->horizontalHeader();
  const int least = fontMetrics().horizontalAdvance(QStringLiteral("Name")) + 16;
  const int width =
      FittedNameColumn(FoundFiles->viewport()->width(), header->sectionSize(TResultModel::ColSize),
                       header->sectionSize(TResultModel::ColModified), least);
  fFittingName = true;
  header->resizeSection(TResultModel::ColName, width);
  fFittingName = false;
}

void TMainForm::ShowPopupMenu(const QPoint& Where) {
  PopupMenuPopup();
  PopupMenu->popup(FoundFiles->viewport()->mapToGlobal(Where));
}

void TMainForm::OpenFileItemClick() {
  const QStringList paths = fModel->FullPaths(FoundFiles->SelectedRows());
  // Each row starts a program: many at once only when the user says so.
  if (OpenNeedsConfirmation(static_cast<int>(paths.size())) &&
      !fDialogs->Confirm(this, ToQString(OpenConfirmationText(static_cast<int>(paths.size())))))
    return;
  for (const QString& path : paths) fShell->Open(path);
}

void TMainForm::OpenFileLocationItemClick() {
  const QStringList paths = fModel->FullPaths(FoundFiles->SelectedRows());
  if (!paths.isEmpty()) fShell->ShowInFileManager(paths);
}

void TMainForm::CopyPathItemClick() {
  const QStringList paths = fModel->FullPaths(FoundFiles->SelectedRows());
  if (paths.isEmpty()) return;
  QGuiApplication::clipboard()->setMimeData(PathsMimeData(paths).release());
}

void TMainForm::ExportResultsItemClick() {
  if (fModel->rowCount() == 0 || fFindFile->Busy()) return;
  const QString suggestion = ToQString(ExportSuggestion(
      View(fLastExportFolder), View(NamePage->Location->text()), View(QDir::homePath()), u'/'));
  const QString path = fDialogs->ChooseSaveFile(this, QStringLiteral("Export Results"), suggestion);
  if (path.isEmpty()) return;
  const QString error = ExportResults(fModel->Store(), path);
  if (!error.isEmpty()) {
    fDialogs->Error(this, QStringLiteral("Export Results"), error);
    return;
  }
  fLastExportFolder = ToQString(FolderOf(View(path)));
  SetStatus(ToQString(ExportDoneText(fModel->rowCount(), View(path))));
}

}  // namespace vindrel::ui
