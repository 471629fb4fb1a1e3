// Command-line parsing (CLI11) and the conversion of its values into search criteria.
#include "cli/Options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <tuple>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "cli/ErrorLine.h"
#include "cli/PathArguments.h"
#include "cli/SelectionWarnings.h"
#include "cli/ShellText.h"
#include "cli/SizeParse.h"
#include "cli/TimeParse.h"
#include "cli/WordCheck.h"
#include "platform/CharServices.h"
#include "platform/DateTime.h"
#include "platform/Paths.h"
#include "platform/StandardStreams.h"
#include "platform/Unicode.h"

namespace vindrel::cli {

namespace {

// Turns argv into a search request in two stages, with CommandLine as the hand-over between them.
// ParseCommandLine checks the raw words, splits off empty "--name=" values and lets CLI11 fill
// CommandLine with flags and unconverted text; its result is an exit status, or nothing when the
// program should go on. BuildInvocation then converts that text through the small parsers above
// it, which throw UsageError on a bad value. Criteria that contradict each other are not errors
// there: they add a warning and the search keeps them. An absent time or size option becomes 0.
constexpr const char* kFooter = R"(Locations:
  A LOCATION is a folder, optionally prefixed: '>DIR' descends into subfolders, '<DIR' does
  not, 'N>DIR' descends to level N (DIR itself is level 1), 'A-B>DIR' reports levels A to B.
  Without locations and --path the current folder is searched; a relative folder, or a path
  line without one, is below the current folder. A location that begins with
  '-' goes after '--': vindrel-find -n '*.log' -- '-2>/srv/data'.
  Links to folders are followed, after the location's own tree (-L is accepted for habit);
  -P reports them without entering them.

Words:
  Every word that begins with '-' must be an option: find's -name is -n here, -type f is
  -a directory=unset, -print0 is -0, -maxdepth N is -d N. Short options run together (-sw);
  a value follows as the next word, or attached when it begins with no letter (-d3).

Times (T of the --created-, --modified- and --accessed- bounds), in local time:
  YYYY-MM-DD         the whole day: 'before' takes it in, 'after' starts at its midnight
  HH:MM[:SS[.mmm]]   a time of day, on any date
  YYYY-MM-DD HH:MM   that instant (also joined by 'T', with [:SS[.mmm]])
  --changed-within and --changed-before take a SPAN back from now (2d, 12h, 1w, 1h30min),
  a date or an instant, or a bare HH:MM[:SS[.mmm]], which is that time today.

Output formats (--format, any letter case):
  plain  one full path per match, newline-terminated, bytes as they are (the default)
  null   the same, NUL-terminated (-0)
  table  Name, Location, Size and Modified, tab-separated; a tab, line break or backslash
         in a name is written \t, \n, \r or \\
  json   one JSON object per event: begin, folder, unreadable, match, finish
  The summary line goes to standard error, except with json. A location that cannot be
  read gets a line on standard error; other unreadable folders, and entries whose details
  or content cannot be read, are counted in the summary (listed with --verbose).

Exit status:
  0 something matched, 1 nothing matched or a location could not be read, 2 a bad option
  or value, a failed search or output that could not be written, 130 interrupted by Ctrl-C.
  Criteria that can select nothing get a warning on standard error and still run.)";

// Pairs the word typed after '=' in --attr with the status it selects.
struct StateName {
  std::string_view name;
  TFileAttributeStatus status;
};

// ParseAttribute compares these names with lowered text, so an entry must be in lower case to be
// found. Its error message lists the states by hand, so a new row needs a change there too.
constexpr std::array<StateName, 5> kStateNames{{
    {"ignore", fsIgnore},
    {"set", fsSet},
    {"unset", fsUnset},
    {"anyset", fsAnySet},
    {"anyunset", fsAnyUnset},
}};

// Changes only the ASCII letters, whatever the locale, so the bytes of a multi-byte UTF-8
// character pass through untouched.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::u16string Text(std::string_view bytes) {
  return platform::Utf8ToUtf16(bytes);
}

// Makes one ';'-separated list of the pieces: {"*.txt;*.md", "*.c"} becomes "*.txt;*.md;*.c". A
// ';' inside a piece is not escaped, so it separates masks just as the added ones do. No pieces
// give an empty string.
std::u16string Joined(const std::vector<std::string>& pieces) {
  std::string joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) joined.push_back(';');
    joined += pieces[i];
  }
  return Text(joined);
}

