// Throughput of the three phrase scanners, in bytes per second, over text held in memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "engine/CharTables.h"
#include "engine/PairSearch.h"
#include "engine/PhraseScanners.h"
#include "platform/FileSystem.h"
#include "tests/support/MemoryReader.h"

namespace {

using vindrel::TContentSearchOptions;

using vindrel::test::MemoryReader;

// About 8 MiB of prose made of `words` (seeded), without the phrases searched for.
std::string MakeProse(std::span<const char* const> words) {
  std::string out;
  out.reserve(8u << 20);
  // A fixed start value makes the text the same in every run, so that rates of different builds
  // compare. The state wraps modulo 2^64.
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  std::size_t column = 0;
  while (out.size() < (8u << 20)) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // The word comes from the upper bits: in a generator modulo a power of two the low bits repeat
    // after short periods, which would show as a pattern in the prose.
    const char* w = words[(state >> 33) % words.size()];
    out += w;
    // Counts bytes, not characters, plus one for the space, so lines of the mixed prose break
    // after fewer characters than English ones.
    column += std::strlen(w) + 1;
    if ((state >> 20) % 13 == 0) out += ',';
    if (column > 72) {
      out += ".\n";
      column = 0;
    } else {
      out += ' ';
    }
  }
  return out;
}

// English-like prose.
const char* const kEnglishWords[] = {
    "the",    "of",     "and",      "to",      "in",     "is",      "that",   "for",
    "it",     "as",     "was",      "with",    "be",     "by",      "on",     "not",
    "he",     "this",   "are",      "or",      "his",    "from",    "at",     "which",
    "but",    "have",   "an",       "had",     "they",   "you",     "were",   "their",
    "one",    "all",    "we",       "can",     "her",    "has",     "there",  "been",
    "if",     "more",   "when",     "will",    "would",  "who",     "so",     "no",
    "Search", "folder", "results",  "window",  "System", "between", "number", "people",
    "water",  "called", "material", "however", "London", "year",    "during", "public"};

// German and Russian: most characters lie outside ASCII, so that the UTF-8 scanner decodes a
// character at most places where it stops.
const char* const kMixedWords[] = {
    "über",  "Straße", "für",   "Größe",   "müssen", "Ärger",  "naïve",  "café",
    "schön", "Bücher", "weiß",  "hören",   "Übung",  "Käse",   "the",    "and",
    "и",     "в",      "не",    "на",      "что",    "данных", "данные", "поиск",
    "папка", "файл",   "время", "человек", "Москва", "слово",  "Поиск",  "ДАННЫЕ"};

// Built on the first call and kept until exit. Callers fetch it before their timed loop, so the
// cost of making it stays out of the rates, and readers can borrow it.
const std::string& Prose() {
  static const std::string text = MakeProse(kEnglishWords);
  return text;
}

const std::string& MixedProse() {
  static const std::string text = MakeProse(kMixedWords);
  return text;
}

// Puts a zero byte before or after each byte: 'a' becomes 00 61 big-endian and 61 00
// little-endian. This is UTF-16 only for ASCII input, so MixedProse() must not go through it.
std::string Utf16(const std::string& ascii, bool bigEndian) {
  std::string out;
  out.reserve(ascii.size() * 2);
  for (const char c : ascii) {
    if (bigEndian) out += '\0';
    out += c;
    if (!bigEndian) out += '\0';
  }
  return out;
}

// Phrases: one with a rare letter in it, one made of the commonest letters only.
const char* const kPhrases[] = {"xylophone", "needle in"};
// Phrases for the mixed prose, each a word of it continued: every occurrence of the word is a
// partial match that breaks off.
const char* const kMixedPhrases[] = {"straßenbahn", "данными"};

// Relies on the argument order that Arguments sets: range(0) is case, range(1) whole word. {1, 0,
// x} gives csoCaseSensitive alone, {0, 0, x} no option.
TContentSearchOptions OptionsOf(const benchmark::State& state) {
  return static_cast<TContentSearchOptions>((state.range(0) ? vindrel::csoCaseSensitive : 0) |
                                            (state.range(1) ? vindrel::csoWholeWord : 0));
}

// `phrases` must be the list the scan took its phrase from, or the label names another one.
// Arguments {1, 1, 0} give "case-sensitive, whole word, 'xylophone'".
void Label(benchmark::State& state, const char* const* phrases = kPhrases) {
  state.SetLabel(std::string(state.range(0) ? "case-sensitive" : "any case") +
                 (state.range(1) ? ", whole word, '" : ", '") + phrases[state.range(2)] + "'");
}

void BM_ScanAnsi(benchmark::State& state) {
  const std::string& text = Prose();
  const std::string_view phrase = kPhrases[state.range(2)];
  for (auto _ : state) {
    // Each round makes its own reader, so its construction is timed too, which is little beside a
    // scan of 8 MiB.
    MemoryReader reader(MemoryReader::Borrow{}, text);
    reader.SetLogging(false);
    benchmark::DoNotOptimize(vindrel::ScanAnsiStream(reader, phrase, OptionsOf(state)));
  }
  // Counts the whole text for each round. That holds because neither "xylophone" nor "needle" is
  // among the words, so no match can end a scan early.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  Label(state);
}

