// Encoding texts for people in the locale's character set.
#include "cli/LocaleText.h"

#include <algorithm>
#include <exception>

#include "platform/Unicode.h"

namespace vindrel::cli {

LocaleText::LocaleText(const std::string& charset) {
  if (platform::CodePageMeansUtf8(charset)) return;
  try {
    page_ = std::make_unique<platform::CodePage>(charset);
  } catch (const std::exception&) {
    return;  // a set the system does not know: UTF-8, as the C locale has
  }
  if (page_->IsUtf8()) {
    page_.reset();
    return;
  }
  // Number groups and times of day are written with these; '?' would read as garbage.
  for (const char16_t space : {u'\u00A0', u'\u202F', u'\u2009'})
    if (page_->Encode(std::u16string_view(&space, 1)) == "?") spaces_.push_back(space);
}

LocaleText::~LocaleText() = default;

void LocaleText::Append(std::u16string_view text, std::string& out) const {
  if (!page_) {
    platform::AppendUtf16AsUtf8(text, out);
    return;
  }
  text_.assign(text);
  std::ranges::replace_if(
      text_, [this](char16_t c) { return spaces_.find(c) != std::u16string::npos; }, u' ');
  out += page_->Encode(text_);
}

}  // namespace vindrel::cli
