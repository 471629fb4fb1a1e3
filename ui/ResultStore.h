// The result list's rows, held compactly: names in a shared character store, one location
// text per folder shared by its rows; texts are made only when a row is shown.
#pragma once

#include <atomic>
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

  // SortBy in two steps, so that the first can run on another thread: SortOrder gives the rows
  // in the new order (old row numbers; empty for a column out of range) and changes nothing;
  // it gives up, throwing TSortCancelled, once `Cancel` turns true. ApplyOrder puts the rows in
  // that order and returns SortBy's new positions.
  std::vector<std::uint32_t> SortOrder(int Column, bool Descending,
                                       const std::atomic<bool>* Cancel = nullptr) const;
  std::vector<std::uint32_t> ApplyOrder(const std::vector<std::uint32_t>& Order);

  // The rows as they are now, to be sorted on another thread: the rows are copied, the names
  // and folder texts shared (they never change once stored, and outlive a Clear() here).
  TResultStore Snapshot() const;
  // Changes whenever the rows change (added, cleared, reordered), never coming back to an
  // earlier value: an order made from a snapshot fits only while this is the snapshot's.
  std::uint64_t Version() const { return fVersion; }

  int Count() const { return static_cast<int>(fRows.size()); }
  std::u16string_view Name(int Row) const { return NameView(At(Row)); }
  const std::u16string& Location(int Row) const { return *fFolders[At(Row).folder]; }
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
  // Shared with snapshots: a chunk's stored names and a folder's text are never written again.
  std::vector<std::shared_ptr<char16_t[]>> fChunks;
  std::size_t fChunkUsed = kChunkUnits;  // forces a first chunk
  std::vector<Row> fRows;
  std::vector<std::shared_ptr<const std::u16string>> fFolders;
  // Counts every change, Clear() included: a store cleared and refilled with as many rows
  // never shows a version it had before.
  std::uint64_t fVersion = 0;
};

// Thrown by SortOrder when its sort was cancelled.
struct TSortCancelled {};

}  // namespace vindrel::ui
