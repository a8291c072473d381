/*
 * Bridges toolkit DataObjects and OLE IDataObject in both directions. OleDataObject serves a
 * shared DataObject to the platform and always renders into freshly allocated global memory.
 * ForeignDataObject holds a reference to a platform IDataObject and asks it for global memory or a
 * stream, reading streams through OleStream. The helpers in the anonymous namespace build
 * FORMATETC records and copy bytes into and out of HGLOBAL blocks. The wrapper's GetData runs
 * QueryGetData first, so its format checks live in one place.
 */
#include "toolkit/win32/ole_data_object.h"

#include <shlobj.h>

#include <cstring>

#include "toolkit/core/exceptions.h"
#include "toolkit/win32/ole_stream.h"

namespace toolkit::win32 {

namespace {

FORMATETC GlobalFormat(ClipboardFormat format) {
  // Content aspect, all of the data (lindex -1), no target device, global memory only;
  // EnumFormatEtc offers each format in this shape and ForeignDataObject::SetData sends it.
  return FORMATETC{static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// What a foreign object is asked for: global memory or a stream.
FORMATETC ReadableFormat(ClipboardFormat format) {
  FORMATETC asked = GlobalFormat(format);
  asked.tymed = TYMED_HGLOBAL | TYMED_ISTREAM;
  return asked;
}

bool Offered(const FORMATETC* format) {
  // SetData accepts only content-aspect, device-independent requests that allow global memory;
  // other tymed bits may be set as well.
  return format && format->dwAspect == DVASPECT_CONTENT && (format->tymed & TYMED_HGLOBAL) && !format->ptd;
}

HGLOBAL ToGlobal(const std::vector<std::uint8_t>& bytes) {
  // At least one byte is allocated so an empty payload still gets a valid handle, though its block
  // then reports a nonzero size.
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size());
  if (!memory) return nullptr;
  void* target = ::GlobalLock(memory);
  // If locking fails, the block is freed here so the caller gets nullptr and has nothing to
  // release.
  if (!target) {
    ::GlobalFree(memory);
    return nullptr;
  }
  if (!bytes.empty()) std::memcpy(target, bytes.data(), bytes.size());
  ::GlobalUnlock(memory);
  return memory;
}

bool FromGlobal(HGLOBAL memory, std::vector<std::uint8_t>& bytes) {
  // The whole block is copied at the size GlobalSize reports, which can exceed what the writer
  // stored because allocations may be rounded up.
  const SIZE_T size = ::GlobalSize(memory);
  const void* source = ::GlobalLock(memory);
  if (!source) return false;
  const auto* first = static_cast<const std::uint8_t*>(source);
  bytes.assign(first, first + size);
  ::GlobalUnlock(memory);
  return true;
}

}  // namespace

HRESULT ToGlobalMedium(const std::vector<std::uint8_t>& bytes, STGMEDIUM& medium) {
  // With pUnkForRelease null, whoever releases the medium frees the memory, so ownership passes to
  // the receiver on success.
  HGLOBAL memory = ToGlobal(bytes);
  if (!memory) return E_OUTOFMEMORY;
  medium.tymed = TYMED_HGLOBAL;
  medium.hGlobal = memory;
  medium.pUnkForRelease = nullptr;
  return S_OK;
}

HRESULT ToStreamMedium(const std::uint8_t* bytes, std::size_t size, STGMEDIUM& medium) {
  IStream* stream = nullptr;
  // The stream allocates its own global memory and frees it on release (fDeleteOnRelease TRUE).
  if (FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, &stream)) || !stream) return E_OUTOFMEMORY;
  ULONG written = 0;
  LARGE_INTEGER start{};
  // Sizes beyond 32 bits cannot go in one IStream write and are refused. A short write counts as
  // failure. An empty payload skips the write, leaving written 0, which equals size.
  if (size > 0xFFFFFFFFu || (size && FAILED(stream->Write(bytes, static_cast<ULONG>(size), &written))) ||
      written != size || FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) {
    stream->Release();
    return E_OUTOFMEMORY;
  }
  medium.tymed = TYMED_ISTREAM;
  medium.pstm = stream;
  medium.pUnkForRelease = nullptr;
  return S_OK;
}

