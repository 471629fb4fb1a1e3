// CSV export of the result list, written in blocks.
#include "ui/CsvExport.h"

#include "engine/ResultTexts.h"
#include "platform/Unicode.h"
#include "ui/ResultStore.h"

namespace vindrel::ui {

namespace {

// Builds the result list as CSV in one buffer and passes it to the sink each time a finished row
// brings it to kBlockBytes. Text columns go through AppendCsvTextCell, which adds the formula
// guard and leaves quoting to AppendCsvField; size and date are appended directly. Blocks end
// between rows, and the sink has to keep them in the order it gets them.
constexpr std::size_t kBlockBytes = 1 << 20;

bool Flush(std::string& Block, const TCsvSink& Sink) {
  const bool written = Sink(Block);
  Block.clear();
  return written;
}

}  // namespace

void AppendCsvField(std::u16string_view Field, std::string& Out) {
  const bool quoted = Field.find_first_of(u",\"\r\n") != std::u16string_view::npos;
  if (!quoted) {
    platform::AppendUtf16AsUtf8(Field, Out);
    return;
  }
  Out += '"';
  for (std::size_t start = 0;;) {
    const std::size_t quote = Field.find(u'"', start);
    // On the last piece quote is npos, and substr cuts the oversized count at the field's end.
    platform::AppendUtf16AsUtf8(Field.substr(start, quote - start), Out);
    if (quote == std::u16string_view::npos) break;
    Out += "\"\"";
    start = quote + 1;
  }
  Out += '"';
}

void AppendCsvTextCell(std::u16string_view Text, std::string& Out) {
  if (Text.empty() ||
      std::u16string_view(u"=+-@\t\r").find(Text.front()) == std::u16string_view::npos) {
    AppendCsvField(Text, Out);
    return;
  }
  // The guard goes in before quoting, so =A,B becomes "'=A,B" with the mark inside the quotes.
  std::u16string guarded;
  guarded.reserve(Text.size() + 1);
  guarded += u'\'';
  guarded += Text;
  AppendCsvField(guarded, Out);
}

bool WriteResultsCsv(const TResultStore& Store, const TCsvSink& Sink) {
  std::string block = "\xEF\xBB\xBFName,Location,Size,Modified,Path\r\n";
  block.reserve(kBlockBytes + 4096);
  std::u16string path;
  const int rows = Store.Count();
  for (int r = 0; r < rows; ++r) {
    const std::u16string_view name = Store.Name(r);
    const std::u16string& location = Store.Location(r);
    AppendCsvTextCell(name, block);
    block += ',';
    AppendCsvTextCell(location, block);
    block += ',';
    block += std::to_string(Store.Size(r));
    block += ',';
    block += IsoDateTime(Store.Modified(r));
    block += ',';
    // No separator is added, so the location must bring its own.
    path.assign(location).append(name);
    AppendCsvTextCell(path, block);
    block += "\r\n";
    if (block.size() >= kBlockBytes && !Flush(block, Sink)) return false;
  }
  // Sends the remainder; with no rows this still writes the mark and header.
  return Flush(block, Sink);
}

}  // namespace vindrel::ui
