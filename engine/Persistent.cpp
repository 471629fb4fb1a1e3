// Assignment between persistent objects.
#include "engine/Persistent.h"

namespace vindrel {

namespace {

std::string ConvertMessage(const char* source, const char* dest) {
  return std::string("Cannot assign a ") + source + " to a " + dest;
}

}  // namespace

// Derived classes come here when the source is not of their class; the source then has the last
// word through AssignTo.
void TPersistent::Assign(const TPersistent* Source) {
  if (Source == nullptr) throw EConvertError(ConvertMessage("nil", ClassName()));
  Source->AssignTo(this);
}

// ClassName is virtual, so the message names both objects' own classes.
void TPersistent::AssignTo(TPersistent* Dest) const {
  throw EConvertError(ConvertMessage(ClassName(), Dest->ClassName()));
}

}  // namespace vindrel