// An option that was not given yields 0. The option's name is passed in only for the error
// message, so that one parser serves several bounds.
TDateTime ParseTime(const char* option, const std::optional<std::string>& text) {
  if (!text) return 0;
  const auto value = ParseTimeBound(*text);
  if (!value)
    throw UsageError(
        Message("{}: malformed time '{}' (expected YYYY-MM-DD, HH:MM[:SS[.mmm]] or "
                "YYYY-MM-DDTHH:MM[:SS[.mmm]])",
                option, *text));
  return *value;
}

// An instant as a bound: one at midnight would read as the whole day; a millisecond later it
// cannot.
TDateTime InstantBound(TDateTime instant) {
  // A TDateTime counts days, so 1.0 / 86'400'000 is one millisecond: 45000.0 becomes about
  // 45000.0000000116. Other instants are returned unchanged.
  return platform::SplitDateTime(instant).ms == 0 ? instant + 1.0 / 86'400'000 : instant;
}

// fd's bounds on the modification time: a span back from now ("2d"), a date or an instant as
// the absolute bounds take them, or a bare time of day, which is that time today ("changed
// within 14:30" is since 14:30 today, not at that time of day on any date).
TDateTime ParseChangedBound(const char* option, const std::optional<std::string>& text) {
  if (!text) return 0;
  // The clock is read once, so the span and the "today" branches below work from the same moment.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
  // Gives the local time `back` seconds ago. Only the whole seconds are moved and the fraction is
  // kept: 1,700,000,000.25 s since the epoch with a `back` of 7200 becomes 1,699,992,800 s and
  // 250,000,000 ns.
  const auto localAt = [ns](std::int64_t back) {
    return platform::FileTimeToLocalDateTime(platform::UnixToFileTime(
        ns / 1'000'000'000 - back, static_cast<std::uint32_t>(ns % 1'000'000'000)));
  };
  // The span is tried first, and only text that is not one goes on to the date and time forms. The
  // result is an exact instant, so it passes through InstantBound in case it lands on midnight.
  if (const auto span = ParseTimeSpan(*text)) return InstantBound(localAt(*span));
  if (const auto value = ParseTimeBound(*text)) {
    // The whole part of a TDateTime is the day and the fraction the time of day. A bare time has
    // no day, so its whole part is 0: 14:30 is about 0.604.
    if (std::trunc(*value) != 0) return *value;  // a date or an instant
    // Cutting the fraction off the present local time leaves today's midnight, and adding the time
    // of day gives that time today. With a present value of 45000.9, "14:30" becomes about
    // 45000.604.
    return InstantBound(std::trunc(localAt(0)) + *value);
  }
  throw UsageError(
      Message("{}: '{}' is neither a span back from now (2d, 12h, 1w, 1h30min) nor a time "
              "(YYYY-MM-DD[THH:MM[:SS[.mmm]]], or HH:MM[:SS[.mmm]] today)",
              option, *text));
}

// Like ParseTime, yields 0 for an option that was not given.
std::int64_t ParseSizeBound(const char* option, const std::optional<std::string>& text) {
  if (!text) return 0;
  // Starting from Malformed means that only an explicit TooLarge from ParseSize selects the first
  // message; other failures get the one that lists the accepted units.
  SizeError error = SizeError::Malformed;
  const auto value = ParseSize(*text, &error);
  if (!value && error == SizeError::TooLarge)
    throw UsageError(
        Message("{}: size '{}' is too large (at most 8 EB, 2^63 - 1 bytes)", option, *text));
  if (!value)
    throw UsageError(
        Message("{}: malformed size '{}' (expected N[B|K|KB|M|MB|G|GB|T|TB])", option, *text));
  return *value;
}

// Looks the position up because the request's attribute array is indexed by position in
// kAttributes, which need not equal the value of aiHidden.
std::size_t HiddenPosition() {
  for (std::size_t i = 0; i < kAttributes.size(); ++i)
    if (kAttributes[i].Index == aiHidden) return i;
  return 0;
}

