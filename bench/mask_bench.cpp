// Google Benchmark kernels for mask matching: MatchFileMask and the enumeration rule on names and
// long paths.
#include <benchmark/benchmark.h>
#include <fnmatch.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CharTables.h"
#include "engine/MaskSet.h"
#include "platform/FileEnumeration.h"
#include "platform/Unicode.h"
#include "platform/Wildcard.h"

namespace {

// A set of subjects (file names or full paths), as UTF-16 for the engine and as UTF-8 for
// fnmatch, with their sizes for the per-second rates.
struct Subjects {
  std::vector<std::u16string> wide;
  std::vector<std::string> utf8;
  std::size_t units = 0;
  std::size_t bytes = 0;
};

constexpr const char* kWords[] = {
    "main",  "util",   "report",  "abscond",  "archive", "backup",  "config", "data",
    "index", "readme", "license", "abacus",   "album",   "build",   "cache",  "temp",
    "notes", "image",  "photo",   "alphabet", "module",  "test",    "core",   "vindrel",
    "draft", "final",  "log",     "parser",   "lexer",   "options", "résumé", "naïve",
    "Größe", "жизнь",  "東京",    "Über",     "ambit",   "abc"};
constexpr const char* kExtensions[] = {".txt", ".c",  ".h",   ".md",  ".json", ".log",
                                       ".png", "",    ".TXT", ".Txt", ".o",    ".tar.gz",
                                       ".cpp", ".py", ".PNG", "",     ".txt",  ".bak"};
constexpr const char* kFolders[] = {"home",         "user",    "projects", "vindrel", "src",
                                    "engine",       "build",   "temp",     "Temp",    "cache",
                                    "lib",          "include", "docs",     "tests",   "fixtures",
                                    "node_modules", ".git",    "objects",  "share",   "local"};

template <std::size_t N>
const char* Pick(std::mt19937& rng, const char* const (&list)[N]) {
  return list[rng() % N];
}

std::string MakeName(std::mt19937& rng) {
  std::string name;
  if (rng() % 20 == 0) name += '.';
  name += Pick(rng, kWords);
  switch (rng() % 4) {
    case 0:
      name += '_';
      name += std::to_string(rng() % 1000);
      break;
    case 1:
      name += '-';
      name += Pick(rng, kWords);
      break;
    default:
      break;
  }
  name += Pick(rng, kExtensions);
  return name;
}

Subjects Finish(std::vector<std::string> utf8) {
  Subjects s;
  for (auto& text : utf8) {
    std::u16string wide;
    vindrel::platform::AppendUtf8AsUtf16(text, wide);
    s.units += wide.size();
    s.bytes += text.size();
    s.wide.push_back(std::move(wide));
  }
  s.utf8 = std::move(utf8);
  return s;
}

// 4096 file names as a folder listing would hold them.
const Subjects& Names() {
  static const Subjects subjects = [] {
    std::mt19937 rng(20240601);
    std::vector<std::string> names;
    for (int i = 0; i < 4096; ++i) names.push_back(MakeName(rng));
    return Finish(std::move(names));
  }();
  return subjects;
}

// 1024 full paths of 6 to 20 folders, the kind a path filter sees.
const Subjects& Paths() {
  static const Subjects subjects = [] {
    std::mt19937 rng(20240602);
    std::vector<std::string> paths;
    for (int i = 0; i < 1024; ++i) {
      std::string path;
      const int depth = 6 + static_cast<int>(rng() % 15);
      for (int d = 0; d < depth; ++d) {
        path += "/";
        path += (rng() % 3 == 0) ? Pick(rng, kWords) : Pick(rng, kFolders);
      }
      path += '/';
      path += MakeName(rng);
      paths.push_back(std::move(path));
    }
    return Finish(std::move(paths));
  }();
  return subjects;
}

void Account(benchmark::State& state, const Subjects& s, std::int64_t matched) {
  const auto rounds = static_cast<std::int64_t>(state.iterations());
  state.SetItemsProcessed(rounds * static_cast<std::int64_t>(s.wide.size()));
  // UTF-16 bytes for the engine's matchers, so that rates compare across subject sets.
  state.SetBytesProcessed(rounds * static_cast<std::int64_t>(s.units * sizeof(char16_t)));
  state.counters["matched"] = static_cast<double>(matched) / static_cast<double>(s.wide.size());
}

enum class Matcher { FileMask, EnumerationMask, ExactCase, Fnmatch };

void Run(benchmark::State& state, Matcher matcher, const Subjects& s, std::u16string mask) {
  vindrel::BuildCharTables();  // built once, outside the timed loop
  std::string mask8;
  vindrel::platform::AppendUtf16AsUtf8(mask, mask8);
  std::int64_t matched = 0;
  for (auto _ : state) {
    matched = 0;
    switch (matcher) {
      case Matcher::FileMask:
        for (const auto& name : s.wide) matched += vindrel::MatchFileMask(name, mask);
        break;
      case Matcher::EnumerationMask:
        for (const auto& name : s.wide)
          matched += vindrel::platform::MatchEnumerationMask(name, mask);
        break;
      case Matcher::ExactCase:
        for (const auto& name : s.wide)
          matched += vindrel::platform::WildcardMatch(name, mask, [](char16_t c) { return c; });
        break;
      case Matcher::Fnmatch:
        for (const auto& name : s.utf8)
          matched += ::fnmatch(mask8.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
        break;
    }
    benchmark::DoNotOptimize(matched);
  }
  Account(state, s, matched);
}

// `count` masks as a long -n list holds them: extensions and literal names, "*.txt" among
// them.
std::vector<std::u16string> ManyMasks(std::size_t count) {
  std::vector<std::u16string> masks{u"*.txt"};
  for (std::size_t i = 1; i < count; ++i) {
    const std::u16string n = vindrel::platform::Utf8ToUtf16(std::to_string(i));
    switch (i % 8) {
      case 0:
        masks.push_back(u"*.y" + n);
        break;
      case 1:
      case 2:
        masks.push_back(u"name" + n + u".log");
        break;
      default:
        masks.push_back(u"*.x" + n);
        break;
    }
  }
  return masks;
}

// The walk's question for every name of a folder: does some mask name it? Through the mask
// set, and one mask at a time as each enumeration used to test.
void MaskSetAny(benchmark::State& state, bool oneByOne) {
  vindrel::BuildCharTables();
  const Subjects& s = Names();
  const vindrel::TMaskSet set(ManyMasks(static_cast<std::size_t>(state.range(0))));
  std::u16string folded;
  std::int64_t matched = 0;
  for (auto _ : state) {
    matched = 0;
    for (const auto& name : s.wide) {
      if (!oneByOne) {
        matched += set.AnyMatches(name, folded);
        continue;
      }
      for (const auto& mask : set.Masks())
        if (mask.Matches(name)) {
          ++matched;
          break;
        }
    }
    benchmark::DoNotOptimize(matched);
  }
  Account(state, s, matched);
}
BENCHMARK_CAPTURE(MaskSetAny, set, false)->Arg(1)->Arg(100)->Arg(8000);
BENCHMARK_CAPTURE(MaskSetAny, one_by_one, true)->Arg(1)->Arg(100)->Arg(8000);

struct Case {
  const char* subjects;
  const Subjects& (*get)();
  const char16_t* mask;
};

// Registered at start-up, one benchmark per matcher, subject set and mask.
[[maybe_unused]] const bool registered = [] {
  const Case cases[] = {
      {"names", &Names, u"*.txt"},
      {"names", &Names, u"*.*"},
      {"names", &Names, u"a*b?c*"},
      {"paths", &Paths, u"*.txt"},
      {"paths", &Paths, u"*.*"},
      {"paths", &Paths, u"*/temp/*"},
      // Paths start with "/", so "a*b?c*" would fail at once; this one makes every "*" work.
      {"paths", &Paths, u"*a*b?c*"},
  };
  const struct {
    const char* name;
    Matcher matcher;
  } matchers[] = {{"MatchFileMask", Matcher::FileMask},
                  {"MatchEnumerationMask", Matcher::EnumerationMask},
                  {"WildcardMatch_exact_case", Matcher::ExactCase},
                  {"fnmatch_casefold_utf8", Matcher::Fnmatch}};
  for (const auto& m : matchers) {
    for (const auto& c : cases) {
      std::string mask8;
      vindrel::platform::AppendUtf16AsUtf8(c.mask, mask8);
      const std::string name = std::string(m.name) + "/" + c.subjects + "/" + mask8;
      const Matcher matcher = m.matcher;
      const auto get = c.get;
      const std::u16string mask = c.mask;
      benchmark::RegisterBenchmark(name.c_str(), [matcher, get, mask](benchmark::State& state) {
        Run(state, matcher, get(), mask);
      });
    }
  }
  return true;
}();

}  // namespace
