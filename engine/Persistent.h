// Base classes shared by the criteria: copyable persistent objects.
#pragma once

#include "engine/Errors.h"

namespace vindrel {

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