// The attribute's position in kAttributes, and the status asked for.
std::pair<std::size_t, TFileAttributeStatus> ParseAttribute(const std::string& text) {
  // The first '=' splits the text: "Hidden=Ignore" is cut at 6 into "hidden" and "ignore" once
  // both are lowered. A further '=' stays in the state, which then matches no entry of
  // kStateNames.
  const auto equals = text.find('=');
  if (equals == std::string::npos)
    throw UsageError(Message("--attr: '{}' is not NAME=STATE", text));
  const std::string name = Lower(std::string_view(text).substr(0, equals));
  const std::string state = Lower(std::string_view(text).substr(equals + 1));
  // Each attribute goes by its property's name in lower case.
  std::size_t index = kAttributes.size();
  // An index left at kAttributes.size() means that no name matched.
  for (std::size_t i = 0; i < kAttributes.size(); ++i)
    if (Lower(kAttributes[i].Name) == name) index = i;
  if (index == kAttributes.size()) {
    // The list of known names is built from kAttributes itself, so the message follows that table
    // when it changes.
    std::string known;
    for (const auto& a : kAttributes) known += (known.empty() ? "" : ", ") + Lower(a.Name);
    throw UsageError(Message("--attr: unknown attribute name '{}' in '{}' (expected one of {})",
                             name, text, known));
  }
  // The state is looked up after the name, so when both are wrong the message is about the name.
  for (const auto& s : kStateNames)
    if (s.name == state) return {index, s.status};
  throw UsageError(
      Message("--attr: unknown attribute state '{}' in '{}' (expected ignore, set, unset, "
              "anyset or anyunset)",
              state, text));
}

OutputFormat ParseFormat(const CommandLine& line) {
  // Without --format, -0 alone decides between the two path formats.
  if (!line.format) return line.nullTerminated ? OutputFormat::Null : OutputFormat::Plain;
  const std::string text = Lower(*line.format);
  OutputFormat format;
  if (text == "plain")
    format = OutputFormat::Plain;
  else if (text == "null")
    format = OutputFormat::Null;
  else if (text == "table")
    format = OutputFormat::Table;
  else if (text == "json")
    format = OutputFormat::Json;
  else
    throw UsageError(Message("--format: unknown format '{}' (expected plain, null, table or json)",
                             *line.format));
  // -0 together with --format null agrees and passes. With another format neither option wins
  // silently: "-0 --format table" is refused.
  if (line.nullTerminated && format != OutputFormat::Null)
    throw UsageError(fmt::format("-0 and --format {} ask for two outputs; give one", text));
  return format;
}

// fd's depth: 1 is the entries of the named folder itself, which is its level here.
std::uint16_t ParseDepth(const std::string& text) {
  // ParseLevel does the conversion and gets the name --max-depth, so its errors speak of the
  // option the user typed.
  const std::uint16_t depth = ParseLevel("--max-depth", text);
  // Depth 0 must not get through: the value goes into the same field as --max-level, where 0 means
  // no limit, so it would lift the limit instead of tightening it.
  if (depth == 0)
    throw UsageError(
        "--max-depth: depth '0' reports nothing; 1 is the entries of the folder itself");
  return depth;
}

// "c", ".c" and "*.c" all mean the mask "*.c".
std::string ExtensionMask(const std::string& extension) {
  // At most one prefix is removed, and the rest is kept as it is: "tar.gz" gives "*.tar.gz", and
  // "..c" gives "*..c".
  std::string_view bare = extension;
  if (bare.rfind("*.", 0) == 0)
    bare.remove_prefix(2);
  else if (bare.rfind('.', 0) == 0)
    bare.remove_prefix(1);
  // Catches "." and "*.", of which nothing is left after the prefix; without this they would
  // become the mask "*.".
  if (bare.empty()) throw UsageError(Message("--extension: '{}' names no extension", extension));
  return "*." + std::string(bare);
}

// The extensions of one -e value: its ';'-pieces, with the empty ones between them dropped as
// -n drops empty masks; a value with no extension at all is refused.
std::vector<std::string> ExtensionPieces(const std::string& value) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t stop = value.find(';', start);
    // With no further ';' the count is npos, which takes the rest of the value. In "c;;h" the
    // pieces are "c", an empty one that is dropped, and "h". After a trailing ';' start equals the
    // length, which substr accepts and answers with an empty string.
    std::string piece = value.substr(start, stop == std::string::npos ? stop : stop - start);
    if (!piece.empty()) pieces.push_back(std::move(piece));
    if (stop == std::string::npos) break;
    start = stop + 1;
  }
  // Reached with no pieces for an empty value or one made only of ';', such as ";;".
  if (pieces.empty()) throw UsageError(Message("--extension: '{}' names no extension", value));
  return pieces;
}

