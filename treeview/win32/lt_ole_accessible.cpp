// The IAccessible face of a tree's accessible objects (Windows only): each
// call asks the object, which names its tree weakly, so a client that keeps
// the face after the tree is gone is told it is no longer connected.
#include "toolkit/win32/windows_api.h"

#include <oleacc.h>

#include "toolkit/win32/com_object.h"
#include "treeview/model/accessibility.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

namespace {

// The interface id through __uuidof: MinGW's oleacc and uuid libraries both
// define IID_IAccessible, and a program that takes both would not link.
class TLTOleAccessible final : public toolkit::win32::ComObject<IAccessible> {
 public:
  explicit TLTOleAccessible(const std::shared_ptr<ILTAccessible>& object)
      : ComObject(__uuidof(IAccessible)), object_(object) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    // IDispatch is answered here with this object; every other id goes to ComObject.
    if (out && riid == IID_IDispatch) {
      *out = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    return ComObject::QueryInterface(riid, out);
  }

  // No type information: clients call the IAccessible members directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // Gives the parent accessible object, or the standard object of the tree's window for the top
  // object. Without a handle it returns S_FALSE, and once the object or tree is gone it returns
  // CO_E_OBJNOTCONNECTED.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    std::shared_ptr<ILTAccessible> object;
    TBaseLazyTree* tree = Live(object);
    if (!tree) return CO_E_OBJNOTCONNECTED;
    if (std::shared_ptr<ILTAccessible> up = object->Parent()) return Dispatch(*up, parent);
    if (!tree->HandleAllocated()) return S_FALSE;
    // The tree's parent is its window's own object.
    return ::AccessibleObjectFromWindow(reinterpret_cast<HWND>(tree->Handle()), static_cast<DWORD>(OBJID_WINDOW),
                                        IID_IDispatch, reinterpret_cast<void**>(parent));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (!count) return E_POINTER;
    std::shared_ptr<ILTAccessible> object;
    if (!Live(object)) return CO_E_OBJNOTCONNECTED;
    *count = object->ChildCount();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    std::shared_ptr<ILTAccessible> object;
    if (!Live(object)) return CO_E_OBJNOTCONNECTED;
    // Only numeric child ids are taken; the number goes to Child unchanged. An unknown child is
    // E_INVALIDARG.
    if (child.vt != VT_I4) return E_INVALIDARG;
    std::shared_ptr<ILTAccessible> found = object->Child(child.lVal);
    return found ? Dispatch(*found, out) : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
    // The text members answer only for CHILDID_SELF. An empty string gives S_FALSE with a null
    // BSTR.
    return Text(child, out, [](ILTAccessible& object) { return object.Name(); });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
    return Text(child, out, [](ILTAccessible& object) { return object.Value(); });
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
    return Text(child, out, [](ILTAccessible& object) { return object.Description(); });
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
    return Number(child, out, [](ILTAccessible& object) { return static_cast<long>(object.Role()); });
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
    return Number(child, out, [](ILTAccessible& object) { return static_cast<long>(object.State()); });
  }
  // Help, topic, shortcut and default action are never given: S_FALSE with null output, and topic
  // 0.
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* out) override { return Nothing(out); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
    if (topic) *topic = 0;
    return Nothing(file);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* out) override { return Nothing(out); }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR* out) override { return Nothing(out); }
  // The tree's focus is its item while a node is focused, else itself.
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
    if (!out) return E_POINTER;
    ::VariantInit(out);
    std::shared_ptr<ILTAccessible> object;
    TBaseLazyTree* tree = Live(object);
    if (!tree) return CO_E_OBJNOTCONNECTED;
    // An unfocused tree answers S_FALSE with an empty VARIANT.
    if (!tree->Focused()) return S_FALSE;
    if (std::shared_ptr<ILTAccessible> item = object->Child(1)) {
      out->vt = VT_DISPATCH;
      return Dispatch(*item, &out->pdispVal);
    }
    out->vt = VT_I4;
    out->lVal = CHILDID_SELF;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
    if (!out) return E_POINTER;
    ::VariantInit(out);
    return S_FALSE;
  }
  // Selecting, default action and setting name or value are not offered by this face.
  HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    if (!left || !top || !width || !height) return E_POINTER;
    *left = *top = *width = *height = 0;
    std::shared_ptr<ILTAccessible> object;
    if (!Live(object)) return CO_E_OBJNOTCONNECTED;
    // Only the object itself has a location; failures leave all four outputs at 0.
    if (!IsSelf(child)) return E_INVALIDARG;
    const toolkit::Rect r = object->Location();
    *left = r.left;
    *top = r.top;
    *width = r.Width();
    *height = r.Height();
    return S_OK;
  }
  // Navigates only from the object itself, and only to its first or last child. Every other
  // direction gives S_FALSE.
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* out) override {
    if (!out) return E_POINTER;
    ::VariantInit(out);
    std::shared_ptr<ILTAccessible> object;
    if (!Live(object)) return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(start)) return E_INVALIDARG;
    std::shared_ptr<ILTAccessible> found;
    if (direction == NAVDIR_FIRSTCHILD) found = object->Child(1);
    if (direction == NAVDIR_LASTCHILD) found = object->Child(object->ChildCount());
    if (!found) return S_FALSE;
    out->vt = VT_DISPATCH;
    return Dispatch(*found, &out->pdispVal);
  }
  // Children are tried in order 1 to ChildCount, and the first whose location holds the point
  // wins. Failing that, the object itself answers if the point is inside it, else S_FALSE.
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override {
    if (!out) return E_POINTER;
    ::VariantInit(out);
    std::shared_ptr<ILTAccessible> object;
    if (!Live(object)) return CO_E_OBJNOTCONNECTED;
    const toolkit::Point point{static_cast<int>(x), static_cast<int>(y)};
    for (int number = 1; number <= object->ChildCount(); ++number) {
      std::shared_ptr<ILTAccessible> child = object->Child(number);
      if (child && child->Location().Contains(point)) {
        out->vt = VT_DISPATCH;
        return Dispatch(*child, &out->pdispVal);
      }
    }
    if (!object->Location().Contains(point)) return S_FALSE;
    out->vt = VT_I4;
    out->lVal = CHILDID_SELF;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }

 private:
  // The object and its tree while both live; nil otherwise.
  TBaseLazyTree* Live(std::shared_ptr<ILTAccessible>& object) const {
    // The strong pointer stays with the caller for the whole call, so the object cannot vanish
    // midway.
    object = object_.lock();
    return object ? object->Tree() : nullptr;
  }
  static bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }
  static HRESULT Dispatch(ILTAccessible& object, IDispatch** out) {
    // Another object's PlatformObject is taken as its IAccessible. QueryInterface adds the
    // reference the caller receives, and a missing face gives E_FAIL.
    auto* face = static_cast<IAccessible*>(object.PlatformObject());
    if (!face) return E_FAIL;
    return face->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(out));
  }
  static HRESULT Nothing(BSTR* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return S_FALSE;
  }
  template <class Read>
  HRESULT Text(const VARIANT& child, BSTR* out, Read read) const {
    if (!out) return E_POINTER;
    *out = nullptr;
    std::shared_ptr<ILTAccessible> object;
    if (!Live(object)) return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child)) return E_INVALIDARG;
    const toolkit::String text = read(*object);
    if (text.empty()) return S_FALSE;
    *out = ::SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
  }
  template <class Read>
  HRESULT Number(const VARIANT& child, VARIANT* out, Read read) const {
    if (!out) return E_POINTER;
    ::VariantInit(out);
    std::shared_ptr<ILTAccessible> object;
    if (!Live(object)) return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child)) return E_INVALIDARG;
    out->vt = VT_I4;
    out->lVal = read(*object);
    return S_OK;
  }

  // Weak, so the face keeps neither object nor tree alive.
  std::weak_ptr<ILTAccessible> object_;
};

}  // namespace

std::shared_ptr<void> NewOleAccessible(const std::shared_ptr<ILTAccessible>& object) {
  // The deleter releases a reference instead of deleting, so COM reference counting decides when
  // the face goes and clients holding references keep it.
  return std::shared_ptr<void>(static_cast<IAccessible*>(new TLTOleAccessible(object)),
                               [](void* face) { static_cast<IAccessible*>(face)->Release(); });
}

std::intptr_t AccessibleObjectResult(ILTAccessible& object, std::uintptr_t wParam) {
  auto* face = static_cast<IAccessible*>(object.PlatformObject());
  // Returns 0 when the object has no platform face. Otherwise the wParam is passed through to
  // LresultFromObject.
  return face ? static_cast<std::intptr_t>(::LresultFromObject(__uuidof(IAccessible), wParam, face)) : 0;
}

}  // namespace treeview
