// vindrel-find: fills the search criteria from the command line and prints the engine's events.
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "cli/EmptyEntries.h"
#include "cli/ErrorLine.h"
#include "cli/Explain.h"
#include "cli/FolderExclusions.h"
#include "cli/Options.h"
#include "cli/Output.h"
#include "cli/OutputStream.h"
#include "cli/RepeatedMatches.h"
#include "cli/ShellText.h"
#include "cli/TerminalText.h"
#include "cli/WritableNames.h"
#include "engine/FindFileW.h"
#include "platform/CommandLine.h"
#include "platform/Interrupt.h"
#include "platform/Paths.h"
#include "platform/StandardStreams.h"
#include "platform/SystemError.h"
#include "platform/Unicode.h"

namespace {

constexpr int kExitMatched = 0;
constexpr int kExitNothingMatched = 1;
constexpr int kExitError = 2;
constexpr int kExitInterrupted = 130;

// A line on standard error, in the encoding of the results (see ErrorLine).
void Fail(const std::string& message, const vindrel::cli::OutputEncoder& encoder = {}) {
  vindrel::cli::ErrorLine(message, encoder);
}

// A path for a line on standard error: its bytes, or on a terminal with the characters a
// terminal acts on escaped.
std::string MessagePath(std::u16string_view path, bool terminal) {
  std::string text;
  if (terminal)
    vindrel::cli::AppendTerminalText(path, text);
  else
    vindrel::platform::AppendUtf16AsUtf8(path, text);
  return text;
}

// A folder as the user names it: its bytes, without the final delimiter.
std::string DisplayFolder(const std::u16string& folder, bool terminal) {
  using vindrel::platform::PathPieceDelimiters, vindrel::platform::PathSeparators;
  std::u16string_view path = folder;
  // A root keeps its delimiter ("/", "C:\").
  const auto isRoot = [](std::u16string_view p) {
    return p.size() == 1 ||
           (p[p.size() - 2] == u':' && PathPieceDelimiters.find(u':') != std::u16string_view::npos);
  };
  while (!path.empty() && PathSeparators.find(path.back()) != std::u16string_view::npos &&
         !isRoot(path))
    path.remove_suffix(1);
  return MessagePath(path, terminal);
}

// The location or path line that named `folder`, if one did.
const vindrel::cli::NamedLocation* Named(const vindrel::cli::Invocation& run,
                                         std::u16string_view folder) {
  for (const auto& named : run.named)
    if (named.folder == folder) return &named;
  return nullptr;
}

// The encoding --encoding asks for, for a refusal met after the options were read; none (UTF-8)
// when it names none the system has.
vindrel::cli::OutputEncoder AskedEncoder(const vindrel::cli::CommandLine& line) {
  try {
    if (line.encoding)
      if (const auto encoding = vindrel::cli::ParseOutputEncoding(*line.encoding))
        return vindrel::cli::OutputCharset(*encoding).MessageEncoder();
  } catch (const std::exception&) {
  }
  return {};
}

int Run(const vindrel::cli::Invocation& run, const vindrel::cli::OutputCharset& charset) {
  using namespace vindrel;
  using Clock = std::chrono::steady_clock;
  const cli::OutputEncoder errorEncoder = charset.MessageEncoder();
  const auto Fail = [&errorEncoder](const std::string& message) { ::Fail(message, errorEncoder); };

  TFindFileW finder;
  FillCriteria(run.search, finder);

  cli::OutputStream out;
  // The first write that fails (a full disk, a closed pipe whose SIGPIPE is ignored) ends the
  // search at once: nothing it finds after that could be reported.
  out.SetOnFailure([&finder, &Fail](int error) {
    Fail(std::string("cannot write the output: ") + std::strerror(error));
    if (finder.Busy() && !finder.Aborted()) finder.Abort();
  });
  // json stays valid and lossless in any code page; the other formats are checked match by
  // match where the output goes through a code page (never on a console, which shows all).
  const bool json = run.format == cli::OutputFormat::Json || run.explain;
  out.SetEncoder(json ? charset.JsonEncoder() : charset.Encoder());
  const bool checked = !json && !platform::IsTerminal(platform::StandardStream::Output);
  cli::WritableNames writable(checked ? &charset : nullptr);
  int unwritten = 0;  // written on the worker thread only before it ends
  if (run.explain) {
    cli::WriteExplain(finder.Criteria().Files().BuildTargetPaths(), out);
    return out.Flush() ? kExitMatched : kExitError;
  }

  const platform::LocaleFormats formats = platform::CurrentLocaleFormats();
  cli::OutputStream errors(platform::StandardStream::Error);
  errors.SetEncoder(errorEncoder);
  // A name on a terminal must not steer it; what a program reads keeps its bytes.
  const bool outTerminal = platform::IsTerminal(platform::StandardStream::Output);
  const bool errTerminal = platform::IsTerminal(platform::StandardStream::Error);
  const auto writer = cli::MakeResultWriter(run.format, out, errors, formats, outTerminal);
  // --empty reads each match's size.
  finder.SetMatchDetails(writer->NeedsDetails() || run.empty);
  cli::EmptyEntries empty;
  cli::RepeatedMatches repeated(finder.Criteria().Files().BuildTargetPaths());
  const cli::FolderExclusions exclusions(run.excludeFolders);
  cli::SearchSummary summary;
  Clock::time_point started;
  std::string failure;  // written on the worker thread only before it ends

  // Made before the worker thread exists, so that the worker inherits the blocked SIGINT.
  platform::InterruptWatcher interrupt([&finder] { finder.Abort(); });
  // A Ctrl-C between Execute's start and the walk may find the search not yet busy, when
  // Abort does nothing: the handlers repeat it until the walk has seen it.
  const auto keepAborting = [&interrupt](TFindFileW& sender) {
    if (interrupt.Recorded() && !sender.Aborted()) sender.Abort();
  };
  // Output blocked on a full pipe is where a search most often waits; before every write a
  // Ctrl-C that the watcher has not handled yet still stops the walk.
  out.SetBeforeWrite([&interrupt, &finder] {
    if (interrupt.Interrupted() && finder.Busy() && !finder.Aborted()) finder.Abort();
  });

  finder.SetOnSearchBegin([&](TFindFileW& sender) {
    started = Clock::now();
    keepAborting(sender);
    writer->Begin();
  });
  // Whether the folder announced last was counted as searched: its listing may fail next.
  bool lastCounted = false;  // written on the worker thread only before it ends
  finder.SetOnFolderChange(
      [&](TFindFileW& sender, const std::u16string& folder, TFolderIgnore& ignore) {
        keepAborting(sender);
        repeated.Folder(folder, sender.CurrentLevel());
        // The locations themselves are always searched; -X keeps the walk out below them.
        if (sender.CurrentLevel() > 1 && exclusions.Excludes(folder, sender.CurrentLevel())) {
          ignore = fiThisAndSubfolders;
          lastCounted = false;
          return;
        }
        ++summary.folders;
        lastCounted = true;
        writer->Folder(folder, sender.CurrentLevel());
      });
  bool namedUnreadable = false;  // written on the worker thread only before it ends
  finder.SetOnFolderUnreadable([&](TFindFileW& sender, const std::u16string& folder, int error) {
    ++summary.unreadable;
    const int level = sender.CurrentLevel();
    // A location where no folder stands was counted on its way in, but is no folder searched.
    const std::string kind = level <= 1 ? platform::NoFolderKind(folder) : std::string();
    if (!kind.empty() && lastCounted) --summary.folders;
    lastCounted = false;
    // A named file or device gets plain words; the system's are of the listing that failed.
    const std::string reason = kind.empty() || kind == "nothing"
                                   ? platform::SystemErrorText(error)
                                   : "is a " + kind + ", not a folder";
    writer->Unreadable(folder, level, reason);
    // A folder the user named gets its line and makes the exit status 1, as find does; the
    // folders met on the way are counted in the summary, and named with --verbose.
    if (level <= 1) namedUnreadable = true;
    if (level > 1 && !run.verbose) return;
    const cli::NamedLocation* named = level <= 1 ? Named(run, folder) : nullptr;
    std::string line =
        DisplayFolder(folder, errTerminal) + ": " + (reason.empty() ? "cannot be read" : reason);
    // fd's order (pattern, then folder) puts a name where a folder goes; a device's name was
    // not typed for a file's.
    if (named != nullptr && named->bare && kind != "device" && platform::IsNoFolderError(error))
      line += "; to find names, use -n " + cli::ShellWord(named->typed);
    Fail(line);
  });
  // An entry passed over is counted, an event in json, and named with --verbose.
  finder.SetOnEntryUnreadable(
      [&](TFindFileW& sender, std::u16string_view location, std::u16string_view name, int error) {
        if (repeated.Repeated(name)) return;  // met by another mask of the target already
        ++summary.unreadableEntries;
        const std::string reason = platform::SystemErrorText(error);
        writer->UnreadableEntry(location, name, sender.CurrentLevel(), reason);
        if (!run.verbose) return;
        std::string path = MessagePath(location, errTerminal);
        path += MessagePath(name, errTerminal);
        Fail(path + ": " + (reason.empty() ? "cannot be read" : reason));
      });
  finder.SetOnFileMatch([&](TFindFileW& sender, const TFileDetails& details) {
    keepAborting(sender);
    if (repeated.Repeated(details.Name)) return;  // found by another mask of the target already
    if (run.empty && !empty.Holds(details)) return;
    ++summary.matches;
    const TFileDetails* shown = writable.Writable(details);
    if (shown == nullptr) {
      ++unwritten;
      std::string path = platform::Utf16ToUtf8(details.Location);
      platform::AppendUtf16AsUtf8(details.Name, path);
      Fail("warning: " + path + ": not written: " + charset.Name() +
           " cannot hold the name, and it has no 8.3 short name");
      return;
    }
    writer->Match(*shown, sender.CurrentLevel());
  });
  finder.SetOnSearchFinish([&](TFindFileW& sender) {
    summary.elapsedMs = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count());
    summary.aborted = sender.Aborted();
    summary.outputFailed = out.Error() != 0;
    writer->Finish(summary);
  });
  finder.SetErrorReport(
      [&failure](const std::string&, const std::string& message) { failure = message; });