// The options of the app, as the word check needs them.
std::vector<OptionName> OptionNames(const CLI::App& app) {
  // Call this only after the last option has been added to the app, since an option added later
  // would be missing from the list. The positional LOCATION has neither a short nor a long name
  // and so adds no entry.
  std::vector<OptionName> names;
  int number = 0;
  for (const CLI::Option* option : app.get_options()) {
    // Flags expect no items, which is how they are told from options with a value.
    const bool takesValue = option->get_items_expected_max() > 0;
    // Options passed through Repeatable have the TakeAll policy and so are not "once". For example
    // -n takes a value and may repeat, --min-size takes a value once, and -s takes none, which
    // leaves `once` false for it.
    const bool once =
        takesValue && option->get_multi_option_policy() != CLI::MultiOptionPolicy::TakeAll;
    // The spellings of one option share its number, so -n and --name can be recognised as the same
    // option.
    ++number;
    // CLI11 returns the names without their dashes, so they are put back here to match the words
    // as typed.
    for (const auto& name : option->get_snames())
      names.push_back({"-" + name, takesValue, once, number});
    for (const auto& name : option->get_lnames())
      names.push_back({"--" + name, takesValue, once, number});
  }
  return names;
}

// The words with every "--name=" of an option that takes a value written as "--name" and an
// empty word: the parser would otherwise take the next word for the value, so that
// --contains= DIR searched for "DIR". grep and rg read "--opt=" as the empty value too.
std::vector<std::string> EmptyValuesApart(const std::vector<std::string>& words,
                                          const std::vector<OptionName>& options) {
  // Expects the name with its dashes, as OptionNames writes it. An unknown name counts as taking
  // no value.
  const auto takesValue = [&options](std::string_view name) {
    for (const auto& option : options)
      if (option.name == name) return option.takesValue;
    return false;
  };
  std::vector<std::string> out;
  out.reserve(words.size() + 1);
  bool rest = false;  // after "--" every word is a location
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    out.push_back(word);
    // Words after "--", a lone "-", an empty word and words without a leading '-' are copied
    // unchanged.
    if (rest || word.size() < 2 || word[0] != '-') continue;
    if (word == "--") {
      rest = true;
      continue;
    }
    if (word[1] == '-') {
      const auto equals = word.find('=');
      // Without an '=' the length is npos, so the name is the whole word. The view points into
      // `words`, which this loop does not change, so growing `out` cannot invalidate it.
      const std::string_view name = std::string_view(word).substr(0, equals);
      if (!takesValue(name)) continue;
      if (equals == std::string::npos) {
        // The value is copied and stepped over in one go. Otherwise a value that looks like
        // "--contains=" would be split as an option, or one that reads "--" would end the options
        // early.
        if (i + 1 < words.size()) out.push_back(words[++i]);  // its value, whatever it says
      } else if (equals + 1 == word.size()) {
        // "--contains=" becomes the two words "--contains" and "". A word with text after the '=',
        // such as "--contains=x", stays whole.
        out.back().pop_back();
        out.emplace_back();
      }
      continue;
    }
    // A cluster of short options: the first that takes a value ends it.
    for (std::size_t j = 1; j < word.size(); ++j) {
      if (!takesValue(std::string{'-', word[j]})) continue;
      // In "-sc" the letter c takes a value and ends the word, so the next word is its value and
      // is skipped. In "-d3" the value is the attached "3", so the next word is still examined as
      // an option.
      if (j + 1 == word.size() && i + 1 < words.size()) out.push_back(words[++i]);
      break;
    }
  }
  return out;
}

// Help and version go to standard output; a failed write is an error, not a silent success.
int PrintAndExit(std::string_view text) {
  // WriteAll gives 0 on success and otherwise an error number for strerror. The return value here
  // is the exit status that ParseCommandLine passes on.
  if (const int error = platform::WriteAll(platform::StandardStream::Output, text)) {
    ErrorLine(std::string("cannot write the output: ") + std::strerror(error));
    return 2;
  }
  return 0;
}

