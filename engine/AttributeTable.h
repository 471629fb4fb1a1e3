// The fifteen file attributes a search can test, listed once: the criteria's property names
// and indexes, the window's boxes and the command line's names all come from this list.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/FindData.h"

namespace vindrel {

enum TFileAttributeStatus : std::uint8_t { fsIgnore, fsSet, fsUnset, fsAnySet, fsAnyUnset };

// X(property name, caption beside its box, index (the bit number plus one), state in fresh
// criteria, the system's mask for it, whether a folder that has it while the criteria want it
// clear is not descended into), in the order the window shows and writes its boxes.
#define VINDREL_FOR_EACH_ATTRIBUTE(X)                                                           \
  X(Archive, "Archive", 6, fsIgnore, FILE_ATTRIBUTE_ARCHIVE, false)                             \
  X(Readonly, "Readonly", 1, fsIgnore, FILE_ATTRIBUTE_READONLY, false)                          \
  X(Hidden, "Hidden", 2, fsUnset, FILE_ATTRIBUTE_HIDDEN, true)                                  \
  X(System, "System", 3, fsUnset, FILE_ATTRIBUTE_SYSTEM, true)                                  \
  X(Directory, "Directory", 5, fsUnset, FILE_ATTRIBUTE_DIRECTORY, false)                        \
  X(Compressed, "Compressed", 12, fsIgnore, FILE_ATTRIBUTE_COMPRESSED, false)                   \
  X(Encrypted, "Encrypted", 15, fsIgnore, FILE_ATTRIBUTE_ENCRYPTED, true)                       \
  X(Offline, "Offline", 13, fsIgnore, FILE_ATTRIBUTE_OFFLINE, true)                             \
  X(ReparsePoint, "Reparse Point", 11, fsIgnore, FILE_ATTRIBUTE_REPARSE_POINT, false)           \
  X(SparseFile, "Sparse File", 10, fsIgnore, FILE_ATTRIBUTE_SPARSE_FILE, false)                 \
  X(Temporary, "Temporary", 9, fsIgnore, FILE_ATTRIBUTE_TEMPORARY, true)                        \
  X(Device, "Device", 7, fsIgnore, FILE_ATTRIBUTE_DEVICE, true)                                 \
  X(Normal, "Normal", 8, fsIgnore, FILE_ATTRIBUTE_NORMAL, false)                                \
  X(Virtual, "Virtual", 17, fsIgnore, FILE_ATTRIBUTE_VIRTUAL, true)                             \
  X(NotContentIndexed, "Not Content Indexed", 14, fsIgnore, FILE_ATTRIBUTE_NOT_CONTENT_INDEXED, \
    false)

// Attribute indexes: the attribute's bit number plus one.
enum TAttributeIndex : int {
#define VINDREL_ATTRIBUTE_INDEX(Name, Caption, Index, Initial, Mask, Stops) ai##Name = Index,
  VINDREL_FOR_EACH_ATTRIBUTE(VINDREL_ATTRIBUTE_INDEX)
#undef VINDREL_ATTRIBUTE_INDEX
};

struct TAttributeInfo {
  TAttributeIndex Index;
  std::string_view Name;     // the property's name; the window's box is named so too
  std::string_view Caption;  // the text beside the window's box
  TFileAttributeStatus Initial;
  std::uint32_t Mask;  // the attribute's bit in the system's attribute word
  // A folder with this attribute, when the criteria want it clear, is not descended into:
  // what it holds is as hidden (or as far away) as the folder itself.
  bool StopsDescent;
};

inline constexpr std::array<TAttributeInfo, 15> kAttributes{{
#define VINDREL_ATTRIBUTE_INFO(Name, Caption, Index, Initial, Mask, Stops) \
  {ai##Name, #Name, Caption, Initial, platform::Mask, Stops},
    VINDREL_FOR_EACH_ATTRIBUTE(VINDREL_ATTRIBUTE_INFO)
#undef VINDREL_ATTRIBUTE_INFO
}};

// Each index is its mask's bit number plus one, as the system's words have them.
#define VINDREL_ATTRIBUTE_CHECK(Name, Caption, Index, Initial, Mask, Stops) \
  static_assert(platform::Mask == 1u << (Index - 1), #Mask " is not bit " #Index " - 1");
VINDREL_FOR_EACH_ATTRIBUTE(VINDREL_ATTRIBUTE_CHECK)
#undef VINDREL_ATTRIBUTE_CHECK

// The bits of the attribute off-mask that stop a descent.
inline constexpr std::uint32_t SubfolderStopBits() {
  std::uint32_t bits = 0;
  for (const TAttributeInfo& a : kAttributes)
    if (a.StopsDescent) bits |= a.Mask;
  return bits;
}
inline constexpr std::uint32_t kSubfolderStopBits = SubfolderStopBits();

// The statuses of fresh criteria, in kAttributes order.
inline constexpr std::array<TFileAttributeStatus, kAttributes.size()> InitialAttributeStatuses() {
  std::array<TFileAttributeStatus, kAttributes.size()> out{};
  for (std::size_t i = 0; i < kAttributes.size(); ++i) out[i] = kAttributes[i].Initial;
  return out;
}

}  // namespace vindrel
