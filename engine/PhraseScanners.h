// Scanning a file's content for a phrase in 8-bit, UTF-16 or UTF-8 text.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/ContentCriteria.h"
#include "platform/FileSystem.h"

namespace vindrel {

// Bytes read per block by every scanner.
inline constexpr std::size_t ScanBufferSize = 61440;

// Opens the file, tells its encoding by its byte-order mark and returns the scanner's verdict
// (with csoNegate applied). Throws when the file cannot be opened.
bool FileContainsPhrase(platform::FileSystem& Files, std::u16string_view FileName,
                        const TStringVariants& Variants, TContentSearchOptions Options);

}  // namespace vindrel