// One value per occurrence, every occurrence kept in order.
CLI::Option* Repeatable(CLI::Option* option) {
  // These options fill vectors, for which CLI11 would otherwise accept several words after one
  // option: in "-n '*.c' src" the folder src would be taken as a second mask. TakeAll is also what
  // OptionNames looks for to know that an option may repeat.
  return option->expected(1)->allow_extra_args(false)->multi_option_policy(
      CLI::MultiOptionPolicy::TakeAll);
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, const char* const* argv, CommandLine& line) {
  CLI::App app{"Finds files and folders by name, location, attributes, times, size and content.",
               "vindrel-find"};
  std::string footer = kFooter;
  const std::string_view posixLocation = "'-2>/srv/data'";
  // The example must stand in kFooter exactly as spelled here, quotes included. If the two drift
  // apart, find returns npos and replace throws std::out_of_range, before any option is read.
  footer.replace(footer.find(posixLocation), posixLocation.size(),
                 SystemExample(posixLocation, "'-2>D:\\Data'"));
  app.footer(footer);
  // "/" begins a path, never an option: /tmp/x and /d are locations.
  app.allow_windows_style_options(false);
  app.set_version_flag("--version", std::string("vindrel-find ") + VINDREL_VERSION,
                       "Print the version and exit");
  app.get_formatter()->column_width(34);

  // A name without dashes makes this a positional argument, and the vector lets it collect every
  // word that belongs to no option.
  app.add_option("LOCATION", line.locations,
                 "Folders to search, joined with ';' (default: the current folder)")
      ->type_name("");
  Repeatable(app.add_option("-n,--name", line.names,
                            "File-name masks, ';'-separated, e.g. '*.txt;*.md' (repeatable)"))
      ->type_name("MASKS");
  Repeatable(app.add_option(
                 "-e,--extension", line.extensions,
                 "Files ending in .EXT, as the mask '*.EXT'; ';' separates several (repeatable)"))
      ->type_name("EXT");
  Repeatable(app.add_option("-p,--path", line.paths,
                            Message("A path line: [prefix]folder/mask, e.g. '{}' (repeatable)",
                                    SystemExample("/var/log/*.log", "C:\\Logs\\*.log"))))
      ->type_name("LINE");
  app.add_flag("--no-subfolders", line.noSubfolders, "Do not descend into subfolders");
  app.add_option("--min-level", line.minLevel, "First level reported (the folder itself is 1)")
      ->type_name("N");
  app.add_option("--max-level", line.maxLevel, "Deepest level walked (0: no limit)")
      ->type_name("N");
  app.add_option("-d,--max-depth", line.maxDepth,
                 "fd's depth: entries at most N levels down (1: the folder's own entries); "
                 "the same as --max-level N")
      ->type_name("N");
  Repeatable(app.add_option(
                 "-X,--exclude-folder", line.excludeFolders,
                 fmt::format("Do not enter a folder whose name or full path matches "
                             "MASK, e.g. {} (repeatable; the locations themselves are "
                             "searched)",
                             SystemExample("-X /proc -X '*/.git'", "-X C:\\Windows -X '*\\.git'"))))
      ->type_name("MASK");
  // The flag only matters beside -P, a pair that BuildInvocation refuses; FollowLinks is derived
  // from -P alone.
  app.add_flag("-L,--follow", line.follow,
               "Accepted for habit: links to folders are followed by default");
  app.add_flag("-P,--no-follow", line.noFollow,
               "Report links to folders but never enter the folders they lead to");
  app.add_flag("--one-file-system,--xdev", line.oneFileSystem,
               "Stay on each location's file system: folders on another are reported, not "
               "entered");
  Repeatable(app.add_option("-f,--filter", line.filters,
                            "A filter line on the full path: '>MASK' includes, 'MASK' or '<MASK' "
                            "excludes; the first match decides (repeatable)"))
      ->type_name("LINE");
  app.add_flag("--all-attributes", line.allAttributes,
               "Accept every entry: hidden ones, system ones and folders too");
  app.add_flag("-H,--hidden", line.hidden,
               "Hidden entries too, and enter hidden folders (hidden=ignore)");
  Repeatable(app.add_option("-a,--attr", line.attributes,
                            "An attribute state, e.g. 'directory=set', 'hidden=ignore'; STATE is "
                            "ignore, set, unset, anyset or anyunset (repeatable, in order)"))
      ->type_name("NAME=STATE");
  // Every time option takes plain text; the name of the option decides later whether ParseTime or
  // ParseChangedBound reads it.
  const auto timeOption = [&](const char* name, std::optional<std::string>& target,
                              const char* help) {
    app.add_option(name, target, help)->type_name("T");
  };
  timeOption("--created-before", line.createdBefore, "Created on or before T");
  timeOption("--created-after", line.createdAfter, "Created on or after T");
  timeOption("--modified-before", line.modifiedBefore, "Modified on or before T");
  timeOption("--modified-after", line.modifiedAfter, "Modified on or after T");
  timeOption("--accessed-before", line.accessedBefore, "Accessed on or before T");
  timeOption("--changed-within", line.changedWithin,
             "Modified within this span back from now: 2d, 12h, 1w, 1h30min (fd's option); or "
             "on or after a time (a bare HH:MM is today)");
  timeOption("--changed-before", line.changedBefore,
             "Modified longer ago than this span (fd's option); or on or before a time (a bare "
             "HH:MM is today)");
  timeOption("--accessed-after", line.accessedAfter, "Accessed on or after T");
  app.add_option("--min-size", line.minSize, "At least this size")->type_name("N[U]");
  app.add_option("--max-size", line.maxSize,
                 "At most this size; U is B (default), K/KB, M/MB, G/GB or T/TB (powers of "
                 "1024)")
      ->type_name("N[U]");
  app.add_option("-c,--contains", line.contains, "Files whose content contains PHRASE")
      ->type_name("PHRASE");
  app.add_flag("-s,--case-sensitive", line.caseSensitive, "Match the phrase's letter case");
  app.add_flag("-w,--whole-word", line.wholeWord, "Match the phrase as a whole word");
  app.add_flag("-x,--excluded", line.excluded, "Files that do NOT contain the phrase");
  app.add_flag("--empty", line.empty,
               "Only regular files of size 0, and folders that hold nothing (where folders are "
               "accepted: -a directory=ignore)");
  app.add_flag("--threaded", line.threaded, "Walk the folders on a worker thread");
  app.add_option("--format", line.format, "Output: plain, null, table or json (default: plain)")
      ->type_name("FORMAT");
  app.add_option("--encoding", line.encoding,
                 "Results sent to a pipe or a file: utf8 (the default), utf16, ansi or oem, for "
                 "scripts that read another code page (a console shows every character)")
      ->type_name("ENC");
  app.add_flag("-0,--print0", line.nullTerminated, "Paths ended by NUL, as --format null");
  app.add_flag("--explain", line.explain,
               "Print the target folders as JSON lines and exit without searching");
  app.add_flag("--verbose", line.verbose,
               "Name every folder and entry that cannot be read, not only the locations");

  // Skips the program's name. With an argc of 0 both iterators equal argv and the list is empty,
  // where a plain argv + 1 would start past the end.
  const std::vector<std::string> words(argv + std::min(argc, 1), argv + argc);
  // The check runs on the words as typed, before they are rewritten or parsed, so a refusal comes
  // from here and not from CLI11. It needs the complete set of options, hence its place after the
  // last of them.
  if (const auto refusal = CheckWords(words, OptionNames(app))) {
    ErrorLine(ForShell(*refusal));
    return 2;
  }
  std::vector<std::string> parsed = EmptyValuesApart(words, OptionNames(app));
  // The parser takes the words last first.
  std::reverse(parsed.begin(), parsed.end());
  try {
    // Help and version requests arrive as exceptions derived from ParseError, so their handlers
    // must stand before the general one; behind it, --help would end as an error with status 2.
    app.parse(parsed);
  } catch (const CLI::CallForHelp&) {
    return PrintAndExit(ForShell(app.help()));
  } catch (const CLI::CallForVersion& e) {
    return PrintAndExit(std::string(e.what()) + "\n");
  } catch (const CLI::ParseError& e) {
    ErrorLine(std::string(e.what()) + " (see --help)");
    return 2;
  }
  return std::nullopt;
}

