// The output formats. Paths go out as the bytes they came in as (lossless UTF-16 to bytes).
#include "cli/Output.h"

#include <chrono>
#include <clocale>
#include <cstring>
#include <ctime>

#include "cli/JsonWriter.h"
#include "platform/Unicode.h"

namespace vindrel::cli {

namespace {

void WriteSummary(OutputStream& out, std::FILE* err, const SearchSummary& summary) {
  // Results first, so that a terminal shows the summary below them.
  out.Flush();
  const std::string line = SummaryText(summary) + "\n";
  std::fwrite(line.data(), 1, line.size(), err);
  std::fflush(err);
}

// One full path per match, ended by `terminator`.
class PathWriter final : public ResultWriter {
 public:
  PathWriter(OutputStream& out, std::FILE* err, char terminator)
      : out_(out), err_(err), terminator_(terminator) {}

  void Match(const TFileDetails& details, int) override {
    // Matches come folder by folder: the folder's bytes are made once for all its entries.
    if (details.Location.size() != location_.size() ||
        std::memcmp(details.Location.data(), location_.data(),
                    location_.size() * sizeof(char16_t)) != 0) {
      location_.assign(details.Location);
      locationBytes_.clear();
      platform::AppendUtf16AsUtf8(details.Location, locationBytes_);
    }
    line_.assign(locationBytes_);
    platform::AppendUtf16AsUtf8(details.Name, line_);
    line_.push_back(terminator_);
    out_.Write(line_);
  }
  void Finish(const SearchSummary& summary) override { WriteSummary(out_, err_, summary); }

 private:
  OutputStream& out_;
  std::FILE* err_;
  char terminator_;
  std::string line_;  // reused for every match
  std::u16string location_;
  std::string locationBytes_;
};

// The result list's four columns: Name, Location, Size, Modified.
class TableWriter final : public ResultWriter {
 public:
  TableWriter(OutputStream& out, std::FILE* err)
      : out_(out), err_(err), separators_(LocaleSeparators::Current()) {}

  void Match(const TFileDetails& details, int) override {
    line_.clear();
    platform::AppendUtf16AsUtf8(details.Name, line_);
    line_.push_back('\t');
    platform::AppendUtf16AsUtf8(details.Location, line_);
    line_.push_back('\t');
    line_ += SizeColumnText(details.Attributes, details.Size, separators_);
    line_.push_back('\t');
    line_ += ModifiedColumnText(details.ModifiedTime);
    line_.push_back('\n');
    out_.Write(line_);
  }
  void Finish(const SearchSummary& summary) override { WriteSummary(out_, err_, summary); }

 private:
  OutputStream& out_;
  std::FILE* err_;
  LocaleSeparators separators_;
  std::string line_;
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
  void Match(const TFileDetails& details, int level) override {
    out_.Write(JsonObject()
                   .String("event", u"match")
                   .String("location", details.Location)
                   .String("name", details.Name)
                   .Integer("attributes", details.Attributes)
                   .Integer("size", details.Size)
                   .AsciiString("created", IsoDateTime(details.CreatedTime))
                   .AsciiString("modified", IsoDateTime(details.ModifiedTime))
                   .AsciiString("accessed", IsoDateTime(details.AccessedTime))
                   .Integer("level", level)
                   .Line());
  }
  void Finish(const SearchSummary& summary) override {
    out_.Write(JsonObject()
                   .String("event", u"finish")
                   .Boolean("aborted", summary.aborted)
                   .Integer("folders", summary.folders)
                   .Integer("matches", summary.matches)
                   .Fixed3("seconds", summary.seconds)
                   .Line());
  }

 private:
  OutputStream& out_;
};

std::tm ToTm(const platform::DateTimeParts& p) {
  std::tm tm{};
  tm.tm_year = p.year - 1900;
  tm.tm_mon = p.month - 1;
  tm.tm_mday = p.day;
  tm.tm_hour = p.hour;
  tm.tm_min = p.minute;
  tm.tm_sec = p.second;
  // The weekday and the day of the year, which some date formats show, from the calendar.
  using namespace std::chrono;
  const sys_days date{year{p.year} / p.month / p.day};
  tm.tm_wday = static_cast<int>(weekday{date}.c_encoding());
  tm.tm_yday = static_cast<int>((date - sys_days{year{p.year} / January / 1}).count());
  tm.tm_isdst = -1;
  return tm;
}

std::string Strftime(const char* format, const std::tm& tm) {
  char buffer[256];
  const std::size_t n = std::strftime(buffer, sizeof buffer, format, &tm);
  return std::string(buffer, n);
}

}  // namespace

std::string SummaryText(const SearchSummary& summary) {
  // snprintf, not fmt: the seconds take the locale's decimal separator.
  char buffer[160];
  std::snprintf(buffer, sizeof buffer,
                "%d folder(s) searched and %d file(s) found - %.3f second(s)", summary.folders,
                summary.matches, summary.seconds);
  return summary.aborted ? std::string("Search cancelled - ") + buffer : std::string(buffer);
}

LocaleSeparators LocaleSeparators::Current() {
  const std::lconv* conv = std::localeconv();
  const auto text = [](const char* s) { return platform::Utf8ToUtf16(s != nullptr ? s : ""); };
  return {text(conv->thousands_sep), text(conv->decimal_point)};
}

std::string SizeColumnText(std::uint32_t attributes, std::int64_t size,
                           const LocaleSeparators& separators) {
  if (attributes & platform::FILE_ATTRIBUTE_DIRECTORY) return "Folder";
  return platform::Utf16ToUtf8(SizeToText(size, separators.thousands, separators.decimal));
}

std::string ModifiedColumnText(TDateTime modified) {
  const platform::DateTimeParts parts = platform::DecodeDateTime(modified);
  const std::tm tm = ToTm(parts);
  std::string text = Strftime("%x", tm);
  if (parts.hour != 0 || parts.minute != 0 || parts.second != 0 || parts.millisecond != 0) {
    text.push_back(' ');
    text += Strftime("%X", tm);
  }
  return text;
}

std::string IsoDateTime(TDateTime value) {
  // Written digit by digit: three of these go into every json match.
  const platform::DateTimeParts p = platform::DecodeDateTime(value);
  char text[] = "0000-00-00T00:00:00.000";
  const auto put = [&text](int at, int width, int number) {
    for (int i = at + width - 1; i >= at; --i, number /= 10) text[i] = char('0' + number % 10);
  };
  put(0, 4, p.year);
  put(5, 2, p.month);
  put(8, 2, p.day);
  put(11, 2, p.hour);
  put(14, 2, p.minute);
  put(17, 2, p.second);
  put(20, 3, p.millisecond);
  return std::string(text, sizeof text - 1);
}

std::unique_ptr<ResultWriter> MakeResultWriter(OutputFormat format, OutputStream& out,
                                               std::FILE* err) {
  switch (format) {
    case OutputFormat::Plain:
      return std::make_unique<PathWriter>(out, err, '\n');
    case OutputFormat::Null:
      return std::make_unique<PathWriter>(out, err, '\0');
    case OutputFormat::Table:
      return std::make_unique<TableWriter>(out, err);
    case OutputFormat::Json:
      return std::make_unique<JsonWriter>(out);
  }
  return nullptr;
}

}  // namespace vindrel::cli
