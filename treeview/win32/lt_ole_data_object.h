// The tree data object's face to OLE (Windows only): the answers OLE's
// callers expect to queries, the format enumerator, advise sinks through the
// system's holder, and media of every kind that a client places with
// SetData. Everything the tree renders comes through TLTDataObject.
#pragma once
#include <windows.h>
#include <ole2.h>

#include <memory>
#include <vector>

#include "toolkit/win32/com_object.h"
#include "treeview/transfer/lt_data_object.h"

namespace treeview {

class TEnumFormatEtc final : public toolkit::win32::ComObject<IEnumFORMATETC> {
 public:
  explicit TEnumFormatEtc(std::vector<FORMATETC> formats, ULONG index = 0)
      : ComObject(IID_IEnumFORMATETC), formats_(std::move(formats)), index_(index) {}
  HRESULT STDMETHODCALLTYPE Next(ULONG count, FORMATETC* records, ULONG* fetched) override;
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
  HRESULT STDMETHODCALLTYPE Reset() override;
  HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** out) override;

 private:
  std::vector<FORMATETC> formats_;
  ULONG index_;
};

class TLTOleDataObject final : public toolkit::win32::ComObject<IDataObject> {
 public:
  explicit TLTOleDataObject(std::shared_ptr<TLTDataObject> data);
  ~TLTOleDataObject() override;

  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* out) override;
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override;
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) override;
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD connection) override;
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** out) override;

 private:
  struct StoredMedium {
    CLIPFORMAT format;
    STGMEDIUM medium;
  };
  std::vector<FORMATETC> Offered() const;
  HRESULT CopyMedium(const STGMEDIUM& source, STGMEDIUM& target, bool deep);

  std::shared_ptr<TLTDataObject> data_;
  std::vector<StoredMedium> stored_;
  IDataAdviseHolder* advise_ = nullptr;
};

}  // namespace treeview
