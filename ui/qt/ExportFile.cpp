// The core's CSV writer into a QSaveFile.
#include "ui/qt/ExportFile.h"

#include <QSaveFile>

#include "ui/CsvExport.h"

namespace vindrel::ui {

// Streams the CSV blocks into a temporary file that commit renames over Path, so a failure at any
// step leaves an existing file there as it was.
QString ExportResults(const TResultStore& Store, const QString& Path) {
  QSaveFile file(Path);
  if (!file.open(QIODevice::WriteOnly))
    return QStringLiteral("Cannot write %1: %2").arg(Path, file.errorString());
  const bool written = WriteResultsCsv(Store, [&file](std::string_view Block) {
    return file.write(Block.data(), static_cast<qint64>(Block.size())) ==
           static_cast<qint64>(Block.size());
  });
  if (!written) {
    // Taken before cancelWriting, so that the message gives the reason of the failed write.
    const QString error = file.errorString();
    file.cancelWriting();
    return QStringLiteral("Cannot write %1: %2").arg(Path, error);
  }
  if (!file.commit()) return QStringLiteral("Cannot write %1: %2").arg(Path, file.errorString());
  return {};
}

}  // namespace vindrel::ui
