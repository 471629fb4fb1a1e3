// The fifteen file attributes a search can test, listed once: the criteria's property names
// and indexes, the window's boxes and the command line's names all come from this list.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vindrel {

enum TFileAttributeStatus : std::uint8_t { fsIgnore, fsSet, fsUnset, fsAnySet, fsAnyUnset };

// X(property name, caption beside its box, index (the bit number plus one), state in fresh
// criteria), in the order the window shows and writes its boxes.
#define VINDREL_FOR_EACH_ATTRIBUTE(X)            \
  X(Archive, "Archive", 6, fsIgnore)             \
  X(Readonly, "Readonly", 1, fsIgnore)           \
  X(Hidden, "Hidden", 2, fsUnset)                \
  X(System, "System", 3, fsUnset)                \
  X(Directory, "Directory", 5, fsUnset)          \
  X(Compressed, "Compressed", 12, fsIgnore)      \
  X(Encrypted, "Encrypted", 15, fsIgnore)        \
  X(Offline, "Offline", 13, fsIgnore)            \
  X(ReparsePoint, "Reparse Point", 11, fsIgnore) \
  X(SparseFile, "Sparse File", 10, fsIgnore)     \
  X(Temporary, "Temporary", 9, fsIgnore)         \
  X(Device, "Device", 7, fsIgnore)               \
  X(Normal, "Normal", 8, fsIgnore)               \
  X(Virtual, "Virtual", 17, fsIgnore)            \
  X(NotContentIndexed, "Not Content Indexed", 14, fsIgnore)

// Attribute indexes: the attribute's bit number plus one.
enum TAttributeIndex : int {
#define VINDREL_ATTRIBUTE_INDEX(Name, Caption, Index, Initial) ai##Name = Index,
  VINDREL_FOR_EACH_ATTRIBUTE(VINDREL_ATTRIBUTE_INDEX)
#undef VINDREL_ATTRIBUTE_INDEX
};

struct TAttributeInfo {
  TAttributeIndex Index;
  std::string_view Name;     // the property's name; the window's box is named so too
  std::string_view Caption;  // the text beside the window's box
  TFileAttributeStatus Initial;
};

inline constexpr std::array<TAttributeInfo, 15> kAttributes{{
#define VINDREL_ATTRIBUTE_INFO(Name, Caption, Index, Initial) {ai##Name, #Name, Caption, Initial},
    VINDREL_FOR_EACH_ATTRIBUTE(VINDREL_ATTRIBUTE_INFO)
#undef VINDREL_ATTRIBUTE_INFO
}};

// The statuses of fresh criteria, in kAttributes order.
inline constexpr std::array<TFileAttributeStatus, kAttributes.size()> InitialAttributeStatuses() {
  std::array<TFileAttributeStatus, kAttributes.size()> out{};
  for (std::size_t i = 0; i < kAttributes.size(); ++i) out[i] = kAttributes[i].Initial;
  return out;
}

}  // namespace vindrel
