// Locales compiled for a test into a folder of its own (LOCPATH), from the C library's sources,
// so that tests of a locale do not depend on which locales the machine has installed.
#pragma once

#include <string>

#include "tests/support/TempTree.h"

namespace vindrel::test {

class CompiledLocales {
 public:
  // Compiles locale `name` from the source `input` (de_DE) with the character map `charmap`
  // (ISO-8859-1); throws std::runtime_error when localedef fails.
  void Add(const std::string& name, const std::string& input, const std::string& charmap);
  // The folder to name in LOCPATH, without the final "/".
  std::string Path() const { return folder_.Root().substr(0, folder_.Root().size() - 1); }

 private:
  TempTree folder_;
};

}  // namespace vindrel::test
