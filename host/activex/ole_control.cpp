/*
 * Drives the life of a hosted ActiveX control. CreateOleControl makes the COM object once, counts
 * the instance, creates fonts and the site, gives the site to the object early when misc status or
 * creation options ask for it, and takes a default size from the object's extent. MakeOwnWindow
 * later loads the saved state through LoadControlFromStream, activates the object in place in the
 * parent window and subclasses the resulting window with the kit's window procedure. Shutdown is
 * reached from the destructor, from WindowEnding or from the release-on-destroy hook; it runs once
 * and undoes those steps in reverse. GetOleProperty and SetOleProperty go through the control's
 * IDispatch and raise on failure.
 */
#include "host/activex/ole_control.h"

#include <algorithm>
#include <iterator>

#include "host/activex/control_site.h"
#include "host/com/dispatcher.h"
#include "host/com/ole_error.h"
#include "host/com/ole_text.h"
#include "host/com/variant_convert.h"
#include "host/kit/kit_api.h"
#include "host/kit/kit_state.h"
#include "host/kit/window_proc.h"
#include "runtime/error.h"
#include "runtime/sys/sys_util.h"
#include "runtime/base/ref.h"

namespace host::activex {

namespace {

// Each control gets this style at construction; CreateOleControl later clears WS_VISIBLE from it
// for controls invisible at run time.
constexpr DWORD kChildControlStyle = 0x56000000;
constexpr DISPID kPropertyCaption = -518;
constexpr DISPID kPropertyText = -517;
constexpr DISPID kDisplayNameProperty = -702;
// Stock properties whose kit copies follow the control, in the order asked.
constexpr struct {
  // flag is the control's bit in data_.stockFlags; id is the property passed to the site's
  // OnChanged when the control is loaded.
  uint32_t flag;
  DISPID id;
} kFollowedStockProperties[] = {{kStockBackColor, -501}, {kStockEnabled, -514}, {kStockFont, -512},
                                {kStockForeColor, -513}};
// A control hidden at run time is this high at most before it is loaded.
constexpr LONG kInvisibleControlHeight = 32;

// Set only once OleInitialize has succeeded.
bool oleInitialized = false;

void InitializeOle() {
  if (oleInitialized) return;
  // A failure is not counted: the next control tries again.
  oleInitialized = SUCCEEDED(::OleInitialize(nullptr));
}

// Releases the interface and nulls the pointer, so a second call, such as from Shutdown after
// ReleaseInterfaces, does nothing.
template <class T>
void ReleaseInterface(T*& pointer) {
  if (pointer) pointer->Release();
  pointer = nullptr;
}

// Connects sink to the object's connection point for the interface; a
// control without one simply sends nothing there.
void Advise(IUnknown* object, const IID& events, IUnknown* sink, DWORD& cookie) {
  IConnectionPointContainer* container = nullptr;
  if (FAILED(object->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)))) return;
  IConnectionPoint* point = nullptr;
  const HRESULT found = container->FindConnectionPoint(events, &point);
  container->Release();
  if (FAILED(found) || !point) return;
  // Only a failing Advise raises, through CheckOle; a missing container or connection point
  // returns quietly and leaves the cookie unchanged.
  const HRESULT status = point->Advise(sink, &cookie);
  point->Release();
  CheckOle(status);
}

// A cookie of 0 means not connected; it is reset even when the point can no longer be found, so a
// second Disconnect does nothing.
void Unadvise(IUnknown* object, const IID& events, DWORD& cookie) {
  if (!object || cookie == 0) return;
  IConnectionPointContainer* container = nullptr;
  if (SUCCEEDED(object->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)))) {
    IConnectionPoint* point = nullptr;
    if (SUCCEEDED(container->FindConnectionPoint(events, &point)) && point) {
      point->Unadvise(cookie);
      point->Release();
    }
    container->Release();
  }
  cookie = 0;
}

// Only a zero width or height is filled in. For example, an extent of 2540 x 1270 at 96 dpi gives
// 96 x 48 pixels, and a control invisible at run time gets min(48, 32) = 32 as its height.
void TakeExtent(TOleControl& control) {
  SIZEL extent{};
  if (FAILED(control.OleObject()->GetExtent(DVASPECT_CONTENT, &extent))) return;
  RECT& b = control.bounds;
  if (b.right == b.left) b.right = b.left + HimetricToPixels(extent.cx);
  if (b.bottom == b.top) {
    LONG height = HimetricToPixels(extent.cy);
    if (control.MiscStatus() & OLEMISC_INVISIBLEATRUNTIME) height = std::min(height, kInvisibleControlHeight);
    b.bottom = b.top + height;
  }
}

