// The engine's errors, and the class name by which any error is shown to the user.
#pragma once

#include <stdexcept>
#include <string>

namespace vindrel {

// Base of the engine's errors; the class name is shown to the user with the message.
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  virtual const char* ClassName() const noexcept { return "Exception"; }
};

// An object could not be converted into another, e.g. criteria of another class assigned.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EConvertError"; }
};

// An index outside a list.
class EListError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EListError"; }
};

// The class name of any exception: ours by ClassName, others by their demangled type.
std::string ExceptionClassName(const std::exception& e);

}  // namespace vindrel