void ScanUtf8(benchmark::State& state, const std::string& text, const char* const* phrases) {
  const std::string_view phrase = phrases[state.range(2)];
  for (auto _ : state) {
    MemoryReader reader(MemoryReader::Borrow{}, text);
    reader.SetLogging(false);
    benchmark::DoNotOptimize(vindrel::ScanUtf8Stream(reader, phrase, OptionsOf(state)));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  Label(state, phrases);
}

void BM_ScanUtf8(benchmark::State& state) {
  ScanUtf8(state, Prose(), kPhrases);
}
void BM_ScanUtf8Mixed(benchmark::State& state) {
  // In any case, "Straße" agrees with "straßenbahn" for six letters and breaks off at the seventh;
  // "данных" agrees with "данными" for five.
  ScanUtf8(state, MixedProse(), kMixedPhrases);
}

void ScanWide(benchmark::State& state, bool bigEndian) {
  // Both byte orders are made together on the first call, ahead of the timed loop, and serve all
  // later runs.
  static const std::string little = Utf16(Prose(), false), big = Utf16(Prose(), true);
  const std::string& text = bigEndian ? big : little;
  const std::string_view ascii = kPhrases[state.range(2)];
  // Widens char by char, which is right only while the phrases are ASCII.
  const std::u16string phrase(ascii.begin(), ascii.end());
  for (auto _ : state) {
    MemoryReader reader(MemoryReader::Borrow{}, text);
    reader.SetLogging(false);
    benchmark::DoNotOptimize(vindrel::ScanWideStream(reader, phrase, OptionsOf(state), bigEndian));
  }
  // These are UTF-16 bytes, two per character: at the same rate as the ANSI scan, half as many
  // characters are scanned.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  Label(state);
}

void BM_ScanWideLE(benchmark::State& state) {
  ScanWide(state, false);
}
void BM_ScanWideBE(benchmark::State& state) {
  ScanWide(state, true);
}

// Arguments: case-sensitive (0/1), whole word (0/1), phrase index.
void Arguments(benchmark::internal::Benchmark* b) {
  // Apply calls this while the benchmarks are registered, so the tables are ready before the first
  // scan and their making is not timed.
  vindrel::BuildCharTables();
  // The bound must fit both kPhrases and kMixedPhrases, which share this function. Each phrase
  // gets four runs, beginning with {1, 0, phrase}.
  for (int phrase = 0; phrase < 2; ++phrase)
    for (int cs = 1; cs >= 0; --cs)
      for (int ww = 0; ww < 2; ++ww) b->Args({cs, ww, phrase});
  b->Unit(benchmark::kMillisecond);
}

// The candidate search alone, per instruction set, over the prose: 'v' in any case with 'p' at
// the next place (rare together), and 'e' with ' ' (common together: many stops).
void BM_PairSearch(benchmark::State& state) {
  // The number also indexes kNames below, so the enumerators and the names must keep the same
  // order.
  const auto isa = static_cast<vindrel::PairSearchIsa>(state.range(0));
  if (!vindrel::PairSearchIsaRuns(isa)) {
    state.SkipWithError("not on this processor");
    return;
  }
  const bool common = state.range(1) != 0;
  // 0x20 is the bit in which ASCII capitals and small letters differ: 'V' is 0x56, 'v' 0x76.
  const vindrel::CaseTest first =
      common ? vindrel::CaseTest{0, 'e', 0, 'e'} : vindrel::CaseTest{0x20, 'v', 0x20, 'v'};
  const vindrel::CaseTest second =
      common ? vindrel::CaseTest{0, ' ', 0, ' '} : vindrel::CaseTest{0x20, 'p', 0x20, 'p'};
  const auto* data = reinterpret_cast<const std::uint8_t*>(Prose().data());
  // The second byte is read one place after the first, so the last byte cannot start a pair. Of 10
  // bytes, `to` is 9 and the last start is 8.
  const std::size_t to = Prose().size() - 1;
  std::int64_t stops = 0;
  for (auto _ : state) {
    // Resumes one place after each stop; a result of `to` or more ends the pass.
    for (std::size_t i = 0; (i = vindrel::FindBytePair(data, i, to, 1, first, second, isa)) < to;
         ++i)
      ++stops;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * to));
  // `stops` adds up over all rounds, so the division gives the stops of one pass.
  state.counters["stops"] =
      benchmark::Counter(static_cast<double>(stops) / static_cast<double>(state.iterations()));
  static const char* const kNames[] = {"plain", "SSE2", "AVX2"};
  state.SetLabel(std::string(kNames[state.range(0)]) + (common ? ", 'e '" : ", 'vp' any case"));
}

BENCHMARK(BM_PairSearch)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanAnsi)->Apply(Arguments);
BENCHMARK(BM_ScanUtf8)->Apply(Arguments);
BENCHMARK(BM_ScanUtf8Mixed)->Apply(Arguments);
BENCHMARK(BM_ScanWideLE)->Apply(Arguments);
BENCHMARK(BM_ScanWideBE)->Apply(Arguments);

}  // namespace