  // Matches show in a pipe soon after they are found, even while the search goes on.
  out.FlushEvery(std::chrono::milliseconds(100));
  try {
    finder.Execute();
    if (run.search.Threaded) finder.ThreadWindow().RunUntil([&finder] { return !finder.Busy(); });
  } catch (const std::exception& e) {
    failure = e.what();
  }

  const bool outputFailed = !out.Flush();
  out.SetBeforeWrite(nullptr);
  if (outputFailed) return kExitError;
  if (!failure.empty()) {
    Fail(failure);
    return kExitError;
  }
  if (interrupt.Interrupted()) return kExitInterrupted;
  if (unwritten > 0) {
    Fail("warning: not every match could be written: " + std::to_string(unwritten) +
         " skipped (use --encoding utf8 or utf16 to write every name)");
    return kExitNothingMatched;
  }
  return summary.matches > 0 && !namedUnreadable ? kExitMatched : kExitNothingMatched;
}

}  // namespace

int main(int argc, char** argv) {
  if (!vindrel::platform::ClaimStandardStreams()) {
    Fail("standard output is closed");
    return kExitError;
  }
  // The table's dates, times and sizes and the summary's seconds follow the user's locale.
  std::setlocale(LC_ALL, "");

  const std::vector<std::string> arguments = vindrel::platform::CommandLineArguments(argc, argv);
  std::vector<const char*> args;
  for (const auto& argument : arguments) args.push_back(argument.c_str());
  vindrel::cli::CommandLine line;
  if (const auto status =
          vindrel::cli::ParseCommandLine(static_cast<int>(args.size()), args.data(), line))
    return *status;

  vindrel::cli::Invocation run;
  try {
    run = vindrel::cli::BuildInvocation(line);
  } catch (const vindrel::cli::UsageError& e) {
    Fail(e.what(), AskedEncoder(line));
    return kExitError;
  }

  try {
    const vindrel::cli::OutputCharset charset(run.encoding);
    const vindrel::cli::OutputEncoder encoder = charset.MessageEncoder();
    for (const auto& warning : run.warnings) Fail("warning: " + warning, encoder);
    // Names need no code page: only a phrase must be encoded in it.
    const std::string& error = vindrel::CharTables().CodePageError;
    if (!error.empty() && !run.search.Phrase.empty()) {
      Fail("the phrase cannot be searched for: " + error, encoder);
      return kExitError;
    }
    return Run(run, charset);
  } catch (const std::exception& e) {
    Fail(e.what());
    return kExitError;
  }
}
