// Code page names that every operating system reads the same way.
#include "platform/CharServices.h"

namespace vindrel::platform {

bool CodePageMeansUtf8(std::string_view name) {
  std::string n(name);
  for (char& c : n)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return n.empty() || n == "utf-8" || n == "utf8" || n == "ascii" || n == "us-ascii" ||
         n == "ansi_x3.4-1968" || n == "646";
}

}  // namespace vindrel::platform
