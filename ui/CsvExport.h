// The result list as CSV: Name, Location, Size in bytes, Modified (ISO 8601) and the full
// path, quoted as RFC 4180 says.
#pragma once

#include <QString>
#include <string>
#include <string_view>

class QIODevice;

namespace vindrel::ui {

class TResultModel;

// Appends one field: as it stands, or in double quotes (inner quotes doubled) when it holds
// a comma, a quote or a line break. Text becomes UTF-8, with a name's stray bytes given back
// as they were, so the path in the file names the real file.
void AppendCsvField(std::u16string_view Field, std::string& Out);

// Writes the header line and every row of the model (all of them, in the list's order), each
// line ending with CR LF. False when the device fails.
bool WriteResultsCsv(const TResultModel& Model, QIODevice& Device);

// Saves the rows to `Path`, replacing the file only once everything is written. An empty
// text on success, else what went wrong, for the user.
QString ExportResults(const TResultModel& Model, const QString& Path);

}  // namespace vindrel::ui
