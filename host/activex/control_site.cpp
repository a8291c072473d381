/*
 * Implements the callbacks a hosted OLE control makes into its host, plus HIMETRIC and pixel
 * conversion by the screen's vertical resolution. QueryInterface hands out the site's own
 * base-class pointers, or the nested frame object for frame and UI-window requests, and all of
 * them share one reference count that deletes the site at zero. Most callbacks check control_
 * first, which Detach clears, so a call after the control ends gets E_UNEXPECTED or E_FAIL.
 * In-place activation stores the object's in-place interfaces on the control, UI activation makes
 * the control its form's focused child, and UI deactivation clears the menu descriptor and that
 * focus again.
 */
#include "host/activex/control_site.h"

#include <cmath>

#include "host/activex/ole_control.h"
#include "host/kit/dialog_keys.h"

namespace host::activex {

namespace {

// A screen DC is asked on every call and released before returning; a reported resolution of zero
// or less falls back to 96.
int ScreenPixelsPerInch() {
  HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

// HIMETRIC units are hundredths of a millimetre, so an inch holds 2540 of them.
constexpr double kHimetricPerInch = 2540.0;

}  // namespace

// At 96 dpi, 2540 HIMETRIC gives 96 pixels, and 1000 gives 1000 * 96 / 2540 = 37.8, rounded to 38.
LONG HimetricToPixels(LONG himetric) {
  return LONG(std::lround(double(himetric) * ScreenPixelsPerInch() / kHimetricPerInch));
}

// At 96 dpi, 38 pixels give 38 * 2540 / 96 = 1005.4, rounded to 1005, so a round trip need not
// return the starting HIMETRIC value.
LONG PixelsToHimetric(LONG pixels) {
  return LONG(std::lround(double(pixels) * kHimetricPerInch / ScreenPixelsPerInch()));
}

TOleCtlIntf::TOleCtlIntf(TOleControl& control) : control_(&control) {}

// IUnknown maps to the same base as IOleClientSite, so every IUnknown request yields one pointer,
// as COM identity requires; IOleWindow maps to the in-place site.
HRESULT TOleCtlIntf::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleClientSite))
    *object = static_cast<IOleClientSite*>(this);
  else if (IsEqualIID(riid, IID_IOleWindow) || IsEqualIID(riid, IID_IOleInPlaceSite))
    *object = static_cast<IOleInPlaceSite*>(this);
  else if (IsEqualIID(riid, IID_IOleControlSite))
    *object = static_cast<IOleControlSite*>(this);
  else if (IsEqualIID(riid, IID_IDispatch))
    *object = static_cast<IDispatch*>(this);
  else if (IsEqualIID(riid, IID_IPropertyNotifySink))
    *object = static_cast<IPropertyNotifySink*>(this);
  else if (IsEqualIID(riid, IID_ISimpleFrameSite))
    *object = static_cast<ISimpleFrameSite*>(this);
  else if (IsEqualIID(riid, IID_IOleInPlaceFrame) || IsEqualIID(riid, IID_IOleInPlaceUIWindow))
    *object = static_cast<IOleInPlaceFrame*>(&frame_);
  else
    return E_NOINTERFACE;
  // The returned pointer is counted here, and the caller releases it.
  AddRef();
  return S_OK;
}

ULONG TOleCtlIntf::AddRef() { return ++count_; }

// The decremented value is kept in left, so the return does not read count_ after delete.
ULONG TOleCtlIntf::Release() {
  const ULONG left = --count_;
  if (left == 0) delete this;
  return left;
}

HRESULT TOleCtlIntf::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  if (moniker) *moniker = nullptr;
  return E_NOTIMPL;
}

HRESULT TOleCtlIntf::GetContainer(IOleContainer** container) {
  if (container) *container = nullptr;
  return E_NOINTERFACE;
}

// The site's window is the window of the control's parent; there is no window without a control or
// a parent.
HRESULT TOleCtlIntf::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = nullptr;
  if (control_ && control_->Parent()) *window = control_->Parent()->Window();
  return *window ? S_OK : E_FAIL;
}

// Either query may fail and leave its pointer null; the control takes both pointers as returned
// and releases the pair it held before.
HRESULT TOleCtlIntf::OnInPlaceActivate() {
  if (!control_ || !control_->OleObject()) return E_UNEXPECTED;
  IOleInPlaceObject* object = nullptr;
  IOleInPlaceActiveObject* active = nullptr;
  control_->OleObject()->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&object));
  control_->OleObject()->QueryInterface(IID_IOleInPlaceActiveObject, reinterpret_cast<void**>(&active));
  control_->SetInPlaceInterfaces(object, active);
  return S_OK;
}

HRESULT TOleCtlIntf::OnUIActivate() {
  if (!control_) return E_UNEXPECTED;
  if (host::kit::TKitControl* form = FormOf(*control_)) form->focusedChild = control_;
  return S_OK;
}

