// Owners for the shell's handles: global memory, COM interfaces and item ID lists, each freed
// the way its maker asks.
#pragma once

#include <shlobj.h>
#include <windows.h>

#include <memory>

namespace vindrel::ui::win32 {

struct GlobalFreer {
  void operator()(void* Memory) const { GlobalFree(static_cast<HGLOBAL>(Memory)); }
};
// Movable global memory until it is handed to the clipboard or a drop target (release()).
using TGlobalMemory = std::unique_ptr<void, GlobalFreer>;

struct ComReleaser {
  void operator()(IUnknown* Object) const { Object->Release(); }
};
template <class T>
using TComRef = std::unique_ptr<T, ComReleaser>;

struct TaskMemFreer {
  void operator()(void* Memory) const { CoTaskMemFree(Memory); }
};
using TItemIdList = std::unique_ptr<ITEMIDLIST, TaskMemFreer>;
using TTaskString = std::unique_ptr<wchar_t, TaskMemFreer>;

// GlobalLock for the lifetime of the object.
class TGlobalLock {
 public:
  explicit TGlobalLock(HGLOBAL Memory) : fMemory(Memory), fData(GlobalLock(Memory)) {}
  ~TGlobalLock() {
    if (fData) GlobalUnlock(fMemory);
  }
  TGlobalLock(const TGlobalLock&) = delete;
  TGlobalLock& operator=(const TGlobalLock&) = delete;
  void* Data() const { return fData; }

 private:
  HGLOBAL fMemory;
  void* fData;
};

// COM (apartment-threaded, with OLE for drag and drop) for the lifetime of the object.
class TOleSession {
 public:
  TOleSession() : fOk(SUCCEEDED(OleInitialize(nullptr))) {}
  ~TOleSession() {
    if (fOk) OleUninitialize();
  }
  TOleSession(const TOleSession&) = delete;
  TOleSession& operator=(const TOleSession&) = delete;
  bool Ok() const { return fOk; }

 private:
  bool fOk;
};

}  // namespace vindrel::ui::win32
