// Base classes shared by the criteria: copyable persistent objects and the engine's errors.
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

// An object whose settings can be copied from another of its class.
class TPersistent {
 public:
  virtual ~TPersistent() = default;
  virtual const char* ClassName() const noexcept { return "TPersistent"; }

  // Copies `Source` into this object. The base asks the source to assign itself to this
  // object, which fails with EConvertError ("Cannot assign a X to a Y"; X is "nil" when
  // there is no source).
  virtual void Assign(const TPersistent* Source);
  void Assign(const TPersistent& Source) { Assign(&Source); }

 protected:
  TPersistent() = default;
  TPersistent(const TPersistent&) = default;
  TPersistent& operator=(const TPersistent&) = default;
  virtual void AssignTo(TPersistent* Dest) const;
};

// Base of every criteria class: Assign and Clear.
class TCustomCriteria : public TPersistent {
 public:
  const char* ClassName() const noexcept override { return "TCustomCriteria"; }
  // Returns to the empty state.
  virtual void Clear() = 0;
};

}  // namespace vindrel
