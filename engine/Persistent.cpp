// Assignment between persistent objects and exception class names.
#include "engine/Persistent.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace vindrel {

namespace {

std::string ConvertMessage(const char* source, const char* dest) {
  return std::string("Cannot assign a ") + source + " to a " + dest;
}

}  // namespace

void TPersistent::Assign(const TPersistent* Source) {
  if (Source == nullptr) throw EConvertError(ConvertMessage("nil", ClassName()));
  Source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* Dest) const {
  throw EConvertError(ConvertMessage(ClassName(), Dest->ClassName()));
}

std::string ExceptionClassName(const std::exception& e) {
  if (const auto* ours = dynamic_cast<const Exception*>(&e)) return ours->ClassName();
  const char* mangled = typeid(e).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

}  // namespace vindrel
