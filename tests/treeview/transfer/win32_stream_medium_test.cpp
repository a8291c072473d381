// Tree data as a stream medium under Windows (Wine): the tree's data object
// hands out a stream where the caller takes one, and a tree reads the data
// of an object that offers it only as a stream, dropped or pasted; streams
// that fail or end early are refused.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/toolkit/win32_pump.h"
#include "tests/treeview/label_tree.h"
#include "toolkit/win32/ole_data_object.h"
#include "treeview/model/lazy_tree_error.h"
#include "treeview/transfer/lt_drag_manager.h"
#include "treeview/win32/lt_ole_data_object.h"

// After the platform headers it needs.
#include <shlobj.h>

namespace win32_stream_medium_test {

using namespace toolkit;
using namespace treeview;

namespace {

// A stream whose every read fails.
class BrokenStream final : public win32::ComObject<IStream> {
 public:
  // Every method answers an error, so a reader fails at its first Read with STG_E_READFAULT and
  // never gets a byte.
  BrokenStream() : ComObject(IID_IStream) {}
  HRESULT STDMETHODCALLTYPE Read(void*, ULONG, ULONG*) override { return STG_E_READFAULT; }
  HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) override { return STG_E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return STG_E_INVALIDFUNCTION; }
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }
};

// Offers "Lazy Tree Data" only as a stream: the given bytes, or a broken stream.
class StreamOnlyObject final : public win32::ComObject<IDataObject> {
 public:
  // The bytes are handed out on each granted GetData; with broken set they are ignored and each
  // request gets a new BrokenStream instead.
  explicit StreamOnlyObject(std::vector<std::uint8_t> bytes, bool broken = false)
      : ComObject(IID_IDataObject), bytes_(std::move(bytes)), broken_(broken) {}
  // The format is checked through QueryGetData first, so a request for another format or without
  // TYMED_ISTREAM gets that error and is not counted in requests.
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
    const HRESULT query = QueryGetData(format);
    if (query != S_OK) return query;
    ++requests;
    if (!broken_) return win32::ToStreamMedium(bytes_.data(), bytes_.size(), *medium);
    // pUnkForRelease is null, so the receiver's ReleaseStgMedium releases the stream itself.
    medium->tymed = TYMED_ISTREAM;
    medium->pstm = new BrokenStream;
    medium->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  // tymed is a bit mask: a caller allowing TYMED_HGLOBAL | TYMED_ISTREAM passes, while
  // TYMED_HGLOBAL alone gets DV_E_TYMED; aspect and lindex are not checked.
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
    if (!format || format->cfFormat != TreeDataFormat()) return DV_E_FORMATETC;
    return format->tymed & TYMED_ISTREAM ? S_OK : DV_E_TYMED;
  }
  // DATA_S_SAMEFORMATETC tells the caller its own FORMATETC is already canonical, and ptd is
  // cleared as OLE expects.
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    if (out) out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  // The list has one entry, so a drop over a tree sees only TreeDataFormat, which the drop test
  // checks.
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override {
    if (direction != DATADIR_GET) return E_NOTIMPL;
    FORMATETC offered{static_cast<CLIPFORMAT>(TreeDataFormat()), nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM};
    return ::SHCreateStdEnumFmtEtc(1, &offered, out);
  }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }
  // Counts the GetData calls that passed the format check.
  int requests = 0;

 private:
  std::vector<std::uint8_t> bytes_;
  bool broken_;
};

// Two trees with no parent window; only the OLE side of the transfer is exercised.
class StreamMediumWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    a = std::make_unique<LabelTree>(nullptr);
    b = std::make_unique<LabelTree>(nullptr);
    // OLE is ready once the backend has placed something on the clipboard.
    TheClipboardReady();
  }
  static void TheClipboardReady() { CurrentBackend().SetClipboardObject(nullptr); }
  // The node chunks of a's top-level nodes.
  std::vector<std::uint8_t> Chunks() {
    // Each top-level node of a is written with WriteNodeChunk into one memory stream; for "a(b)c"
    // that is a chunk for a, carrying b, then one for c.
    MemoryStream chunks;
    for (TLTNode* n = a->RootNode()->FirstChild; n; n = n->NextSibling) a->WriteNodeChunk(chunks, n);
    return {chunks.Memory(), chunks.Memory() + chunks.Size()};
  }
  // Wraps the raw interface and inserts its data as last children of b's top level, with no source
  // tree and no move.
  bool Insert(IDataObject* ole) {
    win32::ForeignDataObject data(ole);
    return b->InsertTreeData(nullptr, data, nullptr, amAddChildLast, false);
  }

  std::unique_ptr<LabelTree> a;
  std::unique_ptr<LabelTree> b;
};

// Records the formats offered and inserts the dropped data; an ELazyTreeError from a malformed
// stream is caught and marked refused, so it does not leave the drop.
struct DropInto {
  void Drop(TBaseLazyTree* sender, toolkit::Object* source, DataObject* data,
            const std::vector<ClipboardFormat>& formats, ShiftState, Point, DropEffects&, TDropMode) {
    offered = formats;
    try {
      dropped = sender->InsertTreeData(dynamic_cast<TBaseLazyTree*>(source), *data, nullptr, amAddChildLast, false);
    } catch (const ELazyTreeError&) {
      refused = true;
    }
  }
  std::vector<ClipboardFormat> offered;
  bool dropped = false;
  bool refused = false;
};

}  // namespace

