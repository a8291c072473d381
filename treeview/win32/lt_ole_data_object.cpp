/*
 * Presents a TLTDataObject to OLE as an IDataObject. OleDataObjectOf keeps one COM wrapper per
 * data object, recorded in the data object's OleFace slot, and the wrapper's destructor clears
 * that slot again. A read first has its format checked by QueryGetData against the data object's
 * format list. It is then served from a medium stored by SetData, or else rendered by the data
 * object into global memory or a stream. SetData adds unknown formats to that list and keeps one
 * medium per clipboard format. Advise sinks live in a system data advise holder that the first
 * DAdvise creates.
 */
#include "treeview/win32/lt_ole_data_object.h"

#include "toolkit/win32/ole_data_object.h"

#include <algorithm>
#include <cstring>

namespace treeview {

namespace {

// The target device is always null; the other four fields are cast across from the tree's format
// record.
FORMATETC ToFormatEtc(const TLTFormatEtc& f) {
  return FORMATETC{static_cast<CLIPFORMAT>(f.Format), nullptr, static_cast<DWORD>(f.Aspect), f.Index,
                   static_cast<DWORD>(f.Tymed)};
}

}  // namespace

// A wrapper already recorded in data gets an extra reference for the caller. Otherwise a new one
// is made and recorded, so later calls find it.
void* OleDataObjectOf(std::shared_ptr<TLTDataObject> data) {
  if (auto* face = static_cast<IDataObject*>(data->OleFace())) {
    face->AddRef();
    return face;
  }
  auto* face = static_cast<IDataObject*>(new TLTOleDataObject(data));
  data->SetOleFace(face);
  return face;
}

// Copies at most the entries left after index_. For example, with 5 formats, index_ 3 and count 4,
// two records are copied, index_ becomes 5, and S_FALSE reports that fewer than count came back.
HRESULT STDMETHODCALLTYPE TEnumFormatEtc::Next(ULONG count, FORMATETC* records, ULONG* fetched) {
  if (!records) return E_POINTER;
  const ULONG left = static_cast<ULONG>(formats_.size()) - index_;
  const ULONG copied = std::min(count, left);
  for (ULONG i = 0; i < copied; ++i) records[i] = formats_[index_ + i];
  index_ += copied;
  if (fetched) *fetched = copied;
  return copied == count ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE TEnumFormatEtc::Skip(ULONG count) {
  // A skip that reaches or passes the end returns S_FALSE and leaves index_ unchanged. With 5
  // formats at index 2, Skip(2) moves to 4 but Skip(3) is refused. The 64-bit sum keeps index_ +
  // count from wrapping.
  if (static_cast<std::uint64_t>(index_) + count >= formats_.size()) return S_FALSE;
  index_ += count;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE TEnumFormatEtc::Reset() {
  index_ = 0;
  return S_OK;
}

// The clone starts with the same list and position and then moves on its own.
HRESULT STDMETHODCALLTYPE TEnumFormatEtc::Clone(IEnumFORMATETC** out) {
  if (!out) return E_POINTER;
  *out = new TEnumFormatEtc(formats_, index_);
  return S_OK;
}

TLTOleDataObject::TLTOleDataObject(std::shared_ptr<TLTDataObject> data)
    : ComObject(IID_IDataObject), data_(std::move(data)) {}

// The slot is cleared only while it still names this wrapper, so OleDataObjectOf will make a fresh
// one. Every stored medium and the holder are released after that.
TLTOleDataObject::~TLTOleDataObject() {
  if (data_->OleFace() == static_cast<IDataObject*>(this)) data_->SetOleFace(nullptr);
  for (StoredMedium& s : stored_) ::ReleaseStgMedium(&s.medium);
  if (advise_) advise_->Release();
}

// Rebuilt on each call from the data object's current list, so formats added by SetData appear in
// later queries and enumerations.
std::vector<FORMATETC> TLTOleDataObject::Offered() const {
  std::vector<FORMATETC> formats;
  for (const TLTFormatEtc& f : data_->FormatEtcs()) formats.push_back(ToFormatEtc(f));
  return formats;
}

// Only entries with the caller's clipboard format are looked at, and a full match returns S_OK at
// once. Otherwise the error of the last such entry is kept, checked in the order tymed, aspect,
// index. With no such entry the answer stays DV_E_FORMATETC.
HRESULT STDMETHODCALLTYPE TLTOleDataObject::QueryGetData(FORMATETC* format) {
  if (!format) return E_POINTER;
  HRESULT answer = DV_E_FORMATETC;
  for (const FORMATETC& offered : Offered()) {
    if (offered.cfFormat != format->cfFormat) continue;
    if (!(offered.tymed & format->tymed))
      answer = DV_E_TYMED;
    else if (offered.dwAspect != format->dwAspect)
      answer = DV_E_DVASPECT;
    else if (offered.lindex != format->lindex)
      answer = DV_E_LINDEX;
    else
      return S_OK;
  }
  return answer;
}

HRESULT STDMETHODCALLTYPE TLTOleDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
  if (!format || !medium) return E_POINTER;
  try {
    std::vector<std::uint8_t> bytes;
    // The tree reference format bypasses the format check and stored media and is rendered only
    // into global memory.
    if (format->cfFormat == TreeReferenceFormat()) {
      if (!(format->tymed & TYMED_HGLOBAL) || !data_->GetData(format->cfFormat, bytes)) return E_FAIL;
    } else {
      const HRESULT query = QueryGetData(format);
      if (query != S_OK) return query;
      // A medium stored by SetData wins over rendering and goes out as a shallow copy that shares
      // its storage.
      for (const StoredMedium& s : stored_)
        if (s.format == format->cfFormat && s.medium.tymed != TYMED_NULL) return CopyMedium(s.medium, *medium, false);
      // A stream is offered only for the tree data format.
      const bool asStream = (format->tymed & TYMED_ISTREAM) && format->cfFormat == TreeDataFormat();
      if (!(format->tymed & TYMED_HGLOBAL) && !asStream) return DV_E_FORMATETC;
      if (!data_->GetData(format->cfFormat, bytes)) return DV_E_FORMATETC;
      // The tree's data prefers a stream where the caller takes one: it
      // holds the node chunks without the length that global memory states.
      if (asStream && bytes.size() >= 4) return toolkit::win32::ToStreamMedium(bytes.data() + 4, bytes.size() - 4, *medium);
    }
    // Also reached when a stream was asked for but fewer than four bytes were rendered.
    return toolkit::win32::ToGlobalMedium(bytes, *medium);
  } catch (...) {
    // An exception thrown while rendering becomes E_UNEXPECTED.
    return E_UNEXPECTED;
  }
}

HRESULT STDMETHODCALLTYPE TLTOleDataObject::GetDataHere(FORMATETC*, STGMEDIUM*) { return E_NOTIMPL; }

// Every format counts as its own canonical form; only the out record's target device is touched.
HRESULT STDMETHODCALLTYPE TLTOleDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) {
  if (out) out->ptd = nullptr;
  return DATA_S_SAMEFORMATETC;
}

// With deep true, as SetData uses it, the target gets its own global memory and file name. With
// deep false, as GetData uses it, storage is shared and this object becomes the releaser of global
// memory and GDI or metafile handles.
HRESULT TLTOleDataObject::CopyMedium(const STGMEDIUM& source, STGMEDIUM& target, bool deep) {
  // Built aside: the target holds nothing of the source's until the copy succeeded.
  STGMEDIUM copy = source;
  IUnknown* releaser = deep ? nullptr : static_cast<IDataObject*>(this);
  switch (source.tymed) {
    case TYMED_HGLOBAL:
      if (deep) {
        const SIZE_T size = ::GlobalSize(source.hGlobal);
        // At least one byte is allocated, so an empty source still yields a block. GMEM_FIXED
        // makes the handle the pointer memcpy writes to.
        HGLOBAL block = ::GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, std::max<SIZE_T>(size, 1));
        if (!block) return E_OUTOFMEMORY;
        const void* from = ::GlobalLock(source.hGlobal);
        if (from && size) std::memcpy(block, from, size);
        if (from) ::GlobalUnlock(source.hGlobal);
        copy.hGlobal = block;
      }
      // A deep copy keeps the source's releaser; SetData drops it again when that is this object.
      copy.pUnkForRelease = deep ? source.pUnkForRelease : releaser;
      break;
    case TYMED_FILE: {
      // The file name is duplicated in both modes, and a null name becomes an empty string.
      const std::size_t length = source.lpszFileName ? std::wcslen(source.lpszFileName) + 1 : 1;
      auto* name = static_cast<LPOLESTR>(::CoTaskMemAlloc(length * sizeof(OLECHAR)));
      if (!name) return E_OUTOFMEMORY;
      if (source.lpszFileName)
        std::memcpy(name, source.lpszFileName, length * sizeof(OLECHAR));
      else
        name[0] = 0;
      copy.lpszFileName = name;
      break;
    }
    case TYMED_ISTREAM:
      // Streams and storages are shared by reference in both modes.
      if (source.pstm) source.pstm->AddRef();
      break;
    case TYMED_ISTORAGE:
      if (source.pstg) source.pstg->AddRef();
      break;
    case TYMED_GDI:
    case TYMED_MFPICT:
    case TYMED_ENHMF:
      // These handles are not duplicated here, so a deep copy of them fails.
      if (deep) return DV_E_TYMED;
      copy.pUnkForRelease = releaser;
      break;
    default:
      return DV_E_TYMED;
  }
  // The releaser's reference for the target is taken only once every allocation has succeeded.
  if (copy.pUnkForRelease) copy.pUnkForRelease->AddRef();
  target = copy;
  return S_OK;
}

