// CSV export of the result list, written in blocks to a file that replaces the old one
// only when complete.
#include "ui/CsvExport.h"

#include <QSaveFile>

#include "engine/ResultTexts.h"
#include "platform/Unicode.h"
#include "ui/ResultModel.h"

namespace vindrel::ui {

namespace {

constexpr std::size_t kBlockBytes = 1 << 20;

std::u16string_view View(const QString& Text) {
  return {reinterpret_cast<const char16_t*>(Text.utf16()), static_cast<std::size_t>(Text.size())};
}

bool Flush(std::string& Block, QIODevice& Device) {
  const bool written = Device.write(Block.data(), static_cast<qint64>(Block.size())) ==
                       static_cast<qint64>(Block.size());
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
    platform::AppendUtf16AsUtf8(Field.substr(start, quote - start), Out);
    if (quote == std::u16string_view::npos) break;
    Out += "\"\"";
    start = quote + 1;
  }
  Out += '"';
}

bool WriteResultsCsv(const TResultModel& Model, QIODevice& Device) {
  std::string block = "Name,Location,Size,Modified,Path\r\n";
  block.reserve(kBlockBytes + 4096);
  const int rows = Model.rowCount();
  for (int r = 0; r < rows; ++r) {
    const QString name = Model.Name(r);
    const QString& location = Model.Location(r);
    AppendCsvField(View(name), block);
    block += ',';
    AppendCsvField(View(location), block);
    block += ',';
    block += std::to_string(Model.Size(r));
    block += ',';
    block += IsoDateTime(Model.Modified(r));
    block += ',';
    AppendCsvField(View(location + name), block);
    block += "\r\n";
    if (block.size() >= kBlockBytes && !Flush(block, Device)) return false;
  }
  return Flush(block, Device);
}

QString ExportResults(const TResultModel& Model, const QString& Path) {
  QSaveFile file(Path);
  if (!file.open(QIODevice::WriteOnly))
    return QStringLiteral("Cannot write %1: %2").arg(Path, file.errorString());
  if (!WriteResultsCsv(Model, file)) {
    const QString error = file.errorString();
    file.cancelWriting();
    return QStringLiteral("Cannot write %1: %2").arg(Path, error);
  }
  if (!file.commit()) return QStringLiteral("Cannot write %1: %2").arg(Path, file.errorString());
  return {};
}

}  // namespace vindrel::ui
