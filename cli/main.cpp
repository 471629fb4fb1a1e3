// vindrel-find: fills the search criteria from the command line and prints the engine's events.
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "cli/Explain.h"
#include "cli/Options.h"
#include "cli/Output.h"
#include "cli/OutputStream.h"
#include "engine/FindFileW.h"
#include "platform/CommandLine.h"
#include "platform/Interrupt.h"

namespace {

constexpr int kExitMatched = 0;
constexpr int kExitNothingMatched = 1;
constexpr int kExitError = 2;
constexpr int kExitInterrupted = 130;

void Fail(const std::string& message) {
  std::fprintf(stderr, "vindrel-find: %s\n", message.c_str());
}

// Output that could not be written (a full disk, a closed pipe whose SIGPIPE is ignored).
bool OutputFailed(vindrel::cli::OutputStream& out) {
  if (out.Flush()) return false;
  Fail(std::string("cannot write the output: ") + std::strerror(out.Error()));
  return true;
}

int Run(const vindrel::cli::Invocation& run) {
  using namespace vindrel;
  using Clock = std::chrono::steady_clock;

  TFindFileW finder;
  FillCriteria(run.search, finder);

  cli::OutputStream out;
  if (run.explain) {
    cli::WriteExplain(finder.Criteria().Files().BuildTargetPaths(), out);
    return OutputFailed(out) ? kExitError : kExitMatched;
  }

  const platform::LocaleFormats formats = platform::CurrentLocaleFormats();
  const auto writer = cli::MakeResultWriter(run.format, out, stderr, formats);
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
  finder.SetOnFolderChange([&](TFindFileW& sender, const std::u16string& folder, TFolderIgnore&) {
    keepAborting(sender);
    ++summary.folders;
    writer->Folder(folder, sender.CurrentLevel());
  });
  finder.SetOnFileMatch([&](TFindFileW& sender, const TFileDetails& details) {
    keepAborting(sender);
    ++summary.matches;
    writer->Match(details, sender.CurrentLevel());
  });
  finder.SetOnSearchFinish([&](TFindFileW& sender) {
    summary.elapsedMs = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count());
    summary.aborted = sender.Aborted();
    writer->Finish(summary);
  });
  finder.SetErrorReport(
      [&failure](const std::string&, const std::string& message) { failure = message; });

  try {
    finder.Execute();
    if (run.search.Threaded) finder.ThreadWindow().RunUntil([&finder] { return !finder.Busy(); });
  } catch (const std::exception& e) {
    failure = e.what();
  }

  const bool outputFailed = OutputFailed(out);
  out.SetBeforeWrite(nullptr);
  if (outputFailed) return kExitError;
  if (!failure.empty()) {
    Fail(failure);
    return kExitError;
  }
  if (interrupt.Interrupted()) return kExitInterrupted;
  return summary.matches > 0 ? kExitMatched : kExitNothingMatched;
}

}  // namespace

int main(int argc, char** argv) {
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
    Fail(e.what());
    return kExitError;
  }

  try {
    vindrel::BuildCharTables();
  } catch (const std::exception& e) {
    Fail(std::string(e.what()) + " (VINDREL_CODEPAGE)");
    return kExitError;
  }

  try {
    return Run(run);
  } catch (const std::exception& e) {
    Fail(e.what());
    return kExitError;
  }
}
