// The class name of an error: ours by their own name, others by their demangled type.
#include "engine/Errors.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace vindrel {

std::string ExceptionClassName(const std::exception& e) {
  if (const auto* ours = dynamic_cast<const Exception*>(&e)) return ours->ClassName();
  const char* mangled = typeid(e).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

}  // namespace vindrel
