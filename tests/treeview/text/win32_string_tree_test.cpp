// A text tree's in-place editor under Windows (Wine): the editor is the
// system's edit control, typed into and ended with posted keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <vector>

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

// Fixture with a form that holds an editable lazy string tree with one root node; captions live in
// the texts map, so a test sees a committed edit by reading that map.
class StringTreeWin32 : public ::testing::Test {
 protected:
  // The editable flag is set by copying the options, including toEditable and writing them back
  // through SetMiscOptions. The node and its caption exist before Show, so the tree has something
  // to edit once its windows are up.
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
  // Reads the caption from the map; a node with no entry gets an empty String, which operator[]
  // also inserts.
  void GetText(TBaseLazyTree*, TLTNode* n, int, TVSTTextType, String& text) { text = texts[n]; }
  // Called only when an edit is accepted; a cancelled edit leaves the map as it was.
  void NewText(TBaseLazyTree*, TLTNode* n, int, const String& text) { texts[n] = text; }
  // Yields null when there is no edit link or the link is not a TStringEditLink, so callers must
  // check the handle before they use it.
  HWND Editor() {
    auto* link = dynamic_cast<TStringEditLink*>(tree->EditLink());
    return link ? reinterpret_cast<HWND>(link->Editor().Handle()) : nullptr;
  }
  // Posts one WM_CHAR per character with a repeat count of 1. Posted messages are handled only
  // when the loop is pumped, so callers wait with PumpUntil afterwards.
  void Type(HWND edit, const wchar_t* text) {
    for (; *text; ++text) ::PostMessageW(edit, WM_CHAR, *text, 1);
  }

  std::unique_ptr<Form> form;
  TLazyStringTree* tree = nullptr;
  TLTNode* node = nullptr;
  std::map<TLTNode*, String> texts;
};

TEST_F(StringTreeWin32, TheSystemEditBoxEditsACaption) {
  // NoColumn edits the node's main caption.
  ASSERT_TRUE(tree->StartEdit(node, NoColumn));
  HWND edit = Editor();
  ASSERT_TRUE(::IsWindow(edit));
  // The buffer of 32 wide characters holds the class name with its terminator; "Edit" is the
  // system edit control's class.
  wchar_t className[32] = {};
  ::GetClassNameW(edit, className, 32);
  EXPECT_EQ(std::wstring(className), L"Edit");
  EXPECT_TRUE(::IsWindowVisible(edit));
  EXPECT_GE(tree->EditLink()->EditorBounds().Width(), 30);
  // The whole text is selected: typing replaces it.
  Type(edit, L"typed");
  // Both "first" and "typed" have 5 characters, so this wait only shows the characters arrived.
  // The text check after Enter proves they replaced the old caption.
  ASSERT_TRUE(PumpUntil([&] { return ::GetWindowTextLengthW(edit) == 5; }));
  // A screenshot is taken only when QEL_SCREENSHOT names a file; the redraw first paints the typed
  // text and frame, so the image shows them.
  if (const char* path = std::getenv("QEL_SCREENSHOT")) {
    ::RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    SaveScreenshot(reinterpret_cast<HWND>(form->Handle()), path);
  }
  ::PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
  // Enter commits through NewText and ends the edit; after that the edit control stays but is
  // hidden.
  ASSERT_TRUE(PumpUntil([&] { return !tree->IsEditing(); }));
  EXPECT_EQ(texts[node], u"typed");
  EXPECT_FALSE(::IsWindowVisible(edit));

  // A second edit on the same node must get a usable editor handle again.
  ASSERT_TRUE(tree->StartEdit(node, NoColumn));
  edit = Editor();
  Type(edit, L"dropped");
  ::PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 1);
  // Escape ends the edit without NewText, so the map still holds "typed" and "dropped" is lost.
  ASSERT_TRUE(PumpUntil([&] { return !tree->IsEditing(); }));
  EXPECT_EQ(texts[node], u"typed");
  // The links of ended edits go once their messages are done.
  int rounds = 0;
  // The predicate first answers true on its 51st call, so this pumps about 50 rounds whatever
  // happens; the result is ignored.
  PumpUntil([&] { return ++rounds > 50; });
}

