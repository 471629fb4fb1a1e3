// What users of find, fd and rg type out of habit, and what to type here instead.
#pragma once

#include <string>
#include <string_view>

namespace vindrel::cli {

// A hint for an option word that vindrel-find does not have ("-name", "--type"), given the word
// after it ("f" in "-type f"); empty when the word is no habit we know.
std::string HabitHint(std::string_view word, std::string_view next);

}  // namespace vindrel::cli
