// The result list as CSV: Name, Location, Size in bytes, Modified (ISO 8601) and the full
// path, quoted as RFC 4180 says, in UTF-8 with a byte-order mark.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vindrel::ui {

class TResultStore;

// Appends one field: as it stands, or in double quotes (inner quotes doubled) when it holds
// a comma, a quote or a line break. Text becomes UTF-8, with a name's stray bytes given back
// as they were, so the path in the file names the real file.
void AppendCsvField(std::u16string_view Field, std::string& Out);

// Appends a text cell: as AppendCsvField, but a text that a spreadsheet would take for a
// formula (one starting with =, +, -, @, a tab or a carriage return) gets a leading ' so that
// it is shown as text and never run.
void AppendCsvTextCell(std::u16string_view Text, std::string& Out);

// Takes one block of the file's bytes; false when it could not be written.
using TCsvSink = std::function<bool(std::string_view Block)>;

// Writes the byte-order mark (without it the spreadsheets most people open a CSV file with
// read UTF-8 as their 8-bit code page), the header line and every row of the store (all of them, in
// the list's order), each line ending with CR LF, in blocks of about a megabyte. False as soon as
// the sink fails.
bool WriteResultsCsv(const TResultStore& Store, const TCsvSink& Sink);

}  // namespace vindrel::ui
