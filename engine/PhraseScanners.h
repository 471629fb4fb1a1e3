// Scanning a file's content for a phrase in 8-bit, UTF-16 or UTF-8 text.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/BoundedReader.h"
#include "engine/ContentCriteria.h"
#include "platform/FileSystem.h"

namespace vindrel {

namespace scan {
struct ScanProbe;
}

// Bytes read per block by every scanner.
inline constexpr std::size_t ScanBufferSize = 61440;

// Every scanner returns the content verdict: true when the phrase occurs (an occurrence with
// non-word characters on both sides when csoWholeWord is set) and csoNegate is clear, or when
// it does not occur and csoNegate is set. The stream is read forwards in blocks of `BlockSize`
// bytes (always ScanBufferSize in the product; smaller only to exercise block boundaries), and
// reading stops at the first accepted occurrence. An empty phrase counts as found. The work is
// linear in the text whatever the phrase; `Probe`, for tests, counts it (engine/BlockLoop.h).

// Opens the file, tells its encoding by its byte-order mark and returns the scanner's verdict.
// Throws TContentUnreadable when the file cannot be opened (a missing file, a folder, or
// anything that is not a regular file) or a read fails, and TScanStopped when `Limits.Stop` is set
// before the verdict is known. Reads no further than `Limits.Size`.
bool FileContainsPhrase(platform::FileSystem& Files, std::u16string_view FileName,
                        const TStringVariants& Variants, TContentSearchOptions Options,
                        const TReadLimits& Limits = {});

// The same dispatch on a stream positioned at the start of the file: FF FE is UTF-16
// little-endian, FE FF big-endian, EF BB BF UTF-8; anything else is text in the 8-bit code
// page, which means UTF-8 when the locale is UTF-8.
bool StreamContainsPhrase(platform::FileReader& Stream, const TStringVariants& Variants,
                          TContentSearchOptions Options, std::size_t BlockSize = ScanBufferSize,
                          scan::ScanProbe* Probe = nullptr);

// 8-bit text: one byte is one character, folded through AnsiLowerMap; in a double-byte code
// page a lead byte and its trail byte are one, and matches begin and end on characters.
bool ScanAnsiStream(platform::FileReader& Stream, std::string_view Phrase,
                    TContentSearchOptions Options, std::size_t BlockSize = ScanBufferSize,
                    scan::ScanProbe* Probe = nullptr);

// UTF-16 text of either byte order: one unit is one character, folded through WideLowerMap;
// an odd last byte is not part of the text.
bool ScanWideStream(platform::FileReader& Stream, std::u16string_view Phrase,
                    TContentSearchOptions Options, bool BigEndian,
                    std::size_t BlockSize = ScanBufferSize, scan::ScanProbe* Probe = nullptr);

// UTF-8 text: matches begin where characters begin; without csoCaseSensitive whole characters
// are folded through WideLowerMap. A byte that begins no valid sequence is a character of its
// own and a non-word character.
bool ScanUtf8Stream(platform::FileReader& Stream, std::string_view Phrase,
                    TContentSearchOptions Options, std::size_t BlockSize = ScanBufferSize,
                    scan::ScanProbe* Probe = nullptr);

}  // namespace vindrel
