// Compact row storage and the sort orders of the result list.
#include "ui/ResultStore.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "platform/FindData.h"
#include "ui/TextCompare.h"

namespace vindrel::ui {

// Names are packed one after another into fixed chunks of 65536 units, and the row keeps only
// where its name starts and how long it is. The text is therefore copied here, and the caller's
// views need to last no longer than the call.
void TResultStore::Append(std::u16string_view Location, std::u16string_view Name,
                          std::uint32_t Attributes, std::int64_t Size,
                          platform::TDateTime Modified) {
  // Rows of one folder arrive together, so comparing with the last folder shares its text.
  if (fFolders.empty() || *fFolders.back() != Location)
    fFolders.push_back(std::make_shared<const std::u16string>(Location));

  const std::size_t length = std::min<std::size_t>(Name.size(), platform::MAX_PATH);
  // A name never spans two chunks, because NameView hands it out as one contiguous view. With
  // 65530 units used, a 10-unit name would end at 65540, so it opens a new chunk and the last 6
  // units stay unused.
  if (fChunkUsed + length > kChunkUnits) {
    fChunks.push_back(std::make_shared_for_overwrite<char16_t[]>(kChunkUnits));
    fChunkUsed = 0;
  }
  std::memcpy(fChunks.back().get() + fChunkUsed, Name.data(), length * sizeof(char16_t));
  Row row{};
  // In the third chunk (index 2) with 100 units used, this gives (2 << 16) | 100 = 131172.
  row.nameOffset = static_cast<std::uint32_t>(((fChunks.size() - 1) << 16) | fChunkUsed);
  row.nameLength = static_cast<std::uint16_t>(length);
  row.folder = static_cast<std::uint32_t>(fFolders.size() - 1);
  row.attributes = Attributes;
  row.size = Size;
  row.modified = Modified;
  fChunkUsed += length;
  fRows.push_back(row);
  ++fVersion;
}

void TResultStore::Clear() {
  // Swapping with an empty vector frees the storage; clear() would keep its capacity.
  std::vector<Row>().swap(fRows);
  std::vector<std::shared_ptr<const std::u16string>>().swap(fFolders);
  // Only this store's references go: a chunk that a snapshot still holds stays alive.
  fChunks.clear();
  fChunkUsed = kChunkUnits;
  ++fVersion;
}

// The live store may go on appending to the last chunk it shares with the copy: new names land
// behind the units that the copied rows point to.
TResultStore TResultStore::Snapshot() const {
  TResultStore copy;
  copy.fChunks = fChunks;
  copy.fChunkUsed = kChunkUnits;  // a snapshot never stores names of its own
  copy.fRows = fRows;
  copy.fFolders = fFolders;
  copy.fVersion = fVersion;
  return copy;
}

std::u16string_view TResultStore::NameView(const Row& R) const {
  const char16_t* chunk = fChunks[R.nameOffset >> 16].get();
  return {chunk + (R.nameOffset & 0xFFFF), R.nameLength};
}

// The two texts are joined as they are, so the location has to end with its own delimiter.
std::u16string TResultStore::FullPath(int Row) const {
  std::u16string path = Location(Row);
  path.append(Name(Row));
  return path;
}

bool TResultStore::IsFolder(int Row) const {
  return At(Row).attributes & platform::FILE_ATTRIBUTE_DIRECTORY;
}

int TResultStore::Compare(const Row& A, const Row& B, int Column) const {
  switch (Column) {
    case ColName:
      return TextCompare(NameView(A), NameView(B));
    case ColLocation:
      // Equal indices mean the same text, which spares most comparisons within one folder; a
      // folder stored twice has two indices and is compared by text.
      if (A.folder == B.folder) return 0;
      return TextCompare(*fFolders[A.folder], *fFolders[B.folder]);
    case ColSize: {
      const bool folderA = A.attributes & platform::FILE_ATTRIBUTE_DIRECTORY;
      const bool folderB = B.attributes & platform::FILE_ATTRIBUTE_DIRECTORY;
      if (folderA != folderB) return folderA ? 1 : -1;
      if (folderA) return 0;
      // Compared rather than subtracted: a 64-bit difference need not fit the int result.
      return A.size < B.size ? -1 : (A.size > B.size ? 1 : 0);
    }
    case ColModified:
      return A.modified < B.modified ? -1 : (A.modified > B.modified ? 1 : 0);
    default:
      return 0;
  }
}

// For a column out of range the order comes back empty, and with rows in the store ApplyOrder
// refuses it by its size.
std::vector<std::uint32_t> TResultStore::SortBy(int Column, bool Descending) {
  return ApplyOrder(SortOrder(Column, Descending));
}

std::vector<std::uint32_t> TResultStore::SortOrder(int Column, bool Descending,
                                                   const std::atomic<bool>* Cancel) const {
  if (Column < 0 || Column >= ColumnCount) return {};
  std::vector<std::uint32_t> order(fRows.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    // A cancelled sort leaves at its next comparison; the sort's own buffers are freed as the
    // exception passes.
    if (Cancel && Cancel->load(std::memory_order_relaxed)) throw TSortCancelled{};
    const int c = Compare(fRows[a], fRows[b], Column);
    // Descending flips the test instead of reversing the finished order, so rows that compare
    // equal keep their order in both directions.
    return Descending ? c > 0 : c < 0;
  });
  return order;
}

// Order must name each row exactly once. The size test catches only a different row count, so a
// caller with an order from a snapshot compares Version() first. Order {2, 0, 1} puts old row 2
// first and returns {1, 2, 0}: old row 0 is now at 1, row 1 at 2 and row 2 at 0.
std::vector<std::uint32_t> TResultStore::ApplyOrder(const std::vector<std::uint32_t>& Order) {
  if (Order.size() != fRows.size()) return {};
  std::vector<Row> sorted;
  sorted.reserve(fRows.size());
  std::vector<std::uint32_t> newPosition(fRows.size());
  for (std::size_t i = 0; i < Order.size(); ++i) {
    sorted.push_back(fRows[Order[i]]);
    newPosition[Order[i]] = static_cast<std::uint32_t>(i);
  }
  fRows.swap(sorted);
  ++fVersion;
  return newPosition;
}

}  // namespace vindrel::ui
