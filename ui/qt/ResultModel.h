// The result list's model over the core's compact store: rows shown in batches, texts and
// icons made only when a row is shown, rows dragged out as files.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"
#include "ui/BackgroundSort.h"
#include "ui/ResultStore.h"
#include "ui/RowTexts.h"
#include "ui/qt/QtValues.h"

class QMimeData;

namespace vindrel::ui {

class TFileIcons;

class TResultModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { ColName = ui::ColName, ColLocation, ColSize, ColModified, ColumnCount };

  explicit TResultModel(QObject* Parent = nullptr);
  ~TResultModel() override;

  // Stores a row without showing it yet; Publish() shows every stored row at once, so that
  // rows arriving one by one cost the view one update per batch.
  void Append(std::u16string_view Location, std::u16string_view Name, std::uint32_t Attributes,
              std::int64_t Size, platform::TDateTime Modified) {
    fStore.Append(Location, Name, Attributes, Size, Modified);
  }
  void Publish();
  int StoredCount() const { return fStore.Count(); }

  // Removes every row in one reset.
  void Clear();

  // Orders the rows as TResultStore::SortBy says, keeping the view's selection on its rows. A
  // long list is ordered on the sorting thread: it keeps its order, and Sorting() is true,
  // until the order is applied on this thread (never to rows that changed meanwhile).
  void SortBy(int Column, bool Descending);
  bool Sorting() const { return fSort.Running(); }
  // For checks: the row count from which a sort runs in the background.
  void SetBackgroundSortRows(int Rows) { fSort.SetBackgroundRows(Rows); }

  // The rows themselves (published or not).
  const TResultStore& Store() const { return fStore; }
  // Rows appended here are shown by the next Publish(), as Append's are.
  TResultStore& Store() { return fStore; }

  QString Name(int Row) const { return ToQString(fStore.Name(Row)); }
  QString Location(int Row) const { return ToQString(fStore.Location(Row)); }
  QString FullPath(int Row) const { return ToQString(fStore.FullPath(Row)); }
  // The full paths of the given rows, in the order given.
  QStringList FullPaths(const QList<int>& Rows) const;
  std::uint32_t Attributes(int Row) const { return fStore.Attributes(Row); }
  std::int64_t Size(int Row) const { return fStore.Size(Row); }
  platform::TDateTime Modified(int Row) const { return fStore.Modified(Row); }
  // A cell's text as the list shows it.
  QString Text(int Row, int Column) const;
  int FolderCount() const { return fStore.FolderCount(); }

  // The formats the texts are made with (the user's, unless a caller sets others).
  void SetTexts(const TRowTexts& Texts);
  const TRowTexts& Texts() const { return fTexts; }

  int rowCount(const QModelIndex& Parent = {}) const override;
  int columnCount(const QModelIndex& Parent = {}) const override;
  QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation,
                      int Role = Qt::DisplayRole) const override;
  // Rows can be dragged out as the files they name.
  Qt::ItemFlags flags(const QModelIndex& Index) const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& Indexes) const override;
  Qt::DropActions supportedDragActions() const override;

 signals:
  // A background sort began (true) or ended, applied or dropped (false).
  void SortingChanged(bool Sorting);

 private slots:
  void FinishSort();

 private:
  // Moves the view's rows where the store's sort put them.
  void MoveRows(const std::vector<std::uint32_t>& NewPosition);

  TResultStore fStore;
  int fPublished = 0;
  TRowTexts fTexts;
  // Made when the list first shows a row: only rows on screen ever ask for an icon.
  mutable std::unique_ptr<TFileIcons> fIcons;
  // Last: its thread is waited for before the rest goes.
  TBackgroundSort fSort;
};

}  // namespace vindrel::ui
