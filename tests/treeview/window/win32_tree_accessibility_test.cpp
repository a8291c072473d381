// A client reading a tree through the system's accessibility interface
// under Windows (Wine): WM_GETOBJECT makes the tree's objects, whose
// IAccessible face answers as a client would ask it.
#include <gtest/gtest.h>

#include <string>

#include "tests/toolkit/placed_control.h"
#include "tests/toolkit/win32_pump.h"
// After the toolkit's view of windows.h.
#include <oleacc.h>
#include "toolkit/controls/form.h"
#include "treeview/text/lazy_string_tree.h"

using namespace toolkit;
using namespace treeview;

namespace win32_tree_accessibility_test {

class NamedTree : public TCustomLazyStringTree {
 public:
  explicit NamedTree(Component* owner) : TCustomLazyStringTree(owner) { OnGetText = {this, &NamedTree::Text}; }

 private:
  void Text(TBaseLazyTree*, TLTNode* node, int, TVSTTextType, String& text) {
    text = u"Item " + IntToString(node->Index);
  }
};

VARIANT Self() {
  VARIANT self;
  ::VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  return self;
}

std::wstring NameOf(IAccessible* object) {
  BSTR name = nullptr;
  if (FAILED(object->get_accName(Self(), &name)) || !name) return L"<none>";
  std::wstring text(name, ::SysStringLen(name));
  ::SysFreeString(name);
  return text;
}

long NumberOf(HRESULT (STDMETHODCALLTYPE IAccessible::*read)(VARIANT, VARIANT*), IAccessible* object) {
  VARIANT value;
  ::VariantInit(&value);
  if (FAILED((object->*read)(Self(), &value)) || value.vt != VT_I4) return -1;
  return value.lVal;
}

class TreeAccessibilityWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    ::CoInitialize(nullptr);
    form = FormAt(50, 50, 400, 300);
    tree = PlaceOn<NamedTree>(*form, 5, 5, 300, 200);
    tree->SetCaption(u"Project");
    tree->SetRootNodeCount(5);
    form->Show();
    tree->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return tree->Focused(); }));
  }
  void TearDown() override {
    form.reset();
    ::CoUninitialize();
  }
  // The tree's own IAccessible, as a client's request made it. Wine 8 hands
  // no object out through AccessibleObjectFromWindow (not even the system's
  // own for a plain window: the interface's proxy is not registered there),
  // so the face is read in the process that made it.
  IAccessible* TreeObject() {
    ::SendMessageW(reinterpret_cast<HWND>(tree->Handle()), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    if (!tree->Accessibility().TreeObject) return nullptr;
    auto* object = static_cast<IAccessible*>(tree->Accessibility().TreeObject->PlatformObject());
    object->AddRef();
    return object;
  }

  std::unique_ptr<Form> form;
  NamedTree* tree = nullptr;
};

TEST_F(TreeAccessibilityWin32, AClientReadsTheTreeAndItsFocusedItem) {
  tree->SetFocusedNode(tree->RootNode()->FirstChild->NextSibling);
  IAccessible* object = TreeObject();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(NameOf(object), L"Project");
  EXPECT_EQ(NumberOf(&IAccessible::get_accRole, object), ROLE_SYSTEM_OUTLINE);
  long children = 0;
  ASSERT_EQ(object->get_accChildCount(&children), S_OK);
  EXPECT_EQ(children, 1);

  VARIANT focus;
  ::VariantInit(&focus);
  ASSERT_EQ(object->get_accFocus(&focus), S_OK);
  ASSERT_EQ(focus.vt, VT_DISPATCH);
  IAccessible* item = nullptr;
  ASSERT_EQ(focus.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&item)), S_OK);
  ::VariantClear(&focus);
  EXPECT_EQ(NameOf(item), L"Item 1");
  EXPECT_EQ(NumberOf(&IAccessible::get_accRole, item), ROLE_SYSTEM_OUTLINEITEM);
  EXPECT_TRUE(NumberOf(&IAccessible::get_accState, item) & STATE_SYSTEM_FOCUSED);
  long left = 0, top = 0, width = 0, height = 0;
  ASSERT_EQ(item->accLocation(&left, &top, &width, &height, Self()), S_OK);
  EXPECT_EQ(height, 18);
  POINT row{0, 18};
  ::ClientToScreen(reinterpret_cast<HWND>(tree->Handle()), &row);
  EXPECT_EQ(top, row.y) << "the second row";

  // The item follows the focus; the name follows the caption.
  tree->SetFocusedNode(tree->RootNode()->LastChild);
  EXPECT_EQ(NameOf(item), L"Item 4");
  tree->AccessibleName = u"Files of the project";
  EXPECT_EQ(NameOf(object), L"Files of the project");
  item->Release();
  object->Release();
}

TEST_F(TreeAccessibilityWin32, AnObjectKeptPastItsTreeIsNoLongerConnected) {
  IAccessible* object = TreeObject();
  ASSERT_NE(object, nullptr);
  form.reset();
  BSTR name = nullptr;
  EXPECT_EQ(object->get_accName(Self(), &name), CO_E_OBJNOTCONNECTED);
  object->Release();
}

}  // namespace win32_tree_accessibility_test
