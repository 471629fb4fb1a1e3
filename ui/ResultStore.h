// The result list's rows, held compactly: names in a shared character store, one location
// text per folder shared by its rows; texts are made only when a row is shown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"

namespace vindrel::ui {

// The four columns of the list, in their order.
enum TResultColumn { ColName, ColLocation, ColSize, ColModified, ColumnCount };

class TResultStore {
 public:
  void Append(std::u16string_view Location, std::u16string_view Name, std::uint32_t Attributes,
              std::int64_t Size, platform::TDateTime Modified);
  // Removes every row and gives the memory back: the next search may be much smaller.
  void Clear();

  // Orders the rows by a column: Name and Location by TextCompare of their texts, Size by
  // bytes (folders after every file), Modified by time stamp; reversed when descending. Rows
  // that compare equal keep their order. Returns, for each old row, its new position (empty
  // for a column out of range, when nothing moves).
  std::vector<std::uint32_t> SortBy(int Column, bool Descending);

  int Count() const { return static_cast<int>(fRows.size()); }
  std::u16string_view Name(int Row) const { return NameView(At(Row)); }
  const std::u16string& Location(int Row) const { return fFolders[At(Row).folder]; }
  std::u16string FullPath(int Row) const;
  std::uint32_t Attributes(int Row) const { return At(Row).attributes; }
  std::int64_t Size(int Row) const { return At(Row).size; }
  platform::TDateTime Modified(int Row) const { return At(Row).modified; }
  bool IsFolder(int Row) const;
  // Distinct location texts stored (a folder whose rows came in two runs counts twice).
  int FolderCount() const { return static_cast<int>(fFolders.size()); }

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

  const Row& At(int R) const { return fRows[static_cast<std::size_t>(R)]; }
  std::u16string_view NameView(const Row& R) const;
  int Compare(const Row& A, const Row& B, int Column) const;

  static constexpr std::size_t kChunkUnits = 1u << 16;
  std::vector<std::unique_ptr<char16_t[]>> fChunks;
  std::size_t fChunkUsed = kChunkUnits;  // forces a first chunk
  std::vector<Row> fRows;
  std::vector<std::u16string> fFolders;
};

}  // namespace vindrel::ui
