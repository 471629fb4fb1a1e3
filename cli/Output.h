// The four output formats: what each search event prints, as it arrives.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "cli/OutputStream.h"
#include "engine/FindFileW.h"

namespace vindrel::cli {

enum class OutputFormat { Plain, Null, Table, Json };

struct SearchSummary {
  bool aborted = false;
  int folders = 0;
  int matches = 0;
  double seconds = 0;
};

// "N folder(s) searched and M file(s) found - S.SSS second(s)", with "Search cancelled - "
// in front after an abort; the seconds use the locale's decimal separator.
std::string SummaryText(const SearchSummary& summary);

// Receives the search events in order. Match and Folder may be called on the worker thread of
// a threaded search; the calls never overlap.
class ResultWriter {
 public:
  virtual ~ResultWriter() = default;
  virtual void Begin() {}
  virtual void Folder(std::u16string_view folder, int level) {
    (void)folder;
    (void)level;
  }
  virtual void Match(const TFileDetails& details, int level) = 0;
  // Prints the end of the search: the finish event or the summary line.
  virtual void Finish(const SearchSummary& summary) = 0;
};

// `out` receives the results; `err` the summary line, for every format but json.
std::unique_ptr<ResultWriter> MakeResultWriter(OutputFormat format, OutputStream& out,
                                               std::FILE* err);

// Texts of the table format, kept apart for their own use and tests.
struct LocaleSeparators {
  std::u16string thousands;  // empty in the C locale: no grouping
  std::u16string decimal;
  // The separators of the current C locale (LC_NUMERIC).
  static LocaleSeparators Current();
};
// "Folder" for a directory, else the size as the result list shows it.
std::string SizeColumnText(std::uint32_t attributes, std::int64_t size,
                           const LocaleSeparators& separators);
// The locale's date ("%x"), then, unless the time is exactly midnight, a space and the
// locale's time ("%X").
std::string ModifiedColumnText(TDateTime modified);
// "YYYY-MM-DDTHH:MM:SS.mmm".
std::string IsoDateTime(TDateTime value);

}  // namespace vindrel::cli
