// Phrase scanners: the byte-order-mark dispatch, and the choice of codec for the block loop.
//
// Each encoding has a codec that knows how its units sit in the buffer, how to find the next
// place worth a closer look (the skip loop over the rarest part of the phrase), how to compare
// an occurrence and how to tell word characters on both sides of it. One block loop drives
// them all (engine/BlockLoop.h). Every place where the phrase could start is tried, so a
// partial match that breaks off never hides an occurrence inside it. Text in a double-byte
// code page has no skip loop: its characters are known only from the first byte, so each goes
// through the phrase's automaton (engine/DbcsCodec.h).
#include "engine/PhraseScanners.h"

#include <array>
#include <bit>

#include "engine/BlockLoop.h"
#include "engine/ByteCodec.h"
#include "engine/CharTables.h"
#include "engine/DbcsCodec.h"
#include "engine/Utf8CharCodec.h"
#include "engine/Utf8Text.h"
#include "engine/WideCodec.h"
#include "platform/SystemError.h"

namespace vindrel {

bool ScanAnsiStream(platform::FileReader& Stream, std::string_view Phrase,
                    TContentSearchOptions Options, std::size_t BlockSize, scan::ScanProbe* Probe) {
  if (Phrase.empty()) return (Options & csoNegate) == 0;
  const auto& tables = CharTables();
  if (tables.AnsiIsDbcs)
    return scan::RunScan<scan::DbcsCodec>(Stream, Options, BlockSize, Probe, false, Phrase,
                                          (Options & csoCaseSensitive) != 0);
  return scan::RunScan<scan::ByteCodec<false>>(
      Stream, Options, BlockSize, Probe, false, Phrase,
      (Options & csoCaseSensitive) ? nullptr : tables.AnsiLowerMap);
}

bool ScanWideStream(platform::FileReader& Stream, std::u16string_view Phrase,
                    TContentSearchOptions Options, bool BigEndian, std::size_t BlockSize,
                    scan::ScanProbe* Probe) {
  if (Phrase.empty()) return (Options & csoNegate) == 0;
  const auto& tables = CharTables();
  return scan::RunScan<scan::WideCodec>(
      Stream, Options, BlockSize, Probe, BigEndian != (std::endian::native == std::endian::big),
      Phrase, (Options & csoCaseSensitive) ? nullptr : tables.WideLowerMap);
}

bool ScanUtf8Stream(platform::FileReader& Stream, std::string_view Phrase,
                    TContentSearchOptions Options, std::size_t BlockSize, scan::ScanProbe* Probe) {
  if (Phrase.empty()) return (Options & csoNegate) == 0;
  const bool caseSensitive = (Options & csoCaseSensitive) != 0;
  if (caseSensitive && utf8text::IsValidUtf8(Phrase)) {
    return scan::RunScan<scan::ByteCodec<true>>(Stream, Options, BlockSize, Probe, false, Phrase,
                                                nullptr);
  }
  return scan::RunScan<scan::Utf8CharCodec>(Stream, Options, BlockSize, Probe, false, Phrase,
                                            caseSensitive);
}

bool StreamContainsPhrase(platform::FileReader& Stream, const TStringVariants& Variants,
                          TContentSearchOptions Options, std::size_t BlockSize,
                          scan::ScanProbe* Probe) {
  std::array<unsigned char, 3> mark{};
  std::size_t n = Stream.ReadFull(mark.data(), 2);
  if (n == 2 && mark[0] == 0xFF && mark[1] == 0xFE)
    return ScanWideStream(Stream, Variants.Unicode, Options, false, BlockSize, Probe);
  if (n == 2 && mark[0] == 0xFE && mark[1] == 0xFF)
    return ScanWideStream(Stream, Variants.Unicode, Options, true, BlockSize, Probe);
  if (n == 2 && mark[0] == 0xEF && mark[1] == 0xBB) {
    n += Stream.ReadFull(mark.data() + 2, 1);
    if (n == 3 && mark[2] == 0xBF)
      return ScanUtf8Stream(Stream, Variants.Utf8, Options, BlockSize, Probe);
  }
  // No mark (or an incomplete one): the whole file is text in the 8-bit code page.
  if (n > 0) scan::SeekBack(Stream, n);
  if (CharTables().AnsiIsUtf8)
    return ScanUtf8Stream(Stream, Variants.Utf8, Options, BlockSize, Probe);
  if (!Variants.AnsiHeld) return (Options & csoNegate) != 0;  // no 8-bit form: never found
  return ScanAnsiStream(Stream, Variants.Ansi, Options, BlockSize, Probe);
}

bool FileContainsPhrase(platform::FileSystem& Files, std::u16string_view FileName,
                        const TStringVariants& Variants, TContentSearchOptions Options,
                        const TReadLimits& Limits) {
  int error = 0;
  const auto reader = Files.OpenContent(FileName, error);
  if (!reader) throw TContentUnreadable(error);
  // Size 0 keeps a pseudo file from being read (it may never end); then whether the phrase
  // is in it is unknown, as for a file that cannot be read, so -x does not report it either.
  if (Limits.Size == 0 && reader->ReportsNoSize()) throw TContentUnreadable(platform::kNoSizeError);
  TBoundedReader bounded(*reader, Limits);
  const bool verdict = StreamContainsPhrase(bounded, Variants, Options);
  // A failed read ends the content early: an occurrence found before it stands, but "the
  // phrase does not occur" is then unknown.
  const bool occurs = verdict != ((Options & csoNegate) != 0);
  if (!occurs && reader->Error() != 0) throw TContentUnreadable(reader->Error());
  return verdict;
}

}  // namespace vindrel
