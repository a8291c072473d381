// A text tree's in-place editor under Windows (Wine): the editor is the
// system's edit control, typed into and ended with posted keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "tests/toolkit/placed_control.h"
#include "tests/toolkit/win32_pump.h"
#include "tests/toolkit/win32_screenshot.h"
#include "toolkit/controls/form.h"
#include "treeview/text/lazy_string_tree.h"
#include "treeview/text/string_edit_link.h"

namespace win32_string_tree_test {

using namespace toolkit;
using namespace treeview;

namespace {

class StringTreeWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    form = FormAt(50, 50, 400, 300);
    tree = PlaceOn<TLazyStringTree>(*form, 5, 5, 300, 200);
    tree->OnGetText = {this, &StringTreeWin32::GetText};
    tree->OnNewText = {this, &StringTreeWin32::NewText};
    TLTMiscOptions misc = tree->TreeOptions().MiscOptions();
    misc.Include(toEditable);
    tree->TreeOptions().SetMiscOptions(misc);
    node = tree->AddChild(nullptr);
    texts[node] = u"first";
    form->Show();
  }
  void GetText(TBaseLazyTree*, TLTNode* n, int, TVSTTextType, String& text) { text = texts[n]; }
  void NewText(TBaseLazyTree*, TLTNode* n, int, const String& text) { texts[n] = text; }
  HWND Editor() {
    auto* link = dynamic_cast<TStringEditLink*>(tree->EditLink());
    return link ? reinterpret_cast<HWND>(link->Editor().Handle()) : nullptr;
  }
  void Type(HWND edit, const wchar_t* text) {
    for (; *text; ++text) ::PostMessageW(edit, WM_CHAR, *text, 1);
  }

  std::unique_ptr<Form> form;
  TLazyStringTree* tree = nullptr;
  TLTNode* node = nullptr;
  std::map<TLTNode*, String> texts;
};

TEST_F(StringTreeWin32, TheSystemEditBoxEditsACaption) {
  ASSERT_TRUE(tree->StartEdit(node, NoColumn));
  HWND edit = Editor();
  ASSERT_TRUE(::IsWindow(edit));
  wchar_t className[32] = {};
  ::GetClassNameW(edit, className, 32);
  EXPECT_EQ(std::wstring(className), L"Edit");
  EXPECT_TRUE(::IsWindowVisible(edit));
  EXPECT_GE(tree->EditLink()->EditorBounds().Width(), 30);
  // The whole text is selected: typing replaces it.
  Type(edit, L"typed");
  ASSERT_TRUE(PumpUntil([&] { return ::GetWindowTextLengthW(edit) == 5; }));
  if (const char* path = std::getenv("QEL_SCREENSHOT")) {
    ::RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    SaveScreenshot(reinterpret_cast<HWND>(form->Handle()), path);
  }
  ::PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
  ASSERT_TRUE(PumpUntil([&] { return !tree->IsEditing(); }));
  EXPECT_EQ(texts[node], u"typed");
  EXPECT_FALSE(::IsWindowVisible(edit));

  ASSERT_TRUE(tree->StartEdit(node, NoColumn));
  edit = Editor();
  Type(edit, L"dropped");
  ::PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 1);
  ASSERT_TRUE(PumpUntil([&] { return !tree->IsEditing(); }));
  EXPECT_EQ(texts[node], u"typed");
  // The links of ended edits go once their messages are done.
  int rounds = 0;
  PumpUntil([&] { return ++rounds > 50; });
}

}  // namespace

}  // namespace win32_string_tree_test
