// The four output formats: what each search event prints, as it arrives.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "cli/OutputStream.h"
#include "engine/FindFileW.h"
#include "platform/LocaleFormats.h"

namespace vindrel::cli {

enum class OutputFormat { Plain, Null, Table, Json };

struct SearchSummary {
  bool aborted = false;
  bool outputFailed = false;  // a write failed and cut the search short
  int folders = 0;
  int matches = 0;
  int unreadable = 0;         // folders that could not be read
  int unreadableEntries = 0;  // entries passed over: their details or content could not be read
  std::uint64_t elapsedMs = 0;
};

// Receives the search events in order. Match and Folder may be called on the worker thread of
// a threaded search; the calls never overlap.
class ResultWriter {
 public:
  virtual ~ResultWriter() = default;
  // Whether Match reads a match's size, times or attribute word; the search then looks every
  // reported entry up.
  virtual bool NeedsDetails() const { return true; }
  virtual void Begin() {}
  virtual void Folder(std::u16string_view folder, int level) {
    (void)folder;
    (void)level;
  }
  // A folder the walk could not read, and why in the system's words (may be empty).
  virtual void Unreadable(std::u16string_view folder, int level, std::string_view reason) {
    (void)folder;
    (void)level;
    (void)reason;
  }
  // An entry passed over because its details or content could not be read, and why.
  virtual void UnreadableEntry(std::u16string_view location, std::u16string_view name, int level,
                               std::string_view reason) {
    (void)location;
    (void)name;
    (void)level;
    (void)reason;
  }
  virtual void Match(const TFileDetails& details, int level) = 0;
  // Prints the end of the search: the finish event or the summary line.
  virtual void Finish(const SearchSummary& summary) = 0;
};

// `out` receives the results; `err` the summary line, for every format but json. The table
// and the summary line are written in `formats`, as the window writes them. With `terminal`
// (`out` is one), plain and table write names with the escapes of TerminalText.h; null and
// json always keep the exact bytes.
std::unique_ptr<ResultWriter> MakeResultWriter(OutputFormat format, OutputStream& out,
                                               OutputStream& err,
                                               const platform::LocaleFormats& formats,
                                               bool terminal = false);

}  // namespace vindrel::cli
