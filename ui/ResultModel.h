// The result list's rows, held compactly: names in a shared character store, one location
// text per folder shared by its rows, texts made only when a row is shown.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"
#include "ui/RowTexts.h"

class QMimeData;

namespace vindrel::ui {

class TFileIcons;

class TResultModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { ColName, ColLocation, ColSize, ColModified, ColumnCount };

  explicit TResultModel(QObject* Parent = nullptr);
  ~TResultModel() override;

  // Stores a row without showing it yet; Publish() shows every stored row at once, so that
  // rows arriving one by one cost the view one update per batch.
  void Append(std::u16string_view Location, std::u16string_view Name, std::uint32_t Attributes,
              std::int64_t Size, platform::TDateTime Modified);
  void Publish();
  int StoredCount() const { return static_cast<int>(fRows.size()); }

  // Removes every row in one reset.
  void Clear();

  // Orders the rows by a column: Name and Location by TextCompare of their texts, Size by
  // bytes (folders after every file), Modified by time stamp; reversed when descending. Rows
  // that compare equal keep their order.
  void SortBy(int Column, bool Descending);

  QString Name(int Row) const;
  QString Location(int Row) const;
  QString FullPath(int Row) const;
  // The full paths of the given rows, in the order given.
  QStringList FullPaths(const QList<int>& Rows) const;
  std::uint32_t Attributes(int Row) const {
    return fRows[static_cast<std::size_t>(Row)].attributes;
  }
  std::int64_t Size(int Row) const { return fRows[static_cast<std::size_t>(Row)].size; }
  platform::TDateTime Modified(int Row) const {
    return fRows[static_cast<std::size_t>(Row)].modified;
  }
  QString Text(int Row, int Column) const;
  int FolderCount() const { return static_cast<int>(fFolders.size()); }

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

 private:
  struct Row {
    std::uint32_t nameOffset;  // chunk number in the high 16 bits, position in the low 16
    std::uint16_t nameLength;
    std::uint16_t reserved;
    std::uint32_t folder;  // index into fFolders
    std::uint32_t attributes;
    std::int64_t size;
    platform::TDateTime modified;
  };
  static_assert(sizeof(Row) == 32);

  std::u16string_view NameView(const Row& R) const;
  int Compare(const Row& A, const Row& B, int Column) const;

  static constexpr std::size_t kChunkUnits = 1u << 16;
  std::vector<std::unique_ptr<char16_t[]>> fChunks;
  std::size_t fChunkUsed = kChunkUnits;  // forces a first chunk
  std::vector<Row> fRows;
  std::vector<QString> fFolders;
  int fPublished = 0;
  TRowTexts fTexts;
  // Made when the list first shows a row: only rows on screen ever ask for an icon.
  mutable std::unique_ptr<TFileIcons> fIcons;
};

}  // namespace vindrel::ui
