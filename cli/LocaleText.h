// Texts for people (the table's sizes and dates, the summary line) in the character set the
// terminal reads, which the locale names; file names keep their bytes and never pass here.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/CharServices.h"

namespace vindrel::cli {

class LocaleText {
 public:
  // A named character set (platform::OutputCharset() for the standard streams); UTF-8 when
  // the system does not know it.
  explicit LocaleText(const std::string& charset);
  ~LocaleText();

  // Appends `text` encoded in the character set. A no-break or thin space that the set lacks
  // becomes a space; any other character it lacks, '?'.
  void Append(std::u16string_view text, std::string& out) const;

 private:
  std::unique_ptr<platform::CodePage> page_;  // null for UTF-8
  std::u16string spaces_;                     // the spaces the set lacks
  mutable std::u16string text_;               // reused for every text
};

}  // namespace vindrel::cli