// A list that reloads whenever a caption is renamed: the new name goes in,
// the names are sorted and the tree is cleared and filled again.
class ReloadingListWin32 : public ::testing::Test {
 protected:
  // Besides the text handlers it counts OnEdited. Reload runs before Show, so the four names
  // already have nodes.
  void SetUp() override {
    form = FormAt(50, 50, 400, 300);
    form->SetCaption(u"Renamed in place, the list reloads");
    tree = PlaceOn<TLazyStringTree>(*form, 5, 5, 300, 200);
    tree->OnGetText = {this, &ReloadingListWin32::GetText};
    tree->OnNewText = {this, &ReloadingListWin32::NewText};
    tree->OnEdited = {this, &ReloadingListWin32::Edited};
    TLTMiscOptions misc = tree->TreeOptions().MiscOptions();
    misc.Include(toEditable);
    tree->TreeOptions().SetMiscOptions(misc);
    Reload();
    form->Show();
  }
  // Sorting first makes a node's Index equal its name's position in names. Clear frees every node,
  // so no node pointer survives a reload.
  void Reload() {
    std::sort(names.begin(), names.end());
    tree->Clear();
    for (std::size_t i = 0; i < names.size(); ++i) tree->AddChild(nullptr);
  }
  void GetText(TBaseLazyTree*, TLTNode* n, int, TVSTTextType, String& text) { text = names[n->Index]; }
  // The reload happens inside the commit, so the node being edited is freed while its edit ends.
  // Example: banana at index 1 becomes zucchini and the sort moves it to index 3.
  void NewText(TBaseLazyTree*, TLTNode* n, int, const String& text) {
    names[n->Index] = text;
    Reload();
  }
  void Edited(TBaseLazyTree*, TLTNode*, int) { ++edited; }
  // Walks the nodes in order and compares captions; it gives null for an unknown name, and
  // StartEdit on null then fails the assert.
  TLTNode* Named(const String& name) {
    for (TLTNode* n = tree->FirstNode(); n; n = tree->NextNode(n))
      if (names[n->Index] == name) return n;
    return nullptr;
  }
  // Starts editing a node, types over its caption and ends with a key.
  void Rename(const String& from, const wchar_t* to, WPARAM key) {
    // An ASSERT here leaves only Rename, not the calling test.
    ASSERT_TRUE(tree->StartEdit(Named(from), NoColumn));
    auto* link = dynamic_cast<TStringEditLink*>(tree->EditLink());
    HWND edit = reinterpret_cast<HWND>(link->Editor().Handle());
    for (const wchar_t* c = to; *c; ++c) ::PostMessageW(edit, WM_CHAR, *c, 1);
    // Waiting for this exact length shows the whole old caption was replaced before the ending key
    // is posted.
    const int length = static_cast<int>(std::wcslen(to));
    ASSERT_TRUE(PumpUntil([&] { return ::GetWindowTextLengthW(edit) == length; }));
    ::PostMessageW(edit, WM_KEYDOWN, key, 1);
    // The edit has ended only once IsEditing is false, and by then the reload inside NewText has
    // run.
    ASSERT_TRUE(PumpUntil([&] { return !tree->IsEditing(); }));
  }

  std::unique_ptr<Form> form;
  TLazyStringTree* tree = nullptr;
  std::vector<String> names = {u"apple", u"banana", u"cherry", u"damson"};
  int edited = 0;
};

TEST_F(ReloadingListWin32, RenamesByEnterAndByTabKeepTheTreeRunning) {
  // banana at index 1 becomes zucchini; the sort moves it to the end.
  Rename(u"banana", L"zucchini", VK_RETURN);
  EXPECT_EQ(names, (std::vector<String>{u"apple", u"cherry", u"damson", u"zucchini"}));
  EXPECT_EQ(edited, 1);
  // Tab's next node went with the reload: no edit follows.
  Rename(u"apple", L"mango", VK_TAB);
  // apple at index 0 became mango, which the sort puts between damson and zucchini.
  EXPECT_EQ(names, (std::vector<String>{u"cherry", u"damson", u"mango", u"zucchini"}));
  EXPECT_EQ(edited, 2);
  // The reload rebuilds exactly one root node per name, so a Tab-ended edit adds none.
  EXPECT_EQ(tree->RootNodeCount(), 4u);
  // The tree goes on: the links are freed and a third rename works.
  int rounds = 0;
  PumpUntil([&] { return ++rounds > 50; });
  // cherry is now at index 0; renamed banana, it stays first after the sort.
  Rename(u"cherry", L"banana", VK_RETURN);
  EXPECT_EQ(names.front(), u"banana");
  ::RedrawWindow(reinterpret_cast<HWND>(tree->Handle()), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  if (const char* path = std::getenv("QEL_SCREENSHOT")) SaveScreenshot(reinterpret_cast<HWND>(form->Handle()), path);
}

}  // namespace

}  // namespace win32_string_tree_test