OleDataObject::OleDataObject(std::shared_ptr<DataObject> data)
    : ComObject(IID_IDataObject), data_(std::move(data)) {}

// A fresh default DataObject replaces the real one instead of null, so later calls from holders of
// the interface still have an object to ask.
void OleDataObject::Detach() { data_ = std::make_shared<DataObject>(); }

HRESULT STDMETHODCALLTYPE OleDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
  if (!medium) return E_POINTER;
  // QueryGetData checks for a null format and for the format's presence, tymed, aspect and lindex,
  // so from here on format is non-null and answerable.
  const HRESULT query = QueryGetData(format);
  if (query != S_OK) return query;
  // Nothing may unwind into the caller, and a failed rendering is no data.
  try {
    std::vector<std::uint8_t> bytes;
    // A format that is present but fails to render is reported as unavailable rather than as an
    // error.
    if (!data_->GetData(format->cfFormat, bytes)) return DV_E_FORMATETC;
    return ToGlobalMedium(bytes, *medium);
  } catch (...) {
    return E_UNEXPECTED;
  }
}

HRESULT STDMETHODCALLTYPE OleDataObject::GetDataHere(FORMATETC*, STGMEDIUM*) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE OleDataObject::QueryGetData(FORMATETC* format) {
  if (!format) return E_POINTER;
  try {
    if (!data_->HasFormat(format->cfFormat)) return DV_E_FORMATETC;
  } catch (...) {
    return E_UNEXPECTED;
  }
  if (!(format->tymed & TYMED_HGLOBAL)) return DV_E_TYMED;
  if (format->dwAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  // Only lindex -1, the whole content, is served.
  return format->lindex == -1 ? S_OK : DV_E_LINDEX;
}

HRESULT STDMETHODCALLTYPE OleDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) {
  // DATA_S_SAMEFORMATETC tells the caller its format is already canonical. Only out's target
  // device is cleared; its other fields are left as they are.
  if (out) out->ptd = nullptr;
  return DATA_S_SAMEFORMATETC;
}

HRESULT STDMETHODCALLTYPE OleDataObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) {
  if (!Offered(format) || !medium) return E_INVALIDARG;
  if (medium->tymed != TYMED_HGLOBAL) return DV_E_TYMED;
  std::vector<std::uint8_t> bytes;
  // The bytes are copied out before the toolkit object sees them, so the medium can be released
  // independently of the copy.
  if (!FromGlobal(medium->hGlobal, bytes)) return E_OUTOFMEMORY;
  HRESULT result = S_OK;
  try {
    if (!data_->SetData(format->cfFormat, std::move(bytes))) result = DV_E_FORMATETC;
  } catch (...) {
    result = E_OUTOFMEMORY;
  }
  // The medium is released only on success and only when the caller handed over ownership; on any
  // failure the caller keeps it.
  if (result == S_OK && release) ::ReleaseStgMedium(medium);
  return result;
}

