/*
 * Implements the reference-counted control tree: parent and child links, release pairs run at
 * teardown, per-control events, and a cached brush and font. A child joins its parent with an
 * extra reference and a ReleaseChild pair, which Teardown runs or LeaveParent removes.
 * TKitWindowBinding ties a window to its control through GWLP_USERDATA and a marking property, and
 * the window holds a reference until Unbind. DestroyControl destroys the window and lets its
 * messages tear the control down, or tears down at once when there is no live window.
 */
#include "host/kit/kit_control.h"

#include <algorithm>

#include "host/kit/dialog_keys.h"
#include "host/kit/kit_api.h"
#include "host/kit/kit_state.h"
#include "host/kit/window_class.h"
#include "runtime/error.h"
#include "runtime/base/ref.h"

using namespace runtime;

namespace host::kit {

COLORREF KitColor(uint32_t color) {
  // For example, 0x8000000F asks GetSysColor for colour 15, while 0x00FF0000 passes through
  // unchanged as a COLORREF.
  if (color & kSystemColorBit) return ::GetSysColor(int(color & 0x7F));
  return COLORREF(color);
}

TKitControl::~TKitControl() { Teardown(); }

void TKitControl::Teardown() {
  // Both the destructor and window destruction reach this, so the flag makes it run once.
  if (tornDown_) return;
  tornDown_ = true;
  if (window_ && !destroyed_) ::ShowWindow(window_, SW_HIDE);
  // The children's windows still stand: this runs before theirs are destroyed.
  const std::vector<TKitControl*> children = children_;
  for (TKitControl* child : children) {
    const auto keep = Retain(child);
    child->WindowEnding();
  }
  // Children release themselves through their pairs; a routine may add or
  // remove pairs of other controls, never of this one.
  std::vector<ReleasePair> pairs;
  // Swapping empties the member first, so routines that run here cannot change the vector being
  // iterated.
  pairs.swap(releaseOnDestroy_);
  for (const ReleasePair& pair : pairs) pair.routine(pair.object);
  children_.clear();
  events_.reset();
  if (ownsIcon_ && icon) ::DestroyIcon(icon);
  icon = nullptr;
  ownsIcon_ = false;
  if (brush_) ::DeleteObject(brush_);
  brush_ = nullptr;
  if (font_) ::DeleteObject(font_);
  font_ = nullptr;
  focusedChild = nullptr;
  activeForm = nullptr;
  defaultButton.Reset();
  cancelButton.Reset();
  // Each of these may still point at this control; clearing them prevents dangling pointers after
  // it goes.
  for (TKitControl* holder : {parent_, MainForm(), FormOf(*this)}) {
    if (!holder) continue;
    if (holder->activeForm == this) holder->activeForm = nullptr;
    if (holder->focusedChild == this) holder->focusedChild = nullptr;
  }
  LeaveParent();
}

void TKitControl::ReleaseChild(void* object) {
  auto* child = static_cast<TKitControl*>(object);
  // parent_ is cleared before Release, so a teardown caused by this release finds no parent and
  // does not edit the parent's list mid-iteration.
  child->parent_ = nullptr;
  child->Release();
}

void TKitControl::LeaveParent() {
  TKitControl* parent = parent_;
  if (!parent) return;
  parent_ = nullptr;
  auto& siblings = parent->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // The caller holds a reference of its own: this is never the last one.
  if (parent->RemoveReleaseOnDestroy(&ReleaseChild, this)) Release();
}

void TKitControl::SetParent(TKitControl* parent) {
  if (parent == parent_) return;
  // Walks the ancestors of the new parent; raising here leaves every link unchanged.
  for (TKitControl* above = parent; above; above = above->parent_)
    if (above == this) RaiseError(QT("A control cannot be placed inside itself"));
  // LeaveParent may drop the parent's reference, which may be the only other one.
  const auto keep = Retain(this);
  TKitControl* old = parent_;
  LeaveParent();
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(this);
    AddRef();
    parent->AddReleaseOnDestroy(&ReleaseChild, this);
  }
  if (window_) {
    HWND target = nullptr;
    // A parent without a window gets one made on demand; if that fails, the window becomes top
    // level.
    if (parent && (parent->window_ || CreateControlWindow(*parent))) target = parent->window_;
    ::SetParent(window_, target);
  }
  if (old) old->Changed();
  if (parent) parent->Changed();
  Changed();
  if (window_) ::InvalidateRect(window_, nullptr, TRUE);
}

