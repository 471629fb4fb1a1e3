// The output formats. Paths go out as the bytes they came in as (lossless UTF-16 to bytes).
#include "cli/Output.h"

#include <cstring>

#include "cli/JsonObject.h"
#include "cli/LocaleText.h"
#include "cli/TerminalText.h"
#include "platform/Paths.h"
#include "platform/Unicode.h"

namespace vindrel::cli {

namespace {

constexpr std::u16string_view kOutputFailedPrefix = u"Search cut short, the output failed - ";

// A name's bytes for a tab-separated row: a tab or line break in it would break the row, so it
// is written as an escape, and so is a backslash, which would make the escapes ambiguous. Where
// "\" is the path delimiter no name holds it (nor a tab or line break), so paths stay as typed.
void AppendTableField(std::u16string_view text, std::string& line) {
  const std::size_t start = line.size();
  platform::AppendUtf16AsUtf8(text, line);
  const bool delimiter = platform::PathDelim == u'\\';
  const char* special = delimiter ? "\t\n\r" : "\t\n\r\\";
  if (line.find_first_of(special, start) == std::string::npos) return;
  std::string escaped;
  for (std::size_t i = start; i < line.size(); ++i) {
    switch (line[i]) {
      case '\t':
        escaped += "\\t";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\r':
        escaped += "\\r";
        break;
      case '\\':
        escaped += delimiter ? "\\" : "\\\\";
        break;
      default:
        escaped.push_back(line[i]);
    }
  }
  line.resize(start);
  line += escaped;
}

// The formats read by people: results on `out`, the summary line on `err` at the end.
class HumanWriter : public ResultWriter {
 public:
  HumanWriter(OutputStream& out, OutputStream& err, const platform::LocaleFormats& formats)
      : out_(out),
        err_(err),
        formats_(formats),
        outText_(out.Converts() ? std::string("UTF-8") : platform::OutputCharset().name),
        errText_(platform::OutputCharset().name) {}

  void Finish(const SearchSummary& summary) final {
    // Results first, so that a terminal shows the summary below them.
    const bool outputFailed = !out_.Flush() || summary.outputFailed;
    std::u16string text;
    // A failed write aborts the search too; the summary says why it stopped.
    if (outputFailed) text = kOutputFailedPrefix;
    text += SummaryText(summary.folders, summary.matches, summary.elapsedMs,
                        summary.aborted && !outputFailed, formats_);
    if (summary.unreadable > 0) text += UnreadableFoldersText(summary.unreadable);
    if (summary.unreadableEntries > 0) text += UnreadableEntriesText(summary.unreadableEntries);
    std::string line;
    errText_.Append(text, line);
    line.push_back('\n');
    err_.Write(line);
    err_.Flush();
  }

 protected:
  OutputStream& out_;
  OutputStream& err_;
  const platform::LocaleFormats& formats_;
  // The table's texts and the summary's: in the locale's character set, or in UTF-8 where
  // the output converts them itself (--encoding).
  const LocaleText outText_, errText_;
  std::string line_;  // reused for every match
};

// One full path per match, ended by `terminator`; with `escapes` (a terminal), the characters
// a terminal acts on are written as escapes.
class PathWriter final : public HumanWriter {
 public:
  PathWriter(OutputStream& out, OutputStream& err, char terminator,
             const platform::LocaleFormats& formats, bool escapes)
      : HumanWriter(out, err, formats), terminator_(terminator), escapes_(escapes) {}

  bool NeedsDetails() const override { return false; }

  void Match(const TFileDetails& details, int) override {
    // Matches come folder by folder: the folder's bytes are made once for all its entries.
    if (details.Location.size() != location_.size() ||
        std::memcmp(details.Location.data(), location_.data(),
                    location_.size() * sizeof(char16_t)) != 0) {
      location_.assign(details.Location);
      locationBytes_.clear();
      if (escapes_)
        AppendTerminalText(details.Location, locationBytes_);
      else
        platform::AppendUtf16AsUtf8(details.Location, locationBytes_);
    }
    line_.assign(locationBytes_);
    if (escapes_)
      AppendTerminalText(details.Name, line_);
    else
      platform::AppendUtf16AsUtf8(details.Name, line_);
    line_.push_back(terminator_);
    out_.Write(line_);
  }

