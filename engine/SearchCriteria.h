// The whole description of a search: five criteria consulted cheapest first.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/ContentCriteria.h"
#include "engine/FileCriteria.h"
#include "engine/MetadataCriteria.h"
#include "platform/FileSystem.h"
#include "platform/FindData.h"

namespace vindrel {

class TSearchCriteria : public TCustomCriteria {
 public:
  TSearchCriteria();
  ~TSearchCriteria() override;
  const char* ClassName() const noexcept override { return "TSearchCriteria"; }
  void Assign(const TPersistent* Source) override;
  using TPersistent::Assign;
  void Clear() override;

  TFileCriteria& Files() { return *fFiles; }
  const TFileCriteria& Files() const { return *fFiles; }
  void SetFiles(const TFileCriteria& Value) { fFiles->Assign(Value); }
  TAttributesCriteria& Attributes() { return *fAttributes; }
  const TAttributesCriteria& Attributes() const { return *fAttributes; }
  void SetAttributes(const TAttributesCriteria& Value) { fAttributes->Assign(Value); }
  TDateTimeCriteria& TimeStamp() { return *fTimeStamp; }
  const TDateTimeCriteria& TimeStamp() const { return *fTimeStamp; }
  void SetTimeStamp(const TDateTimeCriteria& Value) { fTimeStamp->Assign(Value); }
  TSizeCriteria& Size() { return *fSize; }
  const TSizeCriteria& Size() const { return *fSize; }
  void SetSize(const TSizeCriteria& Value) { fSize->Assign(Value); }
  TContentCriteria& Content() { return *fContent; }
  const TContentCriteria& Content() const { return *fContent; }
  void SetContent(const TContentCriteria& Value) { fContent->Assign(Value); }

  // Attributes, then size, then time stamps, then name filters, then content; the first
  // rejection decides. Only the content test opens the file, through `Files`; it reads up to
  // the entry's size, gives `Pulse` before every read and gives up (rejecting the entry) once
  // `Stop` is set. An entry rejected because its content could not be read sets `ReadError`,
  // when given, to the system's error number.
  bool Matches(std::u16string_view Folder, const platform::FindData& Entry,
               platform::FileSystem& Files, const std::atomic<bool>* Stop = nullptr,
               int* ReadError = nullptr, const std::function<void()>* Pulse = nullptr) const;
  // The attribute bits an entry must have told for Matches; every bit when a size or time
  // bound or a phrase (read up to the entry's size) needs the entry's metadata anyway.
  std::uint32_t LookupBits() const;

 private:
  std::unique_ptr<TFileCriteria> fFiles;
  std::unique_ptr<TAttributesCriteria> fAttributes;
  std::unique_ptr<TDateTimeCriteria> fTimeStamp;
  std::unique_ptr<TSizeCriteria> fSize;
  std::unique_ptr<TContentCriteria> fContent;
  mutable std::u16string fFullPath;  // reused for the content test
};

}  // namespace vindrel