void TKitControl::AddReleaseOnDestroy(TKitReleaseRoutine routine, void* object) {
  releaseOnDestroy_.push_back({routine, object});
}

bool TKitControl::RemoveReleaseOnDestroy(TKitReleaseRoutine routine, void* object) {
  auto found = std::find_if(releaseOnDestroy_.begin(), releaseOnDestroy_.end(),
                            [&](const ReleasePair& pair) { return pair.routine == routine && pair.object == object; });
  if (found == releaseOnDestroy_.end()) return false;
  releaseOnDestroy_.erase(found);
  return true;
}

void TKitControl::AddHandler(TKitHandler handler) { handlers_.push_back(handler); }

bool TKitControl::HasHandler(TKitHandler handler) const {
  return std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end();
}

void TKitControl::SetMessageEvent(TKitMessageEvent code, void* data) {
  if (!events_) events_ = std::make_unique<Events>();
  events_->onMessage = code;
  events_->onMessageData = data;
}

void TKitControl::SetCloseEvent(TKitCloseEvent code, void* data) {
  if (!events_) events_ = std::make_unique<Events>();
  events_->onClose = code;
  events_->onCloseData = data;
}

void TKitControl::SetOwnedIcon(HICON owned) {
  if (ownsIcon_ && icon) ::DestroyIcon(icon);
  icon = owned;
  ownsIcon_ = owned != nullptr;
}

HBRUSH TKitControl::BackgroundBrush() {
  // The cached brush is reused while the background colour is unchanged.
  if (brush_ && brushColor_ == background) return brush_;
  if (brush_) ::DeleteObject(brush_);
  brush_ = nullptr;
  // With the same colour, the parent's brush is shared and stays owned by the parent; for example,
  // a child on a form, both 0x8000000F, paints with the form's brush.
  if (parent_ && parent_->background == background) return parent_->BackgroundBrush();
  brush_ = ::CreateSolidBrush(KitColor(background));
  brushColor_ = background;
  return brush_;
}

HFONT TKitControl::Font() {
  // A negative lfHeight gives the character height rather than the cell height.
  if (!font_) SetFont(L"Tahoma", -11);
  return font_;
}

void TKitControl::SetFont(const wchar_t* face, int height) {
  api::FontRecord logFont{};
  logFont.lfHeight = height;
  logFont.lfCharSet = DEFAULT_CHARSET;
  const api::SysText faceName = api::SysName(face);
  // logFont is zeroed, so copying at most LF_FACESIZE - 1 characters leaves the face name
  // terminated.
  faceName.copy(logFont.lfFaceName, LF_FACESIZE - 1);
  HFONT made = api::CreateFontOf(&logFont);
  if (!made) return;
  HFONT old = font_;
  font_ = made;
  // The window is switched to the new font before the old one is deleted, so it never holds a
  // deleted font.
  if (window_) api::Send(window_, WM_SETFONT, WPARAM(font_), TRUE);
  if (old) ::DeleteObject(old);
}

namespace {

// Marks kit windows: GWL_USERDATA alone does not tell them from others.
const api::SysText kControlProperty = api::SysName(L"QelKitControl");

}  // namespace

TKitControl* ControlOfWindow(HWND window) {
  // Checking the property first keeps a foreign window's USERDATA from being read as a control
  // pointer.
  if (!window || !api::GetProperty(window, kControlProperty.c_str())) return nullptr;
  return reinterpret_cast<TKitControl*>(api::GetLong(window, GWLP_USERDATA));
}

void TKitWindowBinding::Bind(TKitControl& control, HWND window) {
  control.window_ = window;
  api::SetLong(window, GWLP_USERDATA, LONG_PTR(&control));
  api::SetProperty(window, kControlProperty.c_str(), HANDLE(1));
  // This is the window's reference, released in Unbind.
  control.AddRef();
}

void TKitWindowBinding::MarkDestroyed(TKitControl& control) { control.destroyed_ = true; }

void TKitWindowBinding::Unbind(TKitControl& control) {
  api::RemoveProperty(control.window_, kControlProperty.c_str());
  api::SetLong(control.window_, GWLP_USERDATA, 0);
  control.window_ = nullptr;
  control.Release();
}

void DestroyControl(TKitControl& control) {
  // Destroying the window may drop every other reference, so this keeps the control alive until
  // the call ends.
  const auto keep = Retain(&control);
  control.WindowEnding();
  if (control.Window() && !control.IsDestroyed())
    ::DestroyWindow(control.Window());
  else
    TKitWindowBinding::Teardown(control);
}

}  // namespace host::kit