HRESULT TOleCtlIntf::OnUIDeactivate(BOOL) {
  if (!control_) return E_UNEXPECTED;
  // The frame's SetMenu with null arguments removes the menu descriptor; the form's focus is
  // cleared only if it still names this control, so another control that has taken the focus keeps
  // it.
  frame_.SetMenu(nullptr, nullptr, nullptr);
  host::kit::TKitControl* form = FormOf(*control_);
  if (form && form->focusedChild == control_) form->focusedChild = nullptr;
  return S_OK;
}

HRESULT TOleCtlIntf::OnInPlaceDeactivate() {
  if (!control_) return E_UNEXPECTED;
  control_->SetInPlaceInterfaces(nullptr, nullptr);
  return S_OK;
}

// Out pointers are nulled before any check, so a failed call leaves no stale values; the frame is
// counted for the caller, the position is the control's bounds, and no accelerators are offered.
HRESULT TOleCtlIntf::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                      LPRECT clip, LPOLEINPLACEFRAMEINFO info) {
  if (frame) *frame = nullptr;
  if (document) *document = nullptr;
  if (!control_) return E_UNEXPECTED;
  if (!frame || !position || !clip || !info) return E_POINTER;
  *frame = &frame_;
  frame_.AddRef();
  *position = control_->bounds;
  *clip = kUnclipped;
  info->fMDIApp = FALSE;
  host::kit::TKitControl* form = FormOf(*control_);
  info->hwndFrame = form ? form->Window() : nullptr;
  info->haccel = nullptr;
  info->cAccelEntries = 0;
  return S_OK;
}

HRESULT TOleCtlIntf::OnPosRectChange(LPCRECT position) {
  if (!control_) return E_UNEXPECTED;
  if (!position) return E_POINTER;
  // The rectangle the object asks for is passed straight back to it with the fixed clip; with no
  // in-place object nothing moves, yet the result is still S_OK.
  if (IOleInPlaceObject* object = control_->InPlaceObject()) object->SetObjectRects(position, &kUnclipped);
  return S_OK;
}

HRESULT TOleCtlIntf::GetExtendedControl(IDispatch** extended) {
  if (extended) *extended = nullptr;
  return E_NOTIMPL;
}

// The HIMETRIC-to-container flag is tested first, so it wins when both flags are set; the reverse
// direction first rounds the float pixels, for example 10.6 becomes 11 and then 291 HIMETRIC at 96
// dpi.
HRESULT TOleCtlIntf::TransformCoords(POINTL* himetric, POINTF* container, DWORD flags) {
  if (!himetric || !container) return E_POINTER;
  if (flags & XFORMCOORDS_HIMETRICTOCONTAINER) {
    container->x = float(HimetricToPixels(himetric->x));
    container->y = float(HimetricToPixels(himetric->y));
  } else if (flags & XFORMCOORDS_CONTAINERTOHIMETRIC) {
    himetric->x = PixelsToHimetric(LONG(std::lround(container->x)));
    himetric->y = PixelsToHimetric(LONG(std::lround(container->y)));
  } else {
    return E_INVALIDARG;
  }
  return S_OK;
}

// Every query is answered by the site, so IUnknown obtained from the frame is the site's own.
HRESULT TOleCtlIntf::TFrame::QueryInterface(REFIID riid, void** object) {
  return site_.QueryInterface(riid, object);
}

// The frame answers the form's window, whereas the site answers the parent's.
HRESULT TOleCtlIntf::TFrame::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = nullptr;
  if (!site_.control_) return E_UNEXPECTED;
  host::kit::TKitControl* form = FormOf(*site_.control_);
  *window = form ? form->Window() : nullptr;
  return *window ? S_OK : E_FAIL;
}

// Items are removed at position 0 until the count reaches zero; a count of -1 from an invalid menu
// also ends the loop.
HRESULT TOleCtlIntf::TFrame::InsertMenus(HMENU shared, LPOLEMENUGROUPWIDTHS) {
  // The kit's forms have no menus to share.
  if (shared)
    while (::GetMenuItemCount(shared) > 0) ::RemoveMenu(shared, 0, MF_BYPOSITION);
  return S_OK;
}

// A control whose id is 0 is skipped; otherwise a shared menu installs the descriptor on the
// form's window, and a null menu, as OnUIDeactivate passes, removes it.
HRESULT TOleCtlIntf::TFrame::SetMenu(HMENU shared, HOLEMENU descriptor, HWND) {
  TOleControl* control = site_.control_;
  if (!control || control->id == 0) return S_OK;
  host::kit::TKitControl* form = FormOf(*control);
  if (form && form->Window()) ::OleSetMenuDescriptor(shared ? descriptor : nullptr, form->Window(), nullptr, nullptr,
                                                     nullptr);
  return S_OK;
}

}  // namespace host::activex
