// The result list's model: compact row storage, batched insertion, sorting by column.
#include "ui/ResultModel.h"

#include <QMimeData>
#include <QStringView>
#include <algorithm>
#include <cstring>
#include <numeric>

#include "platform/FindData.h"
#include "ui/FileIcons.h"
#include "ui/FileUrls.h"
#include "ui/TextCompare.h"

namespace vindrel::ui {

// Keeps the found rows in compact form and shows them to the view in batches. Append only stores;
// Publish raises fPublished, the limit that rowCount, data and mimeData go by, so stored rows stay
// hidden until then. A row refers to its name and folder by position in fChunks and fFolders,
// which lets SortBy move rows without touching any text. Display texts are made on request from
// fTexts.
TResultModel::TResultModel(QObject* Parent) : QAbstractTableModel(Parent) {}

TResultModel::~TResultModel() = default;

void TResultModel::Append(std::u16string_view Location, std::u16string_view Name,
                          std::uint32_t Attributes, std::int64_t Size,
                          platform::TDateTime Modified) {
  // Rows of one folder arrive together, so comparing with the last folder shares its text.
  if (fFolders.empty() || QStringView(fFolders.back()) != QStringView(Location))
    fFolders.push_back(
        QString::fromUtf16(Location.data(), static_cast<qsizetype>(Location.size())));

  const std::size_t length = std::min<std::size_t>(Name.size(), platform::MAX_PATH);
  // A name is never split over two chunks, since NameView returns it as one piece; the unused end
  // of the old chunk is left empty.
  if (fChunkUsed + length > kChunkUnits) {
    fChunks.push_back(std::make_unique_for_overwrite<char16_t[]>(kChunkUnits));
    fChunkUsed = 0;
  }
  std::memcpy(fChunks.back().get() + fChunkUsed, Name.data(), length * sizeof(char16_t));
  Row row{};
  // Chunk 2 at position 300 is stored as 131072 + 300 = 131372, which NameView takes apart again.
  row.nameOffset = static_cast<std::uint32_t>(((fChunks.size() - 1) << 16) | fChunkUsed);
  row.nameLength = static_cast<std::uint16_t>(length);
  row.folder = static_cast<std::uint32_t>(fFolders.size() - 1);
  row.attributes = Attributes;
  row.size = Size;
  row.modified = Modified;
  fChunkUsed += length;
  fRows.push_back(row);
}

void TResultModel::Publish() {
  const int stored = StoredCount();
  // Besides saving work, this keeps the range below valid: with nothing new, its last row would
  // come before its first.
  if (stored == fPublished) return;
  // With 3 rows published and 10 stored, rows 3 to 9 are announced. fPublished may change only
  // between the begin and end calls, because rowCount reports it.
  beginInsertRows({}, fPublished, stored - 1);
  fPublished = stored;
  endInsertRows();
}

void TResultModel::Clear() {
  beginResetModel();
  // Give the memory back: the next search may be much smaller.
  std::vector<Row>().swap(fRows);
  std::vector<QString>().swap(fFolders);
  fChunks.clear();
  // Marks the missing chunk as full, so that the next name with any text allocates one before
  // writing.
  fChunkUsed = kChunkUnits;
  fPublished = 0;
  endResetModel();
}

// The view stays good while rows are added or sorted, because the chunks themselves do not move;
// Clear frees them.
std::u16string_view TResultModel::NameView(const Row& R) const {
  const char16_t* chunk = fChunks[R.nameOffset >> 16].get();
  return {chunk + (R.nameOffset & 0xFFFF), R.nameLength};
}

// The row is not checked here or in the other accessors; it must be from 0 to StoredCount() - 1.
QString TResultModel::Name(int Row) const {
  const std::u16string_view name = NameView(fRows[static_cast<std::size_t>(Row)]);
  return QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
}

QString TResultModel::Location(int Row) const {
  return fFolders[fRows[static_cast<std::size_t>(Row)].folder];
}

QString TResultModel::FullPath(int Row) const {
  // Joined as they stand, so the stored location has to bring its own trailing delimiter.
  return Location(Row) + Name(Row);
}

QStringList TResultModel::FullPaths(const QList<int>& Rows) const {
  QStringList paths;
  paths.reserve(Rows.size());
  for (const int row : Rows) paths << FullPath(row);
  return paths;
}

QString TResultModel::Text(int Row, int Column) const {
  const auto& r = fRows[static_cast<std::size_t>(Row)];
  switch (Column) {
    case ColName:
      return Name(Row);
    case ColLocation:
      return fFolders[r.folder];
    case ColSize:
      return fTexts.SizeText(r.attributes, r.size);
    case ColModified:
      return fTexts.ModifiedText(r.modified);
    default:
      return {};
  }
}

void TResultModel::SetTexts(const TRowTexts& Texts) {
  fTexts = Texts;
  // Only Size and Modified depend on the formats, and with no row published there is no index to
  // report.
  if (fPublished > 0) emit dataChanged(index(0, ColSize), index(fPublished - 1, ColModified));
}

int TResultModel::rowCount(const QModelIndex& Parent) const {
  // A valid parent is a cell, and cells of this flat table have no children.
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
    const Row& r = fRows[static_cast<std::size_t>(Index.row())];
    const std::u16string_view name = NameView(r);
    return fIcons->Icon(QStringView(name.data(), static_cast<qsizetype>(name.size())),
                        r.attributes & platform::FILE_ATTRIBUTE_DIRECTORY);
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
  // Sorting must come first, as unique drops only neighbouring duplicates: a row with four
  // selected cells arrives four times and leaves once.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  if (rows.isEmpty()) return nullptr;
  // Qt expects the caller of mimeData to own the object, so ownership is released here.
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

int TResultModel::Compare(const Row& A, const Row& B, int Column) const {
  switch (Column) {
    case ColName:
      return TextCompare(NameView(A), NameView(B));
    case ColLocation: {
      // The same index means the same text. Different indexes may still hold equal texts, when a
      // folder's rows came in separate runs, so those are compared.
      if (A.folder == B.folder) return 0;
      const QString& a = fFolders[A.folder];
      const QString& b = fFolders[B.folder];
      return TextCompare({reinterpret_cast<const char16_t*>(a.utf16()), std::size_t(a.size())},
                         {reinterpret_cast<const char16_t*>(b.utf16()), std::size_t(b.size())});
    }
    case ColSize: {
      const bool folderA = A.attributes & platform::FILE_ATTRIBUTE_DIRECTORY;
      const bool folderB = B.attributes & platform::FILE_ATTRIBUTE_DIRECTORY;
      // Folders rank above files of any size, so they come last ascending and first descending;
      // among themselves they are equal.
      if (folderA != folderB) return folderA ? 1 : -1;
      if (folderA) return 0;
      // Compared instead of subtracted, because a 64-bit difference may not fit the int result.
      return A.size < B.size ? -1 : (A.size > B.size ? 1 : 0);
    }
    case ColModified:
      return A.modified < B.modified ? -1 : (A.modified > B.modified ? 1 : 0);
    default:
      return 0;
  }
}

void TResultModel::SortBy(int Column, bool Descending) {
  if (Column < 0 || Column >= ColumnCount) return;
  // The sort covers every stored row, so hidden ones must be shown first; otherwise they could
  // land among the visible rows and push others past fPublished.
  Publish();
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);

  std::vector<std::uint32_t> order(fRows.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    const int c = Compare(fRows[a], fRows[b], Column);
    // Descending turns the test round instead of reversing the result, which keeps equal rows in
    // order: sizes 5, 7, 5 give rows 1, 0, 2.
    return Descending ? c > 0 : c < 0;
  });

  std::vector<Row> sorted;
  sorted.reserve(fRows.size());
  std::vector<std::uint32_t> newPosition(fRows.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    sorted.push_back(fRows[order[i]]);
    // The inverse of order, from old row to new: order 2, 0, 1 gives newPosition 1, 2, 0.
    newPosition[order[i]] = static_cast<std::uint32_t>(i);
  }
  fRows.swap(sorted);

  // Persistent indexes, which Qt's views use for selection and the current cell, still hold old
  // row numbers. They are moved before layoutChanged, so that they follow their files.
  const QModelIndexList from = persistentIndexList();
  QModelIndexList to;
  to.reserve(from.size());
  for (const QModelIndex& i : from)
    to.append(index(static_cast<int>(newPosition[static_cast<std::size_t>(i.row())]), i.column()));
  changePersistentIndexList(from, to);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace vindrel::ui