// A format is added to the list unless an entry matches its format, aspect and index and shares a
// tymed bit. A request with a target device always counts as unknown.
HRESULT STDMETHODCALLTYPE TLTOleDataObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) {
  if (!format || !medium) return E_POINTER;
  try {
    const TLTFormatEtc wanted{format->cfFormat, format->dwAspect, format->lindex, format->tymed};
    const auto& offered = data_->FormatEtcs();
    const bool known = !format->ptd && std::any_of(offered.begin(), offered.end(), [&](const TLTFormatEtc& f) {
      return f.Format == wanted.Format && f.Aspect == wanted.Aspect && f.Index == wanted.Index &&
             (f.Tymed & wanted.Tymed);
    });
    if (!known) data_->AddFormatEtc(wanted);
    auto it = std::find_if(stored_.begin(), stored_.end(),
                           [&](const StoredMedium& s) { return s.format == format->cfFormat; });
    if (it == stored_.end()) {
      // A new slot starts as an empty medium, so the copy below writes into a clean target.
      stored_.push_back({format->cfFormat, STGMEDIUM{}});
      it = stored_.end() - 1;
    } else {
      ::ReleaseStgMedium(&it->medium);
      it->medium = STGMEDIUM{};
    }
    if (release) {
      // With release set, the caller's medium is taken over as it is.
      it->medium = *medium;
    } else {
      const HRESULT copied = CopyMedium(*medium, it->medium, true);
      // On failure the slot stays an empty medium, which GetData skips because its tymed is
      // TYMED_NULL.
      if (copied != S_OK) return copied;
      // The object must not hold itself.
      if (it->medium.pUnkForRelease == static_cast<IDataObject*>(this)) {
        it->medium.pUnkForRelease->Release();
        it->medium.pUnkForRelease = nullptr;
      }
    }
    // Registered sinks hear of every successful SetData.
    if (advise_) advise_->SendOnDataChange(this, 0, 0);
    return S_OK;
  } catch (...) {
    // An exception, such as from growing stored_, becomes E_OUTOFMEMORY.
    return E_OUTOFMEMORY;
  }
}

HRESULT STDMETHODCALLTYPE TLTOleDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // Only the get direction is enumerated here; for setting, the caller is referred to the
  // registry.
  if (direction != DATADIR_GET) return OLE_S_USEREG;
  try {
    *out = new TEnumFormatEtc(Offered());
    return S_OK;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

HRESULT STDMETHODCALLTYPE TLTOleDataObject::DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink,
                                                    DWORD* connection) {
  // The holder is made on the first DAdvise and kept until destruction.
  if (!advise_) {
    const HRESULT made = ::CreateDataAdviseHolder(&advise_);
    if (FAILED(made)) return made;
  }
  return advise_->Advise(this, format, flags, sink, connection);
}

HRESULT STDMETHODCALLTYPE TLTOleDataObject::DUnadvise(DWORD connection) {
  // Without a holder no sink was ever registered.
  return advise_ ? advise_->Unadvise(connection) : E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TLTOleDataObject::EnumDAdvise(IEnumSTATDATA** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return advise_ ? advise_->EnumAdvise(out) : OLE_E_ADVISENOTSUPPORTED;
}

}  // namespace treeview
