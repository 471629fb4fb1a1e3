// A minimal IDataObject and IDropSource over a list of paths.
#include "ui/win32/DragOut.h"

#include <shlobj.h>

#include <array>
#include <atomic>

namespace vindrel::ui::win32 {

namespace {

constexpr std::array<FORMATETC, 2> kFormats{{
    {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL},
    {CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL},
}};

// IUnknown for a single interface.
template <class Interface>
class TUnknown : public Interface {
 public:
  virtual ~TUnknown() = default;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Iid, void** Object) override {
    if (!Object) return E_POINTER;
    if (IsEqualIID(Iid, IID_IUnknown) || IsEqualIID(Iid, __uuidof(Interface))) {
      *Object = static_cast<Interface*>(this);
      this->AddRef();
      return S_OK;
    }
    *Object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++fReferences; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --fReferences;
    if (left == 0) delete this;
    return left;
  }

 private:
  std::atomic<ULONG> fReferences{1};
};

class TPathDataObject final : public TUnknown<IDataObject> {
 public:
  explicit TPathDataObject(TPaths Paths) : fPaths(std::move(Paths)) {}

  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* Format, STGMEDIUM* Medium) override {
    if (!Format || !Medium) return E_INVALIDARG;
    const HRESULT offered = QueryGetData(Format);
    if (offered != S_OK) return offered;
    TGlobalMemory memory =
        Format->cfFormat == CF_HDROP ? MakeDropFiles(fPaths) : MakeUnicodeText(fPaths);
    if (!memory) return E_OUTOFMEMORY;
    Medium->tymed = TYMED_HGLOBAL;
    Medium->hGlobal = static_cast<HGLOBAL>(memory.release());
    Medium->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* Format) override {
    if (!Format) return E_INVALIDARG;
    for (const FORMATETC& offered : kFormats) {
      if (Format->cfFormat != offered.cfFormat) continue;
      if (Format->dwAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
      if (!(Format->tymed & TYMED_HGLOBAL)) return DV_E_TYMED;
      return S_OK;
    }
    return DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* Out) override {
    if (Out) Out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
  }
  // The paths are fixed; what a target would tell the source (the drop's effect) is not kept.
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD Direction, IEnumFORMATETC** Enum) override {
    if (Direction != DATADIR_GET) return E_NOTIMPL;
    return SHCreateStdEnumFmtEtc(static_cast<UINT>(kFormats.size()), kFormats.data(), Enum);
  }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }

 private:
  const TPaths fPaths;
};

class TDropSource final : public TUnknown<IDropSource> {
 public:
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL Escape, DWORD Keys) override {
    if (Escape) return DRAGDROP_S_CANCEL;
    // Released: whichever button started the drag is no longer down.
    if (!(Keys & (MK_LBUTTON | MK_RBUTTON))) return DRAGDROP_S_DROP;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

}  // namespace

TComRef<IDataObject> MakePathDataObject(const TPaths& Paths) {
  return TComRef<IDataObject>(new TPathDataObject(Paths));
}

DWORD DragOut(IDataObject& Data) {
  TComRef<IDropSource> source(new TDropSource);
  DWORD effect = DROPEFFECT_NONE;
  const HRESULT result =
      DoDragDrop(&Data, source.get(), DROPEFFECT_COPY | DROPEFFECT_LINK, &effect);
  return result == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

}  // namespace vindrel::ui::win32
