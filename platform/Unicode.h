// Lossless conversion between the operating system's bytes and UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace vindrel::platform {

// Decodes UTF-8; every byte that is not part of a valid sequence becomes the lone
// surrogate U+DC00 + byte, so that names in no valid encoding survive a round trip.
void AppendUtf8AsUtf16(std::string_view bytes, std::u16string& out);
std::u16string Utf8ToUtf16(std::string_view bytes);

// The inverse: U+DC80..U+DCFF standing alone become the byte they stand for. Any other
// lone surrogate is written as U+FFFD, since no byte sequence could have produced it.
void AppendUtf16AsUtf8(std::u16string_view units, std::string& out);
std::string Utf16ToUtf8(std::u16string_view units);

}  // namespace vindrel::platform
