// An in-place edit whose handlers change the tree: every way an edit ends
// (keys, the mouse, the focus, calls from code, a rebuilt window) against
// handlers that delete, sort, reset or collapse what the edit holds. The
// edit ends once, no freed node is touched (the sanitizer build checks)
// and the tree goes on working.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "tests/treeview/invariant_checker.h"
#include "toolkit/controls/custom_edit.h"
#include "toolkit/core/virtual_keys.h"
#include "toolkit/headless/headless_backend.h"
#include "treeview/header/lt_header.h"
#include "treeview/text/lazy_string_tree.h"
#include "treeview/text/string_edit_link.h"

namespace edit_handlers_test {

using namespace treeview;
using toolkit::String;

namespace {

// Each way the test ends an open edit, as carried out by End(). EndingName indexes its table by
// this enum's value, so the two lists must keep the same order. Keeps() treats the last two
// endings as cancelling.
enum class Ending {
  Enter, Tab, FocusLoss, Press, DoubleClick, SortFromCode, CollapseFromCode, FocusFromCode,
  ThemeRebuild, ReadingOrderRebuild, Escape, DeleteFromCode
};
// What Act() does to the tree from inside an edit handler. ActionName indexes its table by this
// enum's value, so the two lists must keep the same order.
enum class Action { None, DeleteNode, DeleteParent, Clear, Reload, Sort, ResetParent, CollapseParent, FocusOther };
// Where the handler acts: the first handler the edit's end fires (OnNewText
// when the text is kept), or the report (OnEdited, OnEditCancelled).
enum class Stage { First, Report };

// Looks the name up by the enum's integer value, so a new Ending needs its name added at the same
// position.
const char* EndingName(Ending e) {
  static const char* names[] = {"Enter",         "Tab",          "FocusLoss",        "Press",
                                "DoubleClick",   "SortFromCode", "CollapseFromCode", "FocusFromCode",
                                "ThemeRebuild",  "ReadingOrderRebuild", "Escape",   "DeleteFromCode"};
  return names[static_cast<int>(e)];
}
const char* ActionName(Action a) {
  static const char* names[] = {"None",  "DeleteNode",  "DeleteParent",   "Clear",     "Reload",
                                "Sort",  "ResetParent", "CollapseParent", "FocusOther"};
  return names[static_cast<int>(a)];
}
// True when the ending should keep the typed text and fire OnNewText. Escape and deleting the
// edited node from code cancel instead, so the test expects newTexts to be 0 for those two endings
// and 1 for the other ten.
bool Keeps(Ending e) { return e != Ending::Escape && e != Ending::DeleteFromCode; }

class EditHandlersTest : public ::testing::Test {
 protected:
  // The test body calls SetUp and TearDown again for every case, so this must build a complete
  // fresh tree each time. HandleNeeded creates the window that StartEdit needs in order to show
  // its editor, and toEditable allows editing at all. The handlers are hooked before Fill so that
  // every node is recorded in texts.
  void SetUp() override {
    backend = &toolkit::headless::Install();
    tree = std::make_unique<TLazyStringTree>(nullptr);
    tree->SetBounds(0, 0, 200, 200);
    tree->HandleNeeded();
    TLTMiscOptions misc = tree->TreeOptions().MiscOptions();
    misc.Include(toEditable);
    tree->TreeOptions().SetMiscOptions(misc);
    tree->OnGetText = {this, &EditHandlersTest::GetText};
    tree->OnNewText = {this, &EditHandlersTest::NewText};
    tree->OnEdited = {this, &EditHandlersTest::Edited};
    tree->OnEditCancelled = {this, &EditHandlersTest::Cancelled};
    tree->OnFreeNode = {this, &EditHandlersTest::Free};
    tree->OnCompareNodes = {this, &EditHandlersTest::Compare};
    // Fill runs after the handlers are hooked, so OnGetText can already answer for every node it
    // adds.
    Fill();
  }
  void TearDown() override { tree.reset(); }

  // folder (open) with a, b and c; then other.
  void Fill() {
    // Act's Reload case also calls Fill, so it must reassign every held pointer to the newly built
    // nodes.
    folder = Add(u"folder", nullptr);
    a = Add(u"a", folder);
    b = Add(u"b", folder);
    c = Add(u"c", folder);
    other = Add(u"other", nullptr);
    // Expanding folder makes a, b and c visible rows. Tab can then move from b to a neighbour, and
    // other's row lies below them for RowPoint.
    tree->SetNodeExpanded(folder, true);
  }
  // Creates the node and records its text. GetText and Compare both read the text back from texts.
  TLTNode* Add(const String& text, TLTNode* parent) {
    TLTNode* node = tree->AddChild(parent);
    texts[node] = text;
    return node;
  }