// DISP_E_EXCEPTION is raised with the control's EXCEPINFO; any other status is returned for the
// caller's CheckOle. dispatch_ is set only in LoadControlFromStream.
HRESULT InvokeProperty(TOleControl& control, DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result) {
  IDispatch* dispatch = control.ControlDispatch();
  if (!dispatch) RaiseError(QT("The control is not loaded yet"));
  EXCEPINFO info{};
  UINT badArgument = 0;
  const HRESULT status = dispatch->Invoke(id, IID_NULL, 0, flags, &params, result, &info, &badArgument);
  if (status == DISP_E_EXCEPTION) RaiseInvokeError(status, info);
  return status;
}

}  // namespace

// slots_ holds one slot per entry of data.eventIds, in the same order, so EventSlot turns an id's
// position into its slot.
TOleControl::TOleControl(TOleControlData& data) : data_(data), slots_(data.eventIds.size()) {
  isChild = true;
  style = kChildControlStyle;
  // The destroy hook calls Shutdown with this control; the destructor unregisters the hook again.
  AddReleaseOnDestroy(&ShutdownOnDestroy, this);
}

// Shutdown returns at once if it already ran; the instance count drops only when CreateOleControl
// counted this control.
TOleControl::~TOleControl() {
  Shutdown();
  RemoveReleaseOnDestroy(&ShutdownOnDestroy, this);
  for (HFONT font : fonts_) ::DeleteObject(font);
  if (counted_) --data_.instanceCount;
}

TOleCtlIntf* TOleControl::NewSite() { return new TOleCtlIntf(*this); }

// A linear search; an id not in eventIds gives null.
TOleEventSlot* TOleControl::EventSlot(DISPID id) {
  const auto& ids = data_.eventIds;
  const auto found = std::find(ids.begin(), ids.end(), id);
  return found == ids.end() ? nullptr : &slots_[size_t(found - ids.begin())];
}

// enabled_ is kept even without a window; the window follows only once it exists.
void TOleControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (Window()) ::EnableWindow(Window(), enabled);
}

// Takes ownership of state and frees the previous block. LoadControlFromStream clears savedState_
// before passing the block to a stream.
void TOleControl::SetSavedState(HGLOBAL state) {
  if (savedState_) ::GlobalFree(savedState_);
  savedState_ = state;
}

// The old pair is released first; the new pointers are stored as already counted, as
// QueryInterface returns them.
void TOleControl::SetInPlaceInterfaces(IOleInPlaceObject* object, IOleInPlaceActiveObject* active) {
  ReleaseInterface(inPlaceObject_);
  ReleaseInterface(activeObject_);
  inPlaceObject_ = object;
  activeObject_ = active;
}

// The caption follows the name only while it still equals the old name. Renaming "Button1" to "OK"
// turns a caption "Button1" into "OK" and leaves "Press" as it is. When both stock flags are set,
// Caption is used.
void TOleControl::SetName(TextView name) {
  const Text previous = name_;
  name_ = Text(name);
  if (oleControl_) oleControl_->OnAmbientPropertyChange(kDisplayNameProperty);
  if (!dispatch_ || !(data_.stockFlags & (kStockCaption | kStockText))) return;
  const DISPID id = (data_.stockFlags & kStockCaption) ? kPropertyCaption : kPropertyText;
  try {
    OleVariant current;
    GetOleProperty(*this, id, current.Get());
    if (current.Get().vt != VT_BSTR) return;
    const BSTR text = current.Get().bstrVal;
    if (TextFromOle(text, SysStringLen(text)) != previous) return;
    OleVariant renamed;
    renamed.Get().vt = VT_BSTR;
    renamed.Get().bstrVal = ToOleStr(Utf16FromText(name_));
    SetOleProperty(*this, id, renamed.Get());
  } catch (const EScriptError&) {
    // A control that refuses its caption keeps its own.
  }
}

// Property notifications go to the site itself, and events under data_.eventsId go to the site's
// event dispatcher.
void TOleControl::Connect() {
  Advise(oleObject_, IID_IPropertyNotifySink, static_cast<IPropertyNotifySink*>(site_), propertyCookie_);
  Advise(oleObject_, data_.eventsId, site_->Events(), eventCookie_);
}

void TOleControl::Disconnect() {
  Unadvise(oleObject_, IID_IPropertyNotifySink, propertyCookie_);
  Unadvise(oleObject_, data_.eventsId, eventCookie_);
}