 private:
  char terminator_;
  bool escapes_;
  std::u16string location_;
  std::string locationBytes_;
};

// The result list's four columns: Name, Location, Size, Modified. On a terminal (`escapes`)
// the names take the terminal's escapes, which hold the table's own.
class TableWriter final : public HumanWriter {
 public:
  TableWriter(OutputStream& out, OutputStream& err, const platform::LocaleFormats& formats,
              bool escapes)
      : HumanWriter(out, err, formats), escapes_(escapes) {}

  void Match(const TFileDetails& details, int) override {
    line_.clear();
    Field(details.Name);
    line_.push_back('\t');
    Field(details.Location);
    line_.push_back('\t');
    outText_.Append(SizeColumnText(details.Attributes, details.Size, formats_), line_);
    line_.push_back('\t');
    outText_.Append(ModifiedColumnText(details.ModifiedTime, formats_), line_);
    line_.push_back('\n');
    out_.Write(line_);
  }

 private:
  void Field(std::u16string_view text) {
    if (escapes_)
      AppendTerminalText(text, line_);
    else
      AppendTableField(text, line_);
  }

  bool escapes_;
};

// One object per event.
class JsonWriter final : public ResultWriter {
 public:
  explicit JsonWriter(OutputStream& out) : out_(out) {}

  void Begin() override { out_.Write(JsonObject().String("event", u"begin").Line()); }
  void Folder(std::u16string_view folder, int level) override {
    out_.Write(JsonObject()
                   .String("event", u"folder")
                   .String("folder", folder)
                   .Integer("level", level)
                   .Line());
  }
  void Unreadable(std::u16string_view folder, int level, std::string_view reason) override {
    out_.Write(JsonObject()
                   .String("event", u"unreadable")
                   .String("folder", folder)
                   .Integer("level", level)
                   .String("error", platform::Utf8ToUtf16(reason))
                   .Line());
  }
  void UnreadableEntry(std::u16string_view location, std::u16string_view name, int level,
                       std::string_view reason) override {
    path_.assign(location).append(name);
    out_.Write(JsonObject()
                   .String("event", u"unreadable")
                   .String("location", location)
                   .String("name", name)
                   .String("path", path_)
                   .Integer("level", level)
                   .String("error", platform::Utf8ToUtf16(reason))
                   .Line());
  }
  void Match(const TFileDetails& details, int level) override {
    path_.assign(details.Location).append(details.Name);
    out_.Write(match_.Clear()
                   .String("event", u"match")
                   .String("location", details.Location)
                   .String("name", details.Name)
                   .String("path", path_)
                   .Integer("attributes", details.Attributes)
                   .Integer("size", details.Size)
                   .AsciiString("created",
                                IsoDateTimeOffsetText(details.CreatedTime, details.CreatedUtc)
                                    .View())
                   .AsciiString("modified",
                                IsoDateTimeOffsetText(details.ModifiedTime, details.ModifiedUtc)
                                    .View())
                   .AsciiString("accessed",
                                IsoDateTimeOffsetText(details.AccessedTime, details.AccessedUtc)
                                    .View())
                   .Integer("level", level)
                   .Line());
  }
  void Finish(const SearchSummary& summary) override {
    out_.Write(JsonObject()
                   .String("event", u"finish")
                   .Boolean("aborted", summary.aborted)
                   .Integer("folders", summary.folders)
                   .Integer("matches", summary.matches)
                   .Integer("unreadable", summary.unreadable)
                   .Integer("unreadableEntries", summary.unreadableEntries)
                   .Fixed3("seconds", static_cast<double>(summary.elapsedMs) / 1000.0)
                   .Line());
  }

 private:
  OutputStream& out_;
  std::u16string path_;  // the full path of the match, for `jq -r .path`
  JsonObject match_;     // reused, so a match line allocates nothing once the buffer is grown
};

}  // namespace

std::unique_ptr<ResultWriter> MakeResultWriter(OutputFormat format, OutputStream& out,
                                               OutputStream& err,
                                               const platform::LocaleFormats& formats,
                                               bool terminal) {
  switch (format) {
    case OutputFormat::Plain:
      return std::make_unique<PathWriter>(out, err, '\n', formats, terminal);
    case OutputFormat::Null:
      // -0 is read by programs: the exact bytes, wherever they go.
      return std::make_unique<PathWriter>(out, err, '\0', formats, false);
    case OutputFormat::Table:
      return std::make_unique<TableWriter>(out, err, formats, terminal);
    case OutputFormat::Json:
      return std::make_unique<JsonWriter>(out);
  }
  return nullptr;
}

}  // namespace vindrel::cli