  void GetText(TBaseLazyTree*, TLTNode* node, int, TVSTTextType type, String& text) {
    // Answers only for ttNormal and only for nodes it knows. Static text, and any node missing
    // from the map, leave the tree's own value untouched.
    if (auto it = texts.find(node); type == ttNormal && it != texts.end()) text = it->second;
  }
  // Counts every accepted text. In Stage::First the handler's action runs here, before OnEdited,
  // so the tree is changed while it is still in the middle of accepting the text.
  void NewText(TBaseLazyTree*, TLTNode* node, int, const String& text) {
    texts[node] = text;
    ++newTexts;
    if (stage == Stage::First) Act();
  }
  // Remembers the reported node, so the test can check that it is b when no action interfered.
  void Edited(TBaseLazyTree*, TLTNode* node, int) {
    ++reports;
    reportedNode = node;
    Act();
  }
  // A cancel carries no node. It still counts as a report, so reports == 1 proves that exactly one
  // of Edited or Cancelled fired.
  void Cancelled(TBaseLazyTree*, int) {
    ++reports;
    Act();
  }
  // Sets to null any held pointer whose node the tree frees. Act, End and the checks then see
  // nullptr instead of a freed address. For example, once DeleteNode(b) runs, b is null.
  void Free(TBaseLazyTree*, TLTNode* node) {
    texts.erase(node);
    for (TLTNode** held : {&folder, &a, &b, &c, &other})
      if (*held == node) *held = nullptr;
  }
  // Compares the node texts. operator[] inserts an empty text for a node that is not in the map.
  void Compare(TBaseLazyTree*, TLTNode* one, TLTNode* two, int, int& result) {
    result = texts[one].compare(texts[two]);
  }

  // The handler acts once, on the first edit only.
  void Act() {
    // The action is taken and cleared before it runs. A later handler, or a handler that fires
    // again because of the action itself, then finds Action::None and does nothing.
    const Action now = action;
    action = Action::None;
    switch (now) {
      case Action::None: break;
      // Deletes the very node being edited.
      case Action::DeleteNode: tree->DeleteNode(b); break;
      case Action::DeleteParent: tree->DeleteNode(folder); break;
      case Action::Clear: tree->Clear(); break;
      case Action::Reload:
        // Clear frees every node, and Free nulls the held pointers. Fill then builds new nodes and
        // points the fixture at them.
        tree->Clear();
        Fill();
        break;
      // A descending sort turns a, b, c into c, b, a. This changes which node comes after the
      // edited b.
      case Action::Sort: tree->SortNode(folder, NoColumn, sdDescending); break;
      case Action::ResetParent: tree->ResetNode(folder); break;
      case Action::CollapseParent: tree->SetNodeExpanded(folder, false); break;
      case Action::FocusOther: tree->SetFocusedNode(other); break;
    }
  }

  // Null when no edit is open, or when the link is not a TStringEditLink. Callers use it only
  // while an edit is open.
  TStringEditLink* Link() { return dynamic_cast<TStringEditLink*>(tree->EditLink()); }
  // Sends the key straight to the editor control, the way a key pressed by the user would arrive.
  void Key(std::uint16_t key) { Link()->Editor().Perform(toolkit::msg::KeyDown, key, 0); }
  // Returns a point 2 pixels inside the left edge of the node's text rectangle, halfway down it.
  // For example, a rectangle with top 18 and bottom 36 gives y 27.
  toolkit::Point RowPoint(TLTNode* node) {
    const toolkit::Rect r = tree->DisplayRect(node, NoColumn, true);
    return {r.left + 2, (r.top + r.bottom) / 2};
  }

  // Both nodes and the click point are captured before the ending starts. The handlers run during
  // the ending and may free or move the nodes.
  void End(Ending ending, toolkit::Edit& elsewhere) {
    TLTNode* const theFolder = folder;
    TLTNode* const theOther = other;
    const toolkit::Point at = RowPoint(other);
    switch (ending) {
      case Ending::Enter: Key(toolkit::vk::Return); break;
      case Ending::Tab: Key(toolkit::vk::Tab); break;
      case Ending::FocusLoss: elsewhere.SetFocus(); break;
      case Ending::Press:
        // A full press and release on other's row, which lies outside the editor.
        tree->Perform(toolkit::msg::LButtonDown, toolkit::mkLButton, toolkit::PackPoint(at.x, at.y));
        tree->Perform(toolkit::msg::LButtonUp, 0, toolkit::PackPoint(at.x, at.y));
        break;
      case Ending::DoubleClick:
        tree->Perform(toolkit::msg::LButtonDblClk, toolkit::mkLButton, toolkit::PackPoint(at.x, at.y));
        tree->Perform(toolkit::msg::LButtonUp, 0, toolkit::PackPoint(at.x, at.y));
        break;
      case Ending::SortFromCode: tree->SortNode(theFolder, NoColumn, sdDescending); break;
      case Ending::CollapseFromCode: tree->ToggleNode(theFolder); break;
      case Ending::FocusFromCode: tree->SetFocusedNode(theOther); break;
      case Ending::ThemeRebuild:
        // After the theme message, the headless clock is advanced so that any timed work the
        // message started runs before End returns.
        tree->Perform(toolkit::msg::ThemeChanged, 0, 0);
        backend->AdvanceClock(600);
        break;
      // Changing the reading order is the second way this test makes the tree rebuild its window.
      case Ending::ReadingOrderRebuild: tree->SetBiDiMode(toolkit::BiDiMode::RightToLeft); break;
      case Ending::Escape: Key(toolkit::vk::Escape); break;
      // Deleting the edited node from code is one of the two endings that Keeps() treats as
      // cancelling.
      case Ending::DeleteFromCode: tree->DeleteNode(b); break;
    }
  }