void TOleControl::ReleaseInterfaces() {
  ReleaseInterface(perPropertyBrowsing_);
  ReleaseInterface(dispatch_);
  ReleaseInterface(oleControl_);
}

void TOleControl::ShutdownOnDestroy(void* control) { static_cast<TOleControl*>(control)->Shutdown(); }

// Only a WM_SIZE on the control's own window, with an in-place object, passes the bounds on;
// placing_ stops the object's own resize from feeding back.
void TOleControl::AfterMessage(const host::kit::TKitMessage& message) {
  if (message.message != WM_SIZE || message.window != Window() || !inPlaceObject_ || placing_) return;
  // The object may move its window again: that second move is its own.
  placing_ = true;
  const RECT position = bounds;
  inPlaceObject_->SetObjectRects(&position, &kUnclipped);
  placing_ = false;
}

void TOleControl::WindowEnding() {
  const auto keep = Retain(this);
  Shutdown();
}

// shutDown_ makes this run once, so the destructor after WindowEnding does nothing more.
void TOleControl::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  // Deactivated first: the control takes its window down while its site
  // and its object still stand.
  if (inPlaceObject_) inPlaceObject_->InPlaceDeactivate();
  // A window already being destroyed is not destroyed a second time.
  if (Window() && !IsDestroyed()) ::DestroyWindow(Window());
  Disconnect();
  if (oleObject_) {
    // The object is closed before the site is taken from it, while the site still answers.
    oleObject_->Close(OLECLOSE_NOSAVE);
    oleObject_->SetClientSite(nullptr);
  }
  SetInPlaceInterfaces(nullptr, nullptr);
  ReleaseInterfaces();
  ReleaseInterface(persist_);
  ReleaseInterface(oleObject_);
  // Detach comes before Release, so any holder that keeps the site alive finds control_ null on
  // later calls.
  if (site_) {
    site_->Detach();
    site_->Release();
    site_ = nullptr;
  }
  SetSavedState(nullptr);
}

// Returns true when a window exists or is being made, which covers re-entry during loading or
// subclassing; it returns false only for controls invisible at run time, which get no window.
// Without a parent window the control is loaded but not activated. The guard resets
// creatingWindow_ on exceptions too.
bool TOleControl::MakeOwnWindow(HWND parentWindow) {
  if (Window() || creatingWindow_) return true;
  if (!oleObject_) RaiseError(QT("OLE control activation failed"));
  creatingWindow_ = true;
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{creatingWindow_};
  LoadControlFromStream(*this);
  if (miscStatus_ & OLEMISC_INVISIBLEATRUNTIME) return false;
  if (!parentWindow) return true;
  RECT position = bounds;
  oleObject_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, static_cast<IOleClientSite*>(site_), 0, parentWindow,
                     &position);
  // The site's OnInPlaceActivate sets inPlaceObject_, so a null one means activation never reached
  // the site.
  if (!inPlaceObject_) RaiseError(QT("OLE control activation failed"));
  HWND window = nullptr;
  if (FAILED(inPlaceObject_->GetWindow(&window)) || !window)
    RaiseError(QT("Could not obtain OLE control window handle"));
  // The object's own procedure is kept in previousProc before the kit's is installed; WM_NULL is
  // sent while this control is registered as under creation.
  previousProc = reinterpret_cast<WNDPROC>(host::kit::api::GetLong(window, GWLP_WNDPROC));
  host::kit::SetControlUnderCreation(this);
  host::kit::api::SetLong(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&host::kit::KitWndProc));
  host::kit::api::Send(window, WM_NULL, 0, 0);
  host::kit::SetControlUnderCreation(nullptr);
  // Hides the window when WS_VISIBLE is absent from style.
  if (!(style & WS_VISIBLE)) ::ShowWindow(window, SW_HIDE);
  return true;
}

