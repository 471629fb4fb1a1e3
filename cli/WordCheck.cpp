// Refuses words that begin with '-' and are no option, naming the word and, for a habit of
// find or fd, what to type instead.
#include "cli/WordCheck.h"

#include <map>
#include <string_view>

#include <fmt/format.h>

#include "cli/Habits.h"
#include "cli/ShellText.h"

namespace vindrel::cli {

namespace {

const OptionName* Find(const std::vector<OptionName>& options, std::string_view name) {
  for (const auto& option : options)
    if (option.name == name) return &option;
  return nullptr;
}

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string Refusal(std::string_view word, std::string_view next, std::string_view fallback) {
  std::string hint = HabitHint(word, next);
  if (hint.empty()) hint = fallback;
  return Message("unknown option '{}'{}{} (see --help)", word, hint.empty() ? "" : ": ", hint);
}

}  // namespace

std::optional<std::string> CheckWords(const std::vector<std::string>& words,
                                      const std::vector<OptionName>& options) {
  constexpr std::string_view kLocationHint =
      "a location that begins with '-' goes after '--' (vindrel-find -- '-2>DIR')";
  std::map<int, std::string> given;  // the options of one value met so far, as spelt
  const auto twice = [&given](const OptionName& option,
                              std::string_view spelt) -> std::optional<std::string> {
    if (!option.once) return std::nullopt;
    const auto [first, added] = given.emplace(option.option, spelt);
    if (added) return std::nullopt;
    if (first->second == spelt) return fmt::format("{} is given twice; it takes one value", spelt);
    return fmt::format("{} and {} are one option, given twice; it takes one value", first->second,
                       spelt);
  };
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    const std::string_view next = i + 1 < words.size() ? std::string_view(words[i + 1]) : "";
    if (word == "--") return std::nullopt;  // the rest are locations
    if (word.size() < 2 || word[0] != '-') continue;

    if (word[1] == '-') {
      const std::string_view name = word.substr(0, word.find('='));
      // "--=x" names no option: "--" ends the options only as a word of its own.
      if (name == "--")
        return Message(
            "'{}' is no option: an option's name comes before its '=' (--name=VALUE), and "
            "'--' alone ends the options (see --help)",
            word);
      const OptionName* option = Find(options, name);
      if (option == nullptr) return Refusal(name, next, {});
      if (auto refusal = twice(*option, name)) return refusal;
      if (option->takesValue && name.size() == word.size()) ++i;  // the value is the next word
      continue;
    }

    // Habits first: -name must not pass as -n with the value "ame".
    if (!HabitHint(word, next).empty()) return Refusal(word, next, {});
    for (std::size_t j = 1; j < word.size(); ++j) {
      const OptionName* option = Find(options, std::string{'-', word[j]});
      if (option == nullptr) return Refusal(word, next, j == 1 ? kLocationHint : "");
      if (!option->takesValue) continue;
      if (auto refusal = twice(*option, option->name)) return refusal;
      const std::string_view attached = word.substr(j + 1);
      if (attached.empty()) {
        ++i;  // the value is the next word
      } else if (IsLetter(attached[0])) {
        return Refusal(word, next,
                       Message("to give -{} the value '{}', write -{} {}", word[j], attached,
                               word[j], ShellWord(attached)));
      }
      break;
    }
  }
  return std::nullopt;
}

}  // namespace vindrel::cli
