// A value that the command line cannot use.
#pragma once

#include <stdexcept>

namespace vindrel::cli {

// The message names the option and the value.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vindrel::cli
