// What the walk tells whoever runs it: the folders it enters and the entries it judges, on
// the walking thread and in walk order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/FindData.h"

namespace vindrel {

// An OnFolderChange handler's answer about the folder just entered.
enum TFolderIgnore : std::uint8_t { fiNone, fiJustThis, fiJustSubfolders, fiThisAndSubfolders };

class TWalkEvents {
 public:
  // A folder entered, once read; the answer says what of it is searched.
  virtual TFolderIgnore FolderEntered(const std::u16string& Folder) = 0;
  // A folder the walk was to read and could not, with the system's error number.
  virtual void FolderUnreadable(const std::u16string& Folder, int Error) = 0;
  // Whether an entry the walk holds passes the criteria; one turned down because its content
  // could not be read sets `ReadError`.
  virtual bool Accept(std::u16string_view Folder, const platform::FindData& Entry,
                      int& ReadError) = 0;
  virtual void Matched(std::u16string_view Folder, const platform::FindData& Entry) = 0;
  // An entry whose details or content could not be read (Error is never 0).
  virtual void EntryUnreadable(std::u16string_view Folder, std::u16string_view Name, int Error) = 0;

 protected:
  ~TWalkEvents() = default;
};

}  // namespace vindrel
