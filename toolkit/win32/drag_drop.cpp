/*
 * Adapts the toolkit's drop targets and drag sources to OLE's IDropTarget and IDropSource COM
 * interfaces. RegisterOleDropTarget hands a target adapter for a window to OLE. RunOleDrag runs a
 * modal drag with a data object and a source adapter, returning the effect only when a drop
 * happened. Exceptions from the toolkit side are caught in every adapter method and turned into a
 * refusal or a cancel.
 */
#include "toolkit/win32/drag_drop.h"

#include <memory>

#include "toolkit/controls/drag_drop.h"
#include "toolkit/win32/com_object.h"
#include "toolkit/win32/ole_data_object.h"

namespace toolkit::win32 {

namespace {

// No exception may unwind into OLE; a failing handler refuses the drop.
template <class Call>
HRESULT Guard(DWORD* effect, Call call) {
  // Without an effect pointer OLE gets E_INVALIDARG. Otherwise the handler starts from the effects
  // OLE offered and may narrow them, and an exception turns them into de::None while the call
  // still succeeds.
  if (!effect) return E_INVALIDARG;
  DropEffects chosen = *effect;
  try {
    call(chosen);
  } catch (...) {
    chosen = de::None;
  }
  *effect = chosen;
  return S_OK;
}

class OleDropTarget final : public ComObject<IDropTarget> {
 public:
  explicit OleDropTarget(DropTarget& target) : ComObject(IID_IDropTarget), target_(target) {}

  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL pt, DWORD* effect) override {
    if (!data) return E_INVALIDARG;
    return Guard(effect, [&](DropEffects& chosen) {
      // The wrapper is kept in data_ across the drag, since DragOver receives no data object.
      data_ = std::make_unique<ForeignDataObject>(data);
      target_.DragEnter(*data_, keys, {pt.x, pt.y}, chosen);
    });
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL pt, DWORD* effect) override {
    return Guard(effect, [&](DropEffects& chosen) { target_.DragOver(keys, {pt.x, pt.y}, chosen); });
  }
  // The target is told the drag left, any exception is swallowed, and the wrapper from DragEnter
  // is released.
  HRESULT STDMETHODCALLTYPE DragLeave() override {
    try {
      target_.DragLeave();
    } catch (...) {
    }
    data_.reset();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL pt, DWORD* effect) override {
    if (!data) return E_INVALIDARG;
    const HRESULT result = Guard(effect, [&](DropEffects& chosen) {
      // The drop wraps the object OLE passes now rather than the one kept since DragEnter.
      ForeignDataObject dropped(data);
      target_.Drop(dropped, keys, {pt.x, pt.y}, chosen);
    });
    data_.reset();
    return result;
  }

 private:
  DropTarget& target_;
  std::unique_ptr<ForeignDataObject> data_;
};

class OleDropSource final : public ComObject<IDropSource> {
 public:
  explicit OleDropSource(DropSource& source) : ComObject(IID_IDropSource), source_(source) {}

  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override {
    try {
      // A cancel, an unlisted value and an exception all end the drag as cancelled.
      switch (source_.QueryContinueDrag(escape != FALSE, keys)) {
        case DragAction::Continue: return S_OK;
        case DragAction::Drop: return DRAGDROP_S_DROP;
        case DragAction::Cancel: break;
      }
    } catch (...) {
    }
    return DRAGDROP_S_CANCEL;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override {
    try {
      // A source returning true leaves the cursor to OLE's defaults; false reports S_OK, meaning
      // the source set the cursor itself.
      return source_.GiveFeedback(effect) ? DRAGDROP_S_USEDEFAULTCURSORS : S_OK;
    } catch (...) {
      return DRAGDROP_S_USEDEFAULTCURSORS;
    }
  }

 private:
  DropSource& source_;
};

}  // namespace

HRESULT RegisterOleDropTarget(HWND window, DropTarget& target) {
  auto* adapter = new OleDropTarget(target);
  const HRESULT result = ::RegisterDragDrop(window, adapter);
  adapter->Release();  // the registration keeps its own reference
  return result;
}

DropEffects RunOleDrag(DataObject& data, DropSource& source, DropEffects allowed) {
  // The caller owns the object; OLE only borrows it for the drag, and a
  // target that keeps the interface longer finds it empty.
  // An object with its own interface lives as long as OLE holds it.
  auto* own = static_cast<IDataObject*>(data.PlatformObject());
  // The aliasing shared_ptr has no owner: it points at data without ever deleting it.
  OleDataObject* wrapped =
      own ? nullptr : new OleDataObject(std::shared_ptr<DataObject>(std::shared_ptr<DataObject>(), &data));
  IDataObject* offered = own ? own : wrapped;
  auto* steering = new OleDropSource(source);
  DWORD effect = DROPEFFECT_NONE;
  // DoDragDrop runs the whole drag modally and returns only once it has ended in a drop or a
  // cancel.
  const HRESULT result = ::DoDragDrop(offered, steering, allowed, &effect);
  steering->Release();
  if (wrapped) wrapped->Detach();
  offered->Release();
  // The effect counts only when the drag ended in a drop; a cancel or an error gives
  // DROPEFFECT_NONE.
  return result == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

}  // namespace toolkit::win32
