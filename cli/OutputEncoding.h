// The encoding of results written to a pipe or a file (--encoding), for scripts that read
// them in another code page than UTF-8. A console always shows every character as it is.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vindrel::platform {
class CodePage;
}

namespace vindrel::cli {

enum class OutputEncoding { Utf8, Utf16, Ansi, Oem };

// "utf8", "utf16", "ansi" or "oem", in any letter case ("utf-8" and "utf-16" too).
std::optional<OutputEncoding> ParseOutputEncoding(std::string_view text);

// Turns UTF-8 output (with the byte escapes of names that are not valid text) into the
// encoding asked for. Fills `bytes` with the converted block.
using OutputEncoder = std::function<void(std::string_view utf8, std::string& bytes)>;

// The output's encoding with its code page opened: UTF-8, UTF-16 little-endian without a mark,
// the ANSI code page (the 8-bit code page of the locale), or the console's.
class OutputCharset {
 public:
  // Throws std::runtime_error when the system lacks the code page.
  explicit OutputCharset(OutputEncoding encoding);
  ~OutputCharset();

  // The conversion of paths and table rows; empty for UTF-8, which needs none. A character
  // the code page lacks would become '?': Holds tells such texts apart first.
  OutputEncoder Encoder() const;
  // The conversion of json, which stays lossless and valid in any code page: none (UTF-8)
  // except for a code page, where every character beyond ASCII becomes its \uXXXX escape.
  OutputEncoder JsonEncoder() const;
  // The conversion of messages for standard error: as Encoder, but a character the code page
  // lacks is written as its \uXXXX escape, never as '?', so that a message still names the file.
  OutputEncoder MessageEncoder() const;
  // Whether some characters have no form in it: a code page that is not UTF-8.
  bool Lossy() const { return page_ != nullptr; }
  // Whether every character of `text` is written as itself. A byte of a name that was not
  // valid text (U+DC80..U+DCFF) is, in a page of single bytes: it becomes that byte again.
  bool Holds(std::u16string_view text) const;
  // For messages: "code page 437", "UTF-8".
  std::string Name() const;

 private:
  OutputEncoding encoding_;
  std::shared_ptr<const platform::CodePage> page_;  // null unless Lossy()
};

// OutputCharset(encoding).Encoder().
OutputEncoder MakeOutputEncoder(OutputEncoding encoding);

}  // namespace vindrel::cli
