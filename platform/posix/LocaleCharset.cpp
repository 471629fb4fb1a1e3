// The character set of the user's locale: its name, or what the C library gives it.
#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <string>

#include "platform/CharServices.h"
#include "platform/Unicode.h"
#include "platform/posix/LocaleCharset.h"

namespace vindrel::platform {

std::string CharsetOfInstalledLocale(const std::string& localeName) {
  // A locale object of its own, so that the answer does not depend on whether, or how, the
  // program has called setlocale yet.
  const locale_t locale = ::newlocale(LC_CTYPE_MASK, localeName.c_str(), locale_t{});
  if (locale == locale_t{}) return {};
  std::string charset = ::nl_langinfo_l(CODESET, locale);
  ::freelocale(locale);
  return charset;
}

CharsetChoice LocaleCharset() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    const std::string locale = value;
    CharsetChoice choice{{}, std::string(variable) + "=" + locale};
    // The name says its character set after the '.'; that holds even where the C library
    // lacks the locale, as the user's terminal still speaks it.
    if (const auto dot = locale.find('.'); dot != std::string::npos) {
      choice.name = locale.substr(dot + 1, locale.find('@', dot) - dot - 1);
    } else {
      choice.name = CharsetOfInstalledLocale(locale);
    }
    // A locale the C library does not have runs as the C locale.
    if (choice.name.empty()) choice.name = "UTF-8";
    return choice;
  }
  return {"UTF-8", {}};
}

CharsetChoice OutputCharset() {
  return LocaleCharset();
}

CharsetChoice ConsoleCharset() {
  return LocaleCharset();  // a terminal shows text in the locale's character set
}

std::u16string DecodeLocaleText(std::string_view bytes) {
  try {
    return CodePage(LocaleCharset().name).Decode(bytes);
  } catch (const std::exception&) {
    return Utf8ToUtf16(bytes);
  }
}

}  // namespace vindrel::platform
