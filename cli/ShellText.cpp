// Quotes and examples for the shell at hand.
#include "cli/ShellText.h"

#include "platform/CommandLine.h"
#include "platform/Paths.h"

namespace vindrel::cli {

namespace {

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::string ForShell(std::string_view text) {
  std::string out(text);
  const char quote = platform::ArgumentQuote();
  // ForShell has nothing to do here, since patterns are already typed with single quotes.
  if (quote == '\'') return out;
  // One character replaces another, so positions hold and `out[i - 1]` may already be rewritten
  // without harm: neither quote is a letter.
  for (std::size_t i = 0; i < out.size(); ++i)
    if (out[i] == '\'' &&
        !(i > 0 && i + 1 < out.size() && IsLetter(out[i - 1]) && IsLetter(out[i + 1])))
      out[i] = quote;
  return out;
}

std::string Quoted(std::string_view text) {
  const char q = platform::ArgumentQuote();
  std::string out(1, q);
  out += text;
  out.push_back(q);
  return out;
}

std::string ShellWord(std::string_view word) {
  // Bytes from 0x80 up belong to non-ASCII UTF-8 characters, so accented names stay unquoted.
  const auto plain = [](char c) {
    return IsLetter(c) || (c >= '0' && c <= '9') ||
           std::string_view("-_./:,+=@%").find(c) != std::string_view::npos ||
           static_cast<unsigned char>(c) >= 0x80;
  };
  // An empty word needs quotes, or the shell would pass no argument at all.
  bool quote = word.empty();
  for (const char c : word) quote = quote || !plain(c);
  if (!quote) return std::string(word);
  const char q = platform::ArgumentQuote();
  std::string out(1, q);
  for (const char c : word) {
    // A POSIX shell has no escape inside single quotes, so the quote closes, an escaped one
    // follows and a new one opens: it's becomes 'it'\''s'.
    if (c == q && q == '\'') out += "'\\''";
    else out.push_back(c);
  }
  out.push_back(q);
  return out;
}

std::string_view SystemExample(std::string_view posix, std::string_view windows) {
  return platform::PathDelim == u'\\' ? windows : posix;
}

}  // namespace vindrel::cli