// The first bad value throws, so the order of the checks decides which of several mistakes is
// reported. `r` refers to the search inside `run`, so the request is filled in place.
Invocation BuildInvocation(const CommandLine& line) {
  Invocation run;
  TSearchRequest& r = run.search;
  // Names and extensions end up in one list and are alternatives: -n '*.md' with -e 'c;.h' gives
  // "*.md;*.c;*.h".
  std::vector<std::string> masks = line.names;
  // Every ';'-piece of -e is an extension, as every piece of -n is a mask.
  for (const auto& extension : line.extensions)
    for (const auto& piece : ExtensionPieces(extension)) masks.push_back(ExtensionMask(piece));
  // A '"' left in by the system's argument rules first: the words after it joined the value.
  CheckPathTexts("--name", line.names);
  CheckPathTexts("--extension", line.extensions);
  CheckPathTexts("--exclude-folder", line.excludeFolders);
  CheckPathTexts("--filter", line.filters);
  CheckSingleQuotes("--exclude-folder", line.excludeFolders);
  CheckSingleQuotes("--filter", line.filters);
  CheckSingleQuotes("--path", line.paths);
  CheckSingleQuotes("location", line.locations);
  CheckMasks("--name", line.names);
  CheckMasks("--extension", line.extensions);
  r.FileName = Joined(masks);
  CheckPathTexts("location", line.locations);
  CheckPathTexts("--path", line.paths);
  CheckLocationWildcards(line.locations);
  // Each argument keeps its bytes; the reader makes every folder absolute, so that neither
  // trimming nor an empty folder part can turn it into another folder.
  LocationReader where;
  for (const auto& location : line.locations) where.AddLocation(location);
  // The current folder is the default only when neither a location nor a path line was given; with
  // --path alone, adding it would widen the search.
  if (line.locations.empty() && line.paths.empty()) where.AddLocation(".");
  for (const auto& path : line.paths) where.AddPathLine(path);
  // The reader's results are taken only after the last location and path line have been added.
  r.Location = where.Location();
  r.Paths = where.PathLines();
  run.named = where.Named();
  // This assigns the whole list, so it has to come before the first push_back of a warning below.
  run.warnings = where.Warnings();
  r.Subfolders = !line.noSubfolders;
  if (line.minLevel) r.MinLevel = ParseLevel("--min-level", *line.minLevel);
  if (line.maxLevel && line.maxDepth)
    throw UsageError("--max-depth and --max-level both set the deepest level; give one");
  if (line.maxLevel) r.MaxLevel = ParseLevel("--max-level", *line.maxLevel);
  if (line.maxDepth) r.MaxLevel = ParseDepth(*line.maxDepth);
  // An empty mask matches nothing, so either option would silently do nothing.
  for (const auto& [values, option, noun] :
       {std::tuple{&line.filters, "--filter", "filter line"},
        {&line.excludeFolders, "--exclude-folder", "mask"}})
    for (const auto& value : *values)
      if (value.empty())
        throw UsageError(
            fmt::format("{}: an empty {} matches no path, so it would do nothing", option, noun));
  r.Filters = PathMasks(line.filters);
  run.excludeFolders = PathMasks(line.excludeFolders);
  // From the fresh state (hidden, system and directory must be clear), or from nothing; then
  // hidden entries, then each attribute as given.
  if (line.allAttributes) r.Attributes.fill(fsIgnore);
  // Stands between the fill and the -a loop, so an explicit -a has the last word: -H with -a
  // hidden=set ends as fsSet.
  if (line.hidden) r.Attributes[HiddenPosition()] = fsIgnore;
  for (const auto& a : line.attributes) {
    const auto [index, status] = ParseAttribute(a);
    // A later -a for the same attribute replaces the earlier one.
    r.Attributes[index] = status;
  }
  r.Bounds[biCreatedBefore] = ParseTime("--created-before", line.createdBefore);
  r.Bounds[biCreatedAfter] = ParseTime("--created-after", line.createdAfter);
  r.Bounds[biModifiedBefore] = ParseTime("--modified-before", line.modifiedBefore);
  r.Bounds[biModifiedAfter] = ParseTime("--modified-after", line.modifiedAfter);
  // Both options write Bounds[biModifiedAfter], so without this check the later assignment would
  // replace the other's value unnoticed. --changed-before and --modified-before share their slot
  // in the same way.
  if (line.changedWithin && line.modifiedAfter)
    throw UsageError(
        "--changed-within and --modified-after both set the earliest modification "
        "time; give one");
  if (line.changedBefore && line.modifiedBefore)
    throw UsageError(
        "--changed-before and --modified-before both set the latest modification "
        "time; give one");
  // "Within 2d" means modified no earlier than two days ago, so it is the lower bound, while
  // --changed-before sets the upper one. Given together, the two options describe a window.
  if (line.changedWithin)
    r.Bounds[biModifiedAfter] = ParseChangedBound("--changed-within", line.changedWithin);
  if (line.changedBefore)
    r.Bounds[biModifiedBefore] = ParseChangedBound("--changed-before", line.changedBefore);
  r.Bounds[biAccessedBefore] = ParseTime("--accessed-before", line.accessedBefore);
  r.Bounds[biAccessedAfter] = ParseTime("--accessed-after", line.accessedAfter);
  r.MinSize = ParseSizeBound("--min-size", line.minSize);
  r.MaxSize = ParseSizeBound("--max-size", line.maxSize);
  // Criteria that no entry can meet are searched as asked, with a word of warning.
  if (r.MaxSize != 0 && r.MinSize > r.MaxSize)
    run.warnings.push_back(fmt::format("--min-size {} is above --max-size {}, so no file matches",
                                       *line.minSize, *line.maxSize));
  if (r.MaxLevel != 0 && r.MinLevel > r.MaxLevel)
    run.warnings.push_back(fmt::format(
        "--min-level {} is deeper than the deepest level walked, {}, so nothing is reported",
        r.MinLevel, r.MaxLevel));
  const auto checkWindow = [&](int after, int before, const char* afterName, const char* beforeName,
                               const std::optional<std::string>& afterText,
                               const std::optional<std::string>& beforeText) {
    // Both texts are dereferenced for the message, so a window may be reported only when both
    // options were given; an option left out leaves its bound at 0.
    if (NoTimeBetween(r.Bounds[after], r.Bounds[before]))
      run.warnings.push_back(fmt::format("{} {} is later than {} {}, so no entry matches",
                                         afterName, *afterText, beforeName, *beforeText));
  };
  checkWindow(biCreatedAfter, biCreatedBefore, "--created-after", "--created-before",
              line.createdAfter, line.createdBefore);
  // Two pairs of options share these slots, so the warning picks the name and text that the user
  // typed. Giving both options of a pair was refused above, which makes the choice unambiguous.
  checkWindow(biModifiedAfter, biModifiedBefore,
              line.changedWithin ? "--changed-within" : "--modified-after",
              line.changedBefore ? "--changed-before" : "--modified-before",
              line.changedWithin ? line.changedWithin : line.modifiedAfter,
              line.changedBefore ? line.changedBefore : line.modifiedBefore);
  checkWindow(biAccessedAfter, biAccessedBefore, "--accessed-after", "--accessed-before",
              line.accessedAfter, line.accessedBefore);
  // The phrase is text the user typed in the terminal's character set; masks and paths are
  // compared with file names, so they keep their bytes as file names do.
  if (!line.contains) {
    // Without a phrase these would change nothing, and fd users read -s as names' case.
    // fd users read -s as the names' letter case: that one gets the aside.
    for (const auto& [given, option, aside] :
         {std::tuple{line.caseSensitive, "-s/--case-sensitive",
                     " (masks and names always ignore letter case)"},
          {line.wholeWord, "-w/--whole-word", ""},
          {line.excluded, "-x/--excluded", ""}})
      if (given)
        throw UsageError(
            fmt::format("{} applies to the phrase of -c, and none was given{}", option, aside));
  } else if (line.contains->empty()) {
    run.warnings.push_back(
        ForShell("-c '': an empty phrase is in every file, so every file matches"));
  }
  if (line.contains && KeepsSingleQuotes(*line.contains))
    run.warnings.push_back(fmt::format(
        "-c {}: the single quotes are part of the phrase here (cmd passes them on); to search "
        "for the text alone quote with double quotes",
        *line.contains));
  if (line.contains) r.Phrase = platform::DecodeLocaleText(*line.contains);
  // The options are separate bits and can be combined. Without a phrase the checks above have
  // already thrown, so none of them is set on a request that has no content search.
  if (line.caseSensitive) r.ContentOptions |= csoCaseSensitive;
  if (line.wholeWord) r.ContentOptions |= csoWholeWord;
  if (line.excluded) r.ContentOptions |= csoNegate;
  r.Threaded = line.threaded;
  if (line.follow && line.noFollow) throw UsageError("-L and -P cannot be given together");
  r.FollowLinks = !line.noFollow;
  r.OneFileSystem = line.oneFileSystem;
  run.format = ParseFormat(line);
  if (line.encoding) {
    const auto encoding = ParseOutputEncoding(*line.encoding);
    if (!encoding)
      throw UsageError(Message(
          "--encoding: unknown encoding '{}' (expected utf8, utf16, ansi or oem)", *line.encoding));
    run.encoding = *encoding;
  }
  run.explain = line.explain;
  run.verbose = line.verbose;
  run.empty = line.empty;
  // Runs last because it reads the finished request and adds to the warnings collected so far. A
  // level or size that was not given is passed as empty text.
  WarnOfEmptySelections(r, run.named, line.empty, line.minLevel.value_or(""),
                        line.minSize.value_or(""), run.warnings);
  return run;
}

}  // namespace vindrel::cli
