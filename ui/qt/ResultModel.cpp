// The result list's model: batched insertion, texts, icons, drag data and sorting.
#include "ui/qt/ResultModel.h"

#include <QMimeData>
#include <QStringView>
#include <algorithm>

#include "platform/FindData.h"
#include "ui/qt/FileIcons.h"
#include "ui/qt/FileUrls.h"

namespace vindrel::ui {

TResultModel::TResultModel(QObject* Parent)
    : QAbstractTableModel(Parent), fTexts(FormatsOf(QLocale())), fSort([this] {
        // On the sorting thread: the order is taken on this object's thread. By slot name,
        // never as a lambda, as the window's worker calls do (see MainW.cpp).
        QMetaObject::invokeMethod(this, "FinishSort", Qt::QueuedConnection);
      }) {}

TResultModel::~TResultModel() = default;

void TResultModel::Publish() {
  const int stored = StoredCount();
  if (stored == fPublished) return;
  beginInsertRows({}, fPublished, stored - 1);
  fPublished = stored;
  endInsertRows();
}

void TResultModel::Clear() {
  const bool sorting = fSort.Running();
  fSort.Cancel();
  if (sorting) emit SortingChanged(false);
  beginResetModel();
  fStore.Clear();
  fPublished = 0;
  endResetModel();
}

QStringList TResultModel::FullPaths(const QList<int>& Rows) const {
  QStringList paths;
  paths.reserve(Rows.size());
  for (const int row : Rows) paths << FullPath(row);
  return paths;
}

QString TResultModel::Text(int Row, int Column) const {
  // Control and direction characters are shown by their codes; Name() and Location() keep
  // the exact texts for opening, copying and dragging.
  std::u16string buffer;
  switch (Column) {
    case ColName:
      return ToQString(ShownText(fStore.Name(Row), buffer));
    case ColLocation:
      return ToQString(ShownText(fStore.Location(Row), buffer));
    case ColSize:
      return ToQString(fTexts.SizeText(fStore.Attributes(Row), fStore.Size(Row)));
    case ColModified:
      return ToQString(fTexts.ModifiedText(fStore.Modified(Row)));
    default:
      return {};
  }
}

void TResultModel::SetTexts(const TRowTexts& Texts) {
  fTexts = Texts;
  if (fPublished > 0) emit dataChanged(index(0, ColSize), index(fPublished - 1, ColModified));
}

int TResultModel::rowCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : fPublished;
}

int TResultModel::columnCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : ColumnCount;
}

QVariant TResultModel::data(const QModelIndex& Index, int Role) const {
  if (!Index.isValid() || Index.row() >= fPublished) return {};
  if (Role == Qt::DisplayRole || Role == Qt::ToolTipRole) return Text(Index.row(), Index.column());
  if (Role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
  if (Role == Qt::DecorationRole && Index.column() == ColName) {
    if (!fIcons) fIcons = std::make_unique<TFileIcons>();
    const std::u16string_view name = fStore.Name(Index.row());
    return fIcons->Icon(QStringView(name.data(), static_cast<qsizetype>(name.size())),
                        fStore.IsFolder(Index.row()));
  }
  return {};
}

Qt::ItemFlags TResultModel::flags(const QModelIndex& Index) const {
  if (!Index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
         Qt::ItemNeverHasChildren;
}

QStringList TResultModel::mimeTypes() const {
  return {QStringLiteral("text/uri-list"), QStringLiteral("text/plain")};
}

QMimeData* TResultModel::mimeData(const QModelIndexList& Indexes) const {
  // One path per row, in the list's order, however many of its cells are selected.
  QList<int> rows;
  for (const QModelIndex& i : Indexes)
    if (i.isValid() && i.row() < fPublished) rows << i.row();
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  if (rows.isEmpty()) return nullptr;
  return PathsMimeData(FullPaths(rows)).release();
}

Qt::DropActions TResultModel::supportedDragActions() const {
  // The files are offered, never moved: the finder changes nothing.
  return Qt::CopyAction | Qt::LinkAction;
}

QVariant TResultModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Orientation != Qt::Horizontal) return {};
  if (Role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
  if (Role != Qt::DisplayRole) return {};
  switch (Section) {
    case ColName:
      return QStringLiteral("Name");
    case ColLocation:
      return QStringLiteral("Location");
    case ColSize:
      return QStringLiteral("Size");
    case ColModified:
      return QStringLiteral("Modified");
    default:
      return {};
  }
}

void TResultModel::SortBy(int Column, bool Descending) {
  if (Column < 0 || Column >= ColumnCount) return;
  Publish();
  const bool wasSorting = fSort.Running();
  if (fSort.Background(fStore)) {
    fSort.Start(fStore, Column, Descending);
    if (!wasSorting) emit SortingChanged(true);
    return;
  }
  fSort.Cancel();
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  MoveRows(fStore.SortBy(Column, Descending));
  if (wasSorting) emit SortingChanged(false);
}

void TResultModel::FinishSort() {
  if (!fSort.Ready()) return;  // the call of a sort dropped since
  // The store changes only inside the layout bracket; an order that no longer fits changes
  // nothing, and the bracket closes on the rows as they were.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const std::optional<std::vector<std::uint32_t>> moved = fSort.Finish(fStore);
  if (moved)
    MoveRows(*moved);
  else
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
  if (!fSort.Running()) emit SortingChanged(false);
}

void TResultModel::MoveRows(const std::vector<std::uint32_t>& NewPosition) {
  const QModelIndexList from = persistentIndexList();
  QModelIndexList to;
  to.reserve(from.size());
  for (const QModelIndex& i : from) {
    const auto row = static_cast<std::size_t>(i.row());
    to.append(row < NewPosition.size() ? index(static_cast<int>(NewPosition[row]), i.column()) : i);
  }
  changePersistentIndexList(from, to);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace vindrel::ui
