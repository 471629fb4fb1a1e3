// Rows dragged out of the list as the files they name: a shell data object (CF_HDROP and the
// shell's own formats) made from the rows' paths, and a drop source that follows the mouse.
#include "ui/win32/Win.h"

#include <ole2.h>
#include <shlobj.h>

#include "ui/win32/MainWindow.h"

namespace vindrel::ui::win32 {

namespace {

class TDropSource : public IDropSource {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Iid, void** Object) override {
    if (Iid == IID_IUnknown || Iid == IID_IDropSource) {
      *Object = static_cast<IDropSource*>(this);
      AddRef();
      return S_OK;
    }
    *Object = nullptr;
    return E_NOINTERFACE;
  }
  // Lives on the stack for the length of the drag.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL Escape, DWORD Keys) override {
    if (Escape) return DRAGDROP_S_CANCEL;
    if (!(Keys & (MK_LBUTTON | MK_RBUTTON))) return DRAGDROP_S_DROP;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

}  // namespace

void TMainWindow::DragRows() {
  const std::vector<std::wstring> paths = SelectedPaths();
  if (paths.empty()) return;
  // Absolute item lists, relative to the desktop, so that rows of several folders go at once.
  std::vector<PIDLIST_ABSOLUTE> items;
  std::vector<PCUITEMID_CHILD> children;  // the same lists, as the call takes them
  for (const auto& path : paths) {
    PIDLIST_ABSOLUTE item = nullptr;
    if (SUCCEEDED(::SHParseDisplayName(path.c_str(), nullptr, &item, 0, nullptr))) {
      items.push_back(item);
      children.push_back(reinterpret_cast<PCUITEMID_CHILD>(item));
    }
  }
  IDataObject* data = nullptr;
  if (!items.empty() &&
      SUCCEEDED(::SHCreateDataObject(nullptr, static_cast<UINT>(children.size()), children.data(),
                                     nullptr, IID_IDataObject, reinterpret_cast<void**>(&data)))) {
    TDropSource source;
    DWORD effect = 0;
    ::DoDragDrop(data, &source, DROPEFFECT_COPY | DROPEFFECT_LINK, &effect);
    data->Release();
  }
  for (PIDLIST_ABSOLUTE item : items) ::CoTaskMemFree(item);
}

}  // namespace vindrel::ui::win32
