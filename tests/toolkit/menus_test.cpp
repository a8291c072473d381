/*
 * Builds menus of MenuItem trees at run time and checks what the tree and its menu report.
 * CountingMenu counts Changed calls, the points at which a platform menu would be rebuilt. AddItem
 * creates each item with a component owner separate from its tree parent and can hook its click
 * into a shared Clicks log. The tests cover the tree's shape and notifications, moving and freeing
 * items, rejected inserts, automatic checks in radio groups, shortcut lookup, and a main menu
 * outliving its form.
 */
#include <gtest/gtest.h>

#include <memory>

#include "headless_fixture.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/popup_menu.h"
#include "toolkit/core/exceptions.h"

using namespace toolkit;

namespace {

// Records each clicked item in order, so tests can check both which clicks fired and how many.
struct Clicks : Object {
  std::vector<MenuItem*> items;
  void Clicked(Object* sender) { items.push_back(static_cast<MenuItem*>(sender)); }
};

// A menu that counts the changes its platform menu would be rebuilt for.
class CountingMenu : public PopupMenu {
 public:
  using PopupMenu::PopupMenu;
  int changes = 0;
  // Counts each Changed call, so tests can check how many changes a run of edits reports.
  void Changed() override { ++changes; }
};

// The owner (a form or menu) is separate from the parent item in the tree; Add is what links the
// item into the tree.
MenuItem* AddItem(MenuItem& parent, Component* owner, const String& caption, Clicks* clicks = nullptr) {
  auto* item = new MenuItem(owner);
  item->SetCaption(caption);
  if (clicks) item->OnClick = NotifyEvent(clicks, &Clicks::Clicked);
  parent.Add(item);
  return item;
}

using MenuTest = HeadlessTest;

TEST_F(MenuTest, ItemsBuiltAtRunTimeFormATreeThatTellsItsMenu) {
  Form form(nullptr);
  auto* menu = new CountingMenu(&form);
  MenuItem* file = AddItem(menu->Items(), &form, u"&File");
  MenuItem* open = AddItem(*file, &form, u"&Open ...");
  MenuItem* line = AddItem(*file, &form, u"-");
  MenuItem* quit = AddItem(*file, &form, u"E&xit");
  // Four adds give four changes, one for each Add wherever it sits in the tree.
  EXPECT_EQ(menu->changes, 4);
  EXPECT_EQ(file->Count(), 3);
  EXPECT_EQ(quit->Parent(), file);
  EXPECT_EQ(quit->GetMenu(), menu);
  EXPECT_TRUE(line->IsLine());
  // Find matches the caption without its '&', so "E&xit" is found as "Exit".
  EXPECT_EQ(file->Find(u"Exit"), quit);
  EXPECT_EQ(menu->Items().Find(u"Edit"), nullptr);

  // State changes reach the menu once each; setting the same value does not.
  open->SetShortCut(MakeShortCut('O', ssCtrl));
  EXPECT_EQ(open->ShortCutText(), u"Ctrl+O");
  open->SetEnabled(false);
  open->SetEnabled(false);
  open->SetImageIndex(2);
  // The 4 adds, plus one each for the shortcut, the first SetEnabled(false) and the image index,
  // give 7. The repeated SetEnabled(false) adds nothing.
  EXPECT_EQ(menu->changes, 7);

  // Moving an item within its parent and into another.
  file->Insert(0, quit);
  EXPECT_EQ(file->IndexOf(quit), 0);
  // quit leaves index 0 before it is placed, so the requested index 3 lands it last, at 2.
  file->Insert(3, quit);
  EXPECT_EQ(file->IndexOf(quit), 2);
  MenuItem* edit = AddItem(menu->Items(), &form, u"&Edit");
  // Adding an item that already has a parent moves it, which leaves file with 2 items.
  edit->Add(open);
  EXPECT_EQ(open->Parent(), edit);
  EXPECT_EQ(file->Count(), 2);

  // Freeing an item frees its sub-items and leaves its parent.
  const int quitCommand = quit->Command();
  delete file;
  EXPECT_EQ(menu->Items().Count(), 1);
  // open was moved to edit before the delete and so survives; only file's own children go.
  EXPECT_EQ(MenuItem::FromCommand(quitCommand), nullptr);  // quit went with file
  EXPECT_EQ(MenuItem::FromCommand(open->Command()), open);
  edit->Clear();
  EXPECT_EQ(edit->Count(), 0);
}

TEST_F(MenuTest, BadInsertsFailClearly) {
  PopupMenu menu(nullptr);
  MenuItem* parent = AddItem(menu.Items(), &menu, u"a");
  MenuItem* child = AddItem(*parent, &menu, u"b");
  // Adding an item's ancestor, the item itself, or null all throw InvalidOperation.
  EXPECT_THROW(child->Add(parent), InvalidOperation);
  EXPECT_THROW(parent->Add(parent), InvalidOperation);
  EXPECT_THROW(parent->Add(nullptr), InvalidOperation);
  auto* loose = new MenuItem(&menu);
  // parent has one child, so index 5 and Items(1) are both out of range and throw ListError.
  EXPECT_THROW(parent->Insert(5, loose), ListError);
  EXPECT_THROW(parent->Items(1), ListError);
  // An item never added has no menu.
  EXPECT_EQ(loose->GetMenu(), nullptr);
}

TEST_F(MenuTest, ClicksCheckRadioGroupsAndSkipDisabledItems) {
  PopupMenu menu(nullptr);
  Clicks clicks;
  MenuItem* a = AddItem(menu.Items(), &menu, u"a", &clicks);
  MenuItem* b = AddItem(menu.Items(), &menu, u"b", &clicks);
  MenuItem* c = AddItem(menu.Items(), &menu, u"c", &clicks);
  MenuItem* other = AddItem(menu.Items(), &menu, u"other group", &clicks);
  for (MenuItem* item : {a, b, c, other}) {
    item->SetRadioItem(true);
    item->AutoCheck = true;
  }
  // Moves other into group 1, so checks in group 0 leave it alone.
  other->SetGroupIndex(1);
  other->SetChecked(true);
  a->Click();
  // Clicking b checks it and unchecks a, which shares b's group.
  b->Click();
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_TRUE(other->Checked());  // another group keeps its check
  b->Click();                     // a radio item stays checked
  EXPECT_TRUE(b->Checked());

  // Not a radio item, so AutoCheck toggles it on each click.
  MenuItem* toggle = AddItem(menu.Items(), &menu, u"wrap", &clicks);
  toggle->AutoCheck = true;
  toggle->Click();
  EXPECT_TRUE(toggle->Checked());
  toggle->Click();
  EXPECT_FALSE(toggle->Checked());

  c->SetEnabled(false);
  // A disabled item's click neither checks it nor reaches OnClick.
  c->Click();
  EXPECT_FALSE(c->Checked());
  // b appears twice because clicking a checked radio item still fires OnClick.
  EXPECT_EQ(clicks.items, (std::vector<MenuItem*>{a, b, b, toggle, toggle}));
}

TEST_F(MenuTest, AShortCutClicksTheVisibleEnabledItemAnywhereInTheTree) {
  MainMenu menu(nullptr);
  Clicks clicks;
  MenuItem* file = AddItem(menu.Items(), &menu, u"File");
  MenuItem* save = AddItem(*file, &menu, u"Save", &clicks);
  MenuItem* hidden = AddItem(*file, &menu, u"Hidden", &clicks);
  save->SetShortCut(MakeShortCut('S', ssCtrl));
  hidden->SetShortCut(MakeShortCut('H', ssCtrl));
  hidden->SetVisible(false);
  // Only the visible, enabled Save matches, and IsShortCut clicks it. Hidden, scNone and disabled
  // lookups return false without clicking anything.
  EXPECT_TRUE(menu.IsShortCut(MakeShortCut('S', ssCtrl)));
  EXPECT_FALSE(menu.IsShortCut(MakeShortCut('H', ssCtrl)));
  EXPECT_FALSE(menu.IsShortCut(scNone));
  save->SetEnabled(false);
  EXPECT_FALSE(menu.IsShortCut(MakeShortCut('S', ssCtrl)));
  EXPECT_EQ(clicks.items, std::vector<MenuItem*>{save});
}

TEST_F(MenuTest, AMainMenuForgetsItsWindowWhenTheWindowGoes) {
  MainMenu menu(nullptr);
  auto form = std::make_unique<Form>(nullptr);
  menu.SetWindow(form.get());
  AddItem(menu.Items(), &menu, u"File");
  EXPECT_EQ(menu.Window(), form.get());
  // Destroying the form clears the menu's Window.
  form.reset();
  EXPECT_EQ(menu.Window(), nullptr);
}

}  // namespace
