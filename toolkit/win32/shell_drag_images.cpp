/*
 * Implements the toolkit's drag image services with the shell's drag-drop helper object. Every
 * call that hands a DataObject to the helper goes through OleFace. OleFace uses the object's own
 * IDataObject when PlatformObject supplies one, and otherwise wraps the object in a temporary
 * OleDataObject that is detached when the call ends. After a drag image is set, the source keeps
 * the object's own interface referenced. The target forwards enter, over, leave, drop and show
 * straight to the helper. The factories return nullptr when the helper cannot be created.
 */
#include "toolkit/win32/shell_drag_images.h"

#include <algorithm>
#include <cstdint>

#include "toolkit/graphics/color.h"
#include "toolkit/win32/gdi_device.h"
#include "toolkit/win32/ole_data_object.h"
#include "toolkit/win32/windows_api.h"

// After the platform headers it needs.
#include <shlobj.h>

namespace toolkit::win32 {

namespace {

// A data object's IDataObject for a call of the helper: its own where it
// has one, else a wrapper that is emptied once the call is over.
class OleFace {
 public:
  explicit OleFace(DataObject& data) : own_(static_cast<IDataObject*>(data.PlatformObject())) {
    // The aliasing constructor with an empty owner makes a shared_ptr that points at data without
    // owning it; the destructor's Detach stops the wrapper from using data afterwards.
    if (!own_) wrapper_ = new OleDataObject(std::shared_ptr<DataObject>(std::shared_ptr<DataObject>(), &data));
  }
  ~OleFace() {
    // own_ came with a reference from PlatformObject, which is dropped here.
    if (own_) own_->Release();
    if (wrapper_) {
      // Detach comes before Release because the helper may hold the wrapper beyond this call,
      // while data need not outlive it.
      wrapper_->Detach();
      wrapper_->Release();
    }
  }
  OleFace(const OleFace&) = delete;
  OleFace& operator=(const OleFace&) = delete;
  IDataObject* Get() const { return own_ ? own_ : wrapper_; }
  // Keeps the object's own interface alive beyond the call.
  IDataObject* Keep() const {
    if (own_) own_->AddRef();
    // A wrapper is never kept, so this returns null for an object without its own interface.
    return own_;
  }

 private:
  IDataObject* own_;
  OleDataObject* wrapper_ = nullptr;
};

template <class Helper>
Helper* CreateHelper(REFIID iid) {
  Helper* helper = nullptr;
  // The helper is asked for as an in-process server; any failure, including a missing helper
  // class, yields nullptr.
  if (FAILED(::CoCreateInstance(CLSID_DragDropHelper, nullptr, CLSCTX_INPROC_SERVER, iid,
                                reinterpret_cast<void**>(&helper))))
    return nullptr;
  return helper;
}

// A top-down 32-bit picture the helper takes over.
HBITMAP ToDib(const Bitmap& image) {
  std::uint32_t* rows = nullptr;
  // rows points into the DIB's pixel memory, and each scan line is copied into place: row 2 of a
  // 10-pixel-wide image starts at rows + 20.
  HBITMAP bitmap = NewTopDownDib(image.Width(), image.Height(), rows);
  if (!bitmap) return nullptr;
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint32_t* from = image.ScanLine(y);
    std::copy(from, from + image.Width(), rows + static_cast<std::size_t>(y) * image.Width());
  }
  return bitmap;
}

class ShellDragImageSource final : public DragImageSource {
 public:
  explicit ShellDragImageSource(IDragSourceHelper* helper) : helper_(helper) {}
  ~ShellDragImageSource() override {
    if (kept_) kept_->Release();
    helper_->Release();
  }
  ShellDragImageSource(const ShellDragImageSource&) = delete;
  ShellDragImageSource& operator=(const ShellDragImageSource&) = delete;

  bool SetDragImage(DataObject& data, const Bitmap& image, Point hotSpot, Color colorKey) override {
    // An empty image is refused before anything is allocated.
    if (image.Width() <= 0 || image.Height() <= 0) return false;
    SHDRAGIMAGE picture{};
    picture.sizeDragImage = {image.Width(), image.Height()};
    picture.ptOffset = {hotSpot.x, hotSpot.y};
    picture.hbmpDragImage = ToDib(image);
    // clNone becomes CLR_NONE, so no colour is transparent; any other colour keeps only its low 24
    // RGB bits.
    picture.crColorKey = colorKey == clNone ? CLR_NONE : static_cast<COLORREF>(ColorToRgb(colorKey) & 0xFFFFFF);
    if (!picture.hbmpDragImage) return false;
    const OleFace face(data);
    // The helper owns the picture once it took it.
    if (FAILED(helper_->InitializeFromBitmap(&picture, face.Get()))) {
      ::DeleteObject(picture.hbmpDragImage);
      return false;
    }
    // The picture now lives in the object's own interface: it must stay the
    // one the drag hands out.
    if (kept_) kept_->Release();
    // For a wrapped object Keep returns null, so kept_ then holds nothing.
    kept_ = face.Keep();
    return true;
  }

 private:
  IDragSourceHelper* helper_;
  IDataObject* kept_ = nullptr;
};

class ShellDropImageTarget final : public DropImageTarget {
 public:
  explicit ShellDropImageTarget(IDropTargetHelper* helper) : helper_(helper) {}
  ~ShellDropImageTarget() override { helper_->Release(); }
  ShellDropImageTarget(const ShellDropImageTarget&) = delete;
  ShellDropImageTarget& operator=(const ShellDropImageTarget&) = delete;

  void DragEnter(WindowHandle window, DataObject& data, Point screen, DropEffects effect) override {
    const OleFace face(data);
    POINT at{screen.x, screen.y};
    // The effect is handed to the helper as it is.
    helper_->DragEnter(reinterpret_cast<HWND>(window), face.Get(), &at, effect);
  }
  void DragOver(Point screen, DropEffects effect) override {
    POINT at{screen.x, screen.y};
    helper_->DragOver(&at, effect);
  }
  void DragLeave() override { helper_->DragLeave(); }
  void Drop(DataObject& data, Point screen, DropEffects effect) override {
    const OleFace face(data);
    POINT at{screen.x, screen.y};
    helper_->Drop(face.Get(), &at, effect);
  }
  void Show(bool show) override { helper_->Show(show ? TRUE : FALSE); }

 private:
  IDropTargetHelper* helper_;
};

}  // namespace

std::unique_ptr<DragImageSource> NewShellDragImageSource() {
  auto* helper = CreateHelper<IDragSourceHelper>(IID_IDragSourceHelper);
  // A missing helper gives no service rather than an error.
  return helper ? std::make_unique<ShellDragImageSource>(helper) : nullptr;
}

std::unique_ptr<DropImageTarget> NewShellDropImageTarget() {
  auto* helper = CreateHelper<IDropTargetHelper>(IID_IDropTargetHelper);
  return helper ? std::make_unique<ShellDropImageTarget>(helper) : nullptr;
}

}  // namespace toolkit::win32
