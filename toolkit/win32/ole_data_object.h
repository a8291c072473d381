// Data objects across OLE, both ways: a toolkit DataObject offered to the
// platform as an IDataObject (global memory, TYMED_HGLOBAL), and a platform
// IDataObject read as a toolkit DataObject (global memory or a stream,
// TYMED_ISTREAM).
#pragma once
#include "toolkit/win32/windows_api.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/controls/data_object.h"
#include "toolkit/win32/com_object.h"

namespace toolkit::win32 {

// Hands bytes over as a global memory medium the receiver frees;
// E_OUTOFMEMORY when no memory is left.
HRESULT ToGlobalMedium(const std::vector<std::uint8_t>& bytes, STGMEDIUM& medium);
// Hands bytes over as a stream on new global memory, at position 0;
// E_OUTOFMEMORY when it cannot be made.
HRESULT ToStreamMedium(const std::uint8_t* bytes, std::size_t size, STGMEDIUM& medium);

// Created with count 1. Advise sinks are not supported.
class OleDataObject final : public ComObject<IDataObject> {
 public:
  explicit OleDataObject(std::shared_ptr<DataObject> data);
  // Others may keep the interface longer than the object lives: from here
  // on it offers nothing.
  void Detach();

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
  std::shared_ptr<DataObject> data_;
};

class ForeignDataObject : public DataObject {
 public:
  // Takes its own reference.
  explicit ForeignDataObject(IDataObject* data);
  ~ForeignDataObject() override;
  ForeignDataObject(const ForeignDataObject&) = delete;
  ForeignDataObject& operator=(const ForeignDataObject&) = delete;

  std::vector<ClipboardFormat> Formats() const override;
  bool HasFormat(ClipboardFormat format) const override;
  // A stream medium is read to its end.
  bool GetData(ClipboardFormat format, std::vector<std::uint8_t>& data) override;
  // Asks for global memory or a stream; a stream is handed on as an OleStream.
  bool GetMedium(ClipboardFormat format, DataMedium& medium) override;
  bool SetData(ClipboardFormat format, std::vector<std::uint8_t> data) override;
  // The object itself, with a new reference.
  void* PlatformObject() override;

 private:
  IDataObject* data_;
};

}  // namespace toolkit::win32