TEST_F(StreamMediumWin32, TheTreesDataObjectPrefersAStreamWhereTheCallerTakesOne) {
  a->Build("a(b)c");
  a->AddNodeToSelection(a->Find('a'));
  auto data = std::make_shared<TLTDataObject>(a.get(), false);
  auto* ole = static_cast<IDataObject*>(data->PlatformObject());
  FORMATETC asked{static_cast<CLIPFORMAT>(TreeDataFormat()), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM global{};
  ASSERT_EQ(ole->GetData(&asked, &global), S_OK);
  ASSERT_EQ(global.tymed, static_cast<DWORD>(TYMED_HGLOBAL));
  const auto* block = static_cast<const std::uint8_t*>(::GlobalLock(global.hGlobal));
  std::uint32_t length = 0;
  // The global block starts with a 4-byte length in host byte order, followed by that many bytes
  // of payload.
  std::memcpy(&length, block, 4);
  const std::vector<std::uint8_t> payload(block + 4, block + 4 + length);
  ::GlobalUnlock(global.hGlobal);
  ::ReleaseStgMedium(&global);

  // With both media allowed the object answers with a stream, not a global block.
  asked.tymed = TYMED_HGLOBAL | TYMED_ISTREAM;
  STGMEDIUM streamed{};
  ASSERT_EQ(ole->GetData(&asked, &streamed), S_OK);
  ASSERT_EQ(streamed.tymed, static_cast<DWORD>(TYMED_ISTREAM));
  // At its start, holding the chunks without the stated length.
  LARGE_INTEGER none{};
  ULARGE_INTEGER at{};
  // Seeking by zero from the current position reports where the stream stands.
  ASSERT_EQ(streamed.pstm->Seek(none, STREAM_SEEK_CUR, &at), S_OK);
  EXPECT_EQ(at.QuadPart, 0u);
  // The buffer is 8 bytes longer than the payload, so any bytes past it would show up in got and
  // fail the comparison.
  std::vector<std::uint8_t> read(payload.size() + 8);
  ULONG got = 0;
  streamed.pstm->Read(read.data(), static_cast<ULONG>(read.size()), &got);
  read.resize(got);
  EXPECT_EQ(read, payload);
  ::ReleaseStgMedium(&streamed);
  ole->Release();
}

TEST_F(StreamMediumWin32, AnObjectOfferingOnlyAStreamIsReadDroppedAndPasted) {
  a->Build("a(b)c");
  auto* ole = new StreamOnlyObject(Chunks());
  b->Build("x");
  // The two chunks follow x at the top level: "x" becomes "xa(b)c".
  EXPECT_TRUE(Insert(ole));
  EXPECT_EQ(b->Shape(), "xa(b)c");

  // A drop over the tree.
  DropInto handler;
  b->OnDragDrop = {&handler, &DropInto::Drop};
  {
    win32::ForeignDataObject dropped(ole);
    DropEffects effect = de::Copy;
    b->DragManagerOf().DragEnter(dropped, 0, {0, 0}, effect);
    b->DragManagerOf().Drop(dropped, 0, {0, 0}, effect);
  }
  EXPECT_EQ(handler.offered, std::vector<ClipboardFormat>{TreeDataFormat()});
  EXPECT_TRUE(handler.dropped);
  // The drop appends a second copy after the first.
  EXPECT_EQ(b->Shape(), "xa(b)ca(b)c");

  // A paste from the system clipboard.
  ASSERT_EQ(::OleSetClipboard(ole), S_OK);
  // b is emptied first, so the paste shows only what the clipboard object held.
  b->Clear();
  EXPECT_TRUE(b->PasteSelection());
  EXPECT_EQ(b->Shape(), "a(b)c");
  ::OleSetClipboard(nullptr);
  ole->Release();
}

TEST_F(StreamMediumWin32, StreamsThatFailOrEndEarlyAreRefused) {
  a->Build("abc");
  b->Build("x");
  auto* broken = new StreamOnlyObject({}, true);
  // A read fault makes the insert answer false without an exception.
  EXPECT_FALSE(Insert(broken));
  std::vector<std::uint8_t> cut = Chunks();
  // Cutting 3 bytes leaves the last chunk (c) unfinished, and the read throws ELazyTreeError.
  cut.resize(cut.size() - 3);
  auto* shortened = new StreamOnlyObject(cut);
  EXPECT_THROW(Insert(shortened), ELazyTreeError);
  // The complete chunks for a and b before the cut one were not kept either: b is still "x".
  EXPECT_EQ(b->Shape(), "x");

  // Dropped, neither inserts anything nor escapes the drop.
  DropInto handler;
  b->OnDragDrop = {&handler, &DropInto::Drop};
  // The broken object sets dropped to false; the shortened one throws before dropped is assigned,
  // so it stays false and refused becomes true.
  for (IDataObject* ole : {static_cast<IDataObject*>(broken), static_cast<IDataObject*>(shortened)}) {
    win32::ForeignDataObject dropped(ole);
    DropEffects effect = de::Copy;
    b->DragManagerOf().DragEnter(dropped, 0, {0, 0}, effect);
    b->DragManagerOf().Drop(dropped, 0, {0, 0}, effect);
  }
  EXPECT_FALSE(handler.dropped);
  EXPECT_TRUE(handler.refused);
  EXPECT_EQ(b->Shape(), "x");
  broken->Release();
  shortened->Release();
}

}  // namespace win32_stream_medium_test