// Returns at once once the object exists; counted_ keeps the instance counted only once across a
// retry after failure.
void CreateOleControl(TOleControl& control) {
  if (control.oleObject_) return;
  InitializeOle();
  TOleControlData& data = control.data_;
  if (!control.counted_) {
    ++data.instanceCount;
    control.counted_ = true;
  }
  // Tops fonts_ up to data.fontCount, so a retry creates only the missing fonts; a negative
  // lfHeight asks for a character height of 11.
  for (int i = int(control.fonts_.size()); i < data.fontCount; ++i) {
    host::kit::api::FontRecord logFont{};
    logFont.lfHeight = -11;
    logFont.lfCharSet = DEFAULT_CHARSET;
    constexpr char kFace[] = "Tahoma";
    std::copy(std::begin(kFace), std::end(kFace), logFont.lfFaceName);
    control.fonts_.push_back(host::kit::api::CreateFontOf(&logFont));
  }
  CreateControlInstance(control);
  control.InterfaceHook(control.oleObject_);
  CheckOle(control.oleObject_->GetMiscStatus(DVASPECT_CONTENT, &control.miscStatus_));
  control.site_ = control.NewSite();
  // kSiteAtPersistence delays the site, which LoadControlFromStream then sets if the object has
  // none.
  if (!(data.creationOptions & kSiteAtPersistence) &&
      ((control.miscStatus_ & OLEMISC_SETCLIENTSITEFIRST) || (data.creationOptions & kSiteAtCreation)))
    CheckOle(control.oleObject_->SetClientSite(static_cast<IOleClientSite*>(control.site_)));
  CheckOle(control.oleObject_->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&control.persist_)));
  if (control.miscStatus_ & OLEMISC_INVISIBLEATRUNTIME) control.style &= ~DWORD(WS_VISIBLE);
  if (!(control.miscStatus_ & OLEMISC_SIMPLEFRAME)) control.exStyle = 0;
  // Controls that act as labels or never UI-activate cannot take the focus.
  control.canFocus_ = !(control.miscStatus_ & (OLEMISC_ACTSLIKELABEL | OLEMISC_NOUIACTIVATE));
  TakeExtent(control);
}

void CreateControlInstance(TOleControl& control) {
  CheckOle(::CoCreateInstance(control.data_.classId, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                              IID_IOleObject, reinterpret_cast<void**>(&control.oleObject_)));
}

// loaded_ is set before any work, so after a failure later calls return at once without loading
// again.
void LoadControlFromStream(TOleControl& control) {
  if (control.loaded_) return;
  control.loaded_ = true;
  IOleObject* object = control.oleObject_;
  if (!object || !control.site_) RaiseError(QT("OLE control activation failed"));
  try {
    IOleClientSite* current = nullptr;
    // Sets the site only when the object has none, because CreateOleControl may already have given
    // it.
    if (FAILED(object->GetClientSite(&current)) || !current)
      CheckOle(object->SetClientSite(static_cast<IOleClientSite*>(control.site_)));
    if (current) current->Release();
    if (HGLOBAL state = control.savedState_) {
      // The pointer is cleared first because the stream made with TRUE frees the memory on
      // release; if no stream can be made, the block is freed here.
      control.savedState_ = nullptr;
      IStream* stream = nullptr;
      const HRESULT made = ::CreateStreamOnHGlobal(state, TRUE, &stream);
      if (FAILED(made)) {
        ::GlobalFree(state);
        RaiseOleError(made);
      }
      const HRESULT loaded = control.persist_->Load(stream);
      stream->Release();
      CheckOle(loaded);
    } else {
      CheckOle(control.persist_->InitNew());
    }
    CheckOle(object->QueryInterface(IID_IOleControl, reinterpret_cast<void**>(&control.oleControl_)));
    CheckOle(object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&control.dispatch_)));
    // Per-property browsing is optional; a failure leaves the pointer null.
    object->QueryInterface(IID_IPerPropertyBrowsing, reinterpret_cast<void**>(&control.perPropertyBrowsing_));
    control.Connect();
    // Reports each followed stock property through the site, so the kit copies take the control's
    // current values.
    for (const auto& followed : kFollowedStockProperties)
      if (control.data_.stockFlags & followed.flag) control.site_->OnChanged(followed.id);
    // DISPID_UNKNOWN tells the control that every ambient property may have changed.
    control.oleControl_->OnAmbientPropertyChange(DISPID_UNKNOWN);
    TakeExtent(control);
  } catch (...) {
    // Only the sinks and interfaces of this attempt are dropped; the object, the site and persist_
    // stay.
    control.Disconnect();
    control.ReleaseInterfaces();
    throw;
  }
}

void GetOleProperty(TOleControl& control, DISPID id, VARIANT& result) {
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  // Anything the caller's VARIANT held is cleared before the result is written.
  VariantClear(&result);
  CheckOle(InvokeProperty(control, id, DISPATCH_PROPERTYGET, none, &result));
}

void SetOleProperty(TOleControl& control, DISPID id, const VARIANT& value) {
  // A shallow copy: the caller still owns the value. Automation requires the single named argument
  // DISPID_PROPERTYPUT, and dispatch values are put by reference.
  VARIANT argument = value;
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&argument, &named, 1, 1};
  const WORD flags = value.vt == VT_DISPATCH ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
  CheckOle(InvokeProperty(control, id, flags, params, nullptr));
}

}  // namespace host::activex