HRESULT STDMETHODCALLTYPE OleDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // Only the get direction is enumerated; asking what SetData accepts yields E_NOTIMPL.
  if (direction != DATADIR_GET) return E_NOTIMPL;
  try {
    std::vector<FORMATETC> formats;
    for (ClipboardFormat format : data_->Formats()) formats.push_back(GlobalFormat(format));
    return ::SHCreateStdEnumFmtEtc(static_cast<UINT>(formats.size()), formats.data(), out);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

HRESULT STDMETHODCALLTYPE OleDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) {
  return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT STDMETHODCALLTYPE OleDataObject::DUnadvise(DWORD) { return OLE_E_ADVISENOTSUPPORTED; }

HRESULT STDMETHODCALLTYPE OleDataObject::EnumDAdvise(IEnumSTATDATA** out) {
  if (out) *out = nullptr;
  return OLE_E_ADVISENOTSUPPORTED;
}

// data must be non-null, since it is dereferenced at once.
ForeignDataObject::ForeignDataObject(IDataObject* data) : data_(data) { data_->AddRef(); }

ForeignDataObject::~ForeignDataObject() { data_->Release(); }

std::vector<ClipboardFormat> ForeignDataObject::Formats() const {
  std::vector<ClipboardFormat> formats;
  IEnumFORMATETC* list = nullptr;
  // An object that cannot enumerate gives an empty list, not an error.
  if (FAILED(data_->EnumFormatEtc(DATADIR_GET, &list)) || !list) return formats;
  FORMATETC format{};
  ULONG fetched = 0;
  while (list->Next(1, &format, &fetched) == S_OK && fetched == 1) {
    // Each fetched FORMATETC may carry a target device allocated with CoTaskMemAlloc, which the
    // receiver frees. Only formats deliverable as global memory or a stream are listed.
    if (format.ptd) ::CoTaskMemFree(format.ptd);
    if (format.tymed & (TYMED_HGLOBAL | TYMED_ISTREAM)) formats.push_back(format.cfFormat);
  }
  list->Release();
  return formats;
}

bool ForeignDataObject::HasFormat(ClipboardFormat format) const {
  FORMATETC asked = ReadableFormat(format);
  // Only an exact S_OK counts as available.
  return data_->QueryGetData(&asked) == S_OK;
}

bool ForeignDataObject::GetData(ClipboardFormat format, std::vector<std::uint8_t>& data) {
  DataMedium medium;
  if (!GetMedium(format, medium)) return false;
  if (!medium.Reader) {
    // GetMedium has already copied global memory into Bytes, so it is moved out whole.
    data = std::move(medium.Bytes);
    return true;
  }
  // As far as the stream really goes: a stated size is not believed.
  try {
    data.clear();
    // The stream is read in 64 KiB pieces until Read returns zero at its end.
    std::uint8_t piece[65536];
    for (std::int64_t got; (got = medium.Reader->Read(piece, sizeof piece)) > 0;) data.insert(data.end(), piece, piece + got);
  } catch (const StreamError&) {
    return false;
  }
  return true;
}

bool ForeignDataObject::GetMedium(ClipboardFormat format, DataMedium& medium) {
  FORMATETC asked = ReadableFormat(format);
  STGMEDIUM given{};
  if (data_->GetData(&asked, &given) != S_OK) return false;
  bool read = false;
  // Reader and Bytes are cleared first so a reused medium never mixes old and new data.
  medium.Reader.reset();
  medium.Bytes.clear();
  if (given.tymed == TYMED_HGLOBAL) {
    read = FromGlobal(given.hGlobal, medium.Bytes);
  } else if (given.tymed == TYMED_ISTREAM && given.pstm) {
    // OleStream adds its own reference, so the ReleaseStgMedium below does not end the stream the
    // reader still uses.
    medium.Reader = std::make_unique<OleStream>(given.pstm);
    read = true;
  }
  ::ReleaseStgMedium(&given);
  return read;
}

void* ForeignDataObject::PlatformObject() {
  // The caller owns the added reference and must Release it, as Win32Backend::SetClipboardObject
  // does.
  data_->AddRef();
  return data_;
}

bool ForeignDataObject::SetData(ClipboardFormat format, std::vector<std::uint8_t> data) {
  FORMATETC given = GlobalFormat(format);
  STGMEDIUM medium{};
  medium.tymed = TYMED_HGLOBAL;
  medium.hGlobal = ToGlobal(data);
  if (!medium.hGlobal) return false;
  // With release TRUE the object takes the memory only on S_OK; otherwise the memory is still ours
  // and is freed here.
  if (data_->SetData(&given, &medium, TRUE) == S_OK) return true;
  ::GlobalFree(medium.hGlobal);
  return false;
}

}  // namespace toolkit::win32