  toolkit::headless::HeadlessBackend* backend = nullptr;
  std::unique_ptr<TLazyStringTree> tree;
  std::map<TLTNode*, String> texts;
  TLTNode* folder = nullptr;
  TLTNode* a = nullptr;
  TLTNode* b = nullptr;
  TLTNode* c = nullptr;
  TLTNode* other = nullptr;
  // Set per case and consumed once by Act.
  Action action = Action::None;
  // Chooses whether NewText or the report handler runs the action.
  Stage stage = Stage::First;
  int newTexts = 0;
  // Counts both OnEdited and OnEditCancelled.
  int reports = 0;
  TLTNode* reportedNode = nullptr;
};

const Ending kEndings[] = {Ending::Enter,        Ending::Tab,          Ending::FocusLoss,
                          Ending::Press,        Ending::DoubleClick,  Ending::SortFromCode,
                          Ending::CollapseFromCode, Ending::FocusFromCode, Ending::ThemeRebuild,
                          Ending::ReadingOrderRebuild, Ending::Escape, Ending::DeleteFromCode};
const Action kActions[] = {Action::None,        Action::DeleteNode, Action::DeleteParent,
                           Action::Clear,       Action::Reload,     Action::Sort,
                           Action::ResetParent, Action::CollapseParent, Action::FocusOther};

// Runs 2 stages × 12 endings × 9 actions, 216 cases in all, inside one test. The SCOPED_TRACE
// names the failing case.
TEST_F(EditHandlersTest, EveryEndingAgainstEveryHandlerEndsTheEditOnce) {
  for (Stage where : {Stage::First, Stage::Report})
    for (Ending ending : kEndings)
      for (Action act : kActions) {
        SCOPED_TRACE(std::string(EndingName(ending)) + " / " + ActionName(act) +
                     (where == Stage::First ? " / first handler" : " / report"));
        // Resets by hand between cases. The tree is destroyed first, so its OnFreeNode calls
        // finish before the map and counters are cleared.
        TearDown();
        texts.clear();
        newTexts = reports = 0;
        reportedNode = nullptr;
        SetUp();
        // A second control that can take the focus, for the FocusLoss ending.
        toolkit::Edit elsewhere(nullptr);
        elsewhere.HandleNeeded();
        ASSERT_TRUE(tree->StartEdit(b, NoColumn));
        // The editor opens with its whole text selected, so this replaces "b" with "renamed".
        Link()->Editor().SetSelText(u"renamed");
        // Stage and action are set only after StartEdit, so starting the edit triggers nothing.
        stage = where;
        action = act;
        End(ending, elsewhere);
        // Clears any action that was not consumed, so it cannot fire during the follow-up edit
        // below.
        action = Action::None;
        EXPECT_EQ(reports, 1) << "one report of the edit";
        EXPECT_EQ(newTexts, Keeps(ending) ? 1 : 0);
        // With an action the reported node may be freed or different, so b is checked only when
        // the handler does nothing.
        if (Keeps(ending) && act == Action::None) {
          EXPECT_EQ(reportedNode, b);
        }
        // Tab goes on to edit the next node when the handlers left one.
        if (tree->IsEditing()) {
          EXPECT_EQ(ending, Ending::Tab);
          ASSERT_NE(tree->FocusedNode(), nullptr);
          // With no action the node after b is c. After a descending sort (c, b, a) the node after
          // b is a.
          EXPECT_TRUE(tree->FocusedNode() == c || tree->FocusedNode() == a);
          tree->CancelEditNode();
        }
        EXPECT_EQ(tree->EditLink(), nullptr);
        // Runs the posted messages the ending left behind before the tree's invariants are
        // checked.
        backend->PumpAll();
        EXPECT_TREE_SOUND(*tree);
        // The tree goes on editing.
        TLTNode* node = tree->FirstNode();
        // Clear, Reload-free paths and deletions can leave the tree empty. A new root node gives
        // the follow-up edit something to edit.
        if (!node) node = Add(u"new", nullptr);
        const int before = reports;
        ASSERT_TRUE(tree->StartEdit(node, NoColumn));
        Link()->Editor().SetSelText(u"again");
        Key(toolkit::vk::Return);
        EXPECT_FALSE(tree->IsEditing());
        EXPECT_EQ(reports, before + 1);
        // The follow-up edit reached OnNewText, which shows the tree still edits normally after
        // the case.
        EXPECT_EQ(texts[node], u"again");
        backend->PumpAll();
      }
}

}  // namespace

}  // namespace edit_handlers_test
