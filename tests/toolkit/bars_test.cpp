/*
 * Checks the status bar's panels, the tool bar's check and group buttons, and its row of buttons
 * with mouse clicks, drop-down menus and hints, on the headless backend. BarTest gives each test a
 * 640 by 480 form owned by a unique_ptr; bars and menus made with the form as owner are freed with
 * it. Clicks records every OnClick or OnPopup sender in order, so tests compare both the count and
 * the order. Mouse input goes to the backend in screen coordinates, converted from the bar's
 * client coordinates.
 */
#include <gtest/gtest.h>

#include <memory>

#include "headless_fixture.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/popup_menu.h"
#include "toolkit/controls/status_bar.h"
#include "toolkit/controls/tool_bar.h"
#include "toolkit/core/exceptions.h"

using namespace toolkit;

namespace {

class BarTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    form = std::make_unique<Form>(nullptr);
    form->SetBounds(0, 0, 640, 480);
  }
  std::unique_ptr<Form> form;
};

struct Clicks : Object {
  std::vector<Object*> senders;
  void Clicked(Object* sender) { senders.push_back(sender); }
};

// A status bar starts bottom-aligned; its panels get widths 240, 40, 50, 100 and 0, and a panel
// index past the end throws.
TEST_F(BarTest, StatusPanelsKeepTextsWidthsAndAlignments) {
  auto* bar = new StatusBar(form.get());
  bar->SetParent(form.get());
  bar->SetBounds(0, 460, 640, 19);
  EXPECT_EQ(bar->GetAlign(), Align::Bottom);
  // The panels' geometry below follows the bar's own width, not the form's.
  bar->SetAlign(Align::None);
  const int widths[] = {240, 40, 50, 100, 0};
  for (int width : widths) bar->AddPanel().SetWidth(width);
  bar->Panels(0).SetText(u" 0 Lines - @0,0 - (0,0)");
  for (int i : {1, 2, 3}) bar->Panels(i).SetAlignment(Alignment::Center);
  bar->Panels(1).SetText(u"INS");
  EXPECT_EQ(bar->Panels(0).Text(), u" 0 Lines - @0,0 - (0,0)");
  EXPECT_EQ(bar->Panels(1).Text(), u"INS");
  EXPECT_EQ(bar->Panels(4).Text(), u"");
  EXPECT_EQ(bar->Panels(2).GetAlignment(), Alignment::Center);
  EXPECT_EQ(bar->Panels(4).GetAlignment(), Alignment::LeftJustify);
  EXPECT_THROW(bar->Panels(5), ListError);

  // Panels stand side by side; the last takes the rest of the bar.
  EXPECT_EQ(bar->PanelRect(0), (Rect{0, 0, 240, 19}));
  // Rects add up the widths: 240-280, 280-330, 330-430, and the last runs from 430 to the bar's
  // right edge.
  EXPECT_EQ(bar->PanelRect(1), (Rect{240, 0, 280, 19}));
  EXPECT_EQ(bar->PanelRect(3), (Rect{330, 0, 430, 19}));
  EXPECT_EQ(bar->PanelRect(4), (Rect{430, 0, 640, 19}));
  bar->SetBounds(0, 460, 800, 19);
  EXPECT_EQ(bar->PanelRect(4).right, 800);
  // A bar narrower than its panels cuts them at its edge.
  bar->SetBounds(0, 460, 260, 19);
  // At 260 wide, panel 1 is cut to 240-260 and panel 3 starts and ends at 260.
  EXPECT_EQ(bar->PanelRect(1), (Rect{240, 0, 260, 19}));
  EXPECT_EQ(bar->PanelRect(3), (Rect{260, 0, 260, 19}));
  // A negative width is stored as 0.
  bar->Panels(0).SetWidth(-5);
  EXPECT_EQ(bar->Panels(0).Width(), 0);
  bar->ClearPanels();
  EXPECT_EQ(bar->PanelCount(), 0);
  // Unlike Panels, PanelRect gives an empty rect for a missing panel instead of throwing.
  EXPECT_EQ(bar->PanelRect(0), Rect{});
}

// Buttons by index: 0 plain, 1-3 check, 4 separator, 5 check; wholeWord and regex form one group,
// lone a group of its own.
TEST_F(BarTest, ToolButtonsCheckToggleAndGroupsKeepOneDown) {
  ToolBar bar(nullptr);
  Clicks clicks;
  ToolButton* plain = bar.AddButton();
  ToolButton* matchCase = bar.AddButton(ToolButtonStyle::Check);
  ToolButton* wholeWord = bar.AddButton(ToolButtonStyle::Check);
  ToolButton* regex = bar.AddButton(ToolButtonStyle::Check);
  bar.AddButton(ToolButtonStyle::Separator);
  ToolButton* lone = bar.AddButton(ToolButtonStyle::Check);
  wholeWord->SetGrouped(true);
  regex->SetGrouped(true);
  lone->SetGrouped(true);  // a separator ends the group before it
  for (int i = 0; i < bar.ButtonCount(); ++i) bar.Buttons(i)->OnClick = NotifyEvent(&clicks, &Clicks::Clicked);

  plain->Click();
  EXPECT_FALSE(plain->Down());
  matchCase->Click();
  EXPECT_TRUE(matchCase->Down());
  matchCase->Click();
  EXPECT_FALSE(matchCase->Down());

  // Pressing wholeWord lifts regex in its group; lone, in another group, stays down.
  regex->Click();
  lone->Click();
  wholeWord->Click();
  EXPECT_TRUE(wholeWord->Down());
  EXPECT_FALSE(regex->Down());
  EXPECT_TRUE(lone->Down());
  wholeWord->Click();  // the down button of a group stays down
  EXPECT_TRUE(wholeWord->Down());
  // With AllowAllUp the group's down button can be lifted.
  bar.AllowAllUp = true;
  wholeWord->Click();
  EXPECT_FALSE(wholeWord->Down());

  regex->SetEnabled(false);
  regex->Click();
  bar.Buttons(4)->Click();  // separators do nothing
  EXPECT_FALSE(regex->Down());
  // Eight clicks fire: plain, matchCase twice, regex, lone and wholeWord three times; the disabled
  // button and the separator fire none.
  EXPECT_EQ(clicks.senders.size(), 8u);
  EXPECT_EQ(clicks.senders.front(), plain);
}

// A tool bar starts top-aligned; its buttons are newFile, open (drop-down), a separator and run.
TEST_F(BarTest, ButtonsLieInARowAndTheMouseClicksOrDropsDown) {
  auto* bar = new ToolBar(form.get());
  bar->SetParent(form.get());
  bar->SetBounds(0, 0, 640, 26);
  EXPECT_EQ(bar->GetAlign(), Align::Top);
  Clicks clicks;
  ToolButton* newFile = bar->AddButton();
  ToolButton* open = bar->AddButton(ToolButtonStyle::DropDown);
  bar->AddButton(ToolButtonStyle::Separator);
  ToolButton* run = bar->AddButton();
  newFile->SetHint(u"New");
  run->SetHint(u"Run");
  for (ToolButton* b : {newFile, open, run}) b->OnClick = NotifyEvent(&clicks, &Clicks::Clicked);
  auto* recent = new PopupMenu(form.get());
  recent->OnPopup = NotifyEvent(&clicks, &Clicks::Clicked);
  open->SetDropdownMenu(recent);

  const Rect first = bar->ButtonRect(0);
  const Rect second = bar->ButtonRect(1);
  const Rect line = bar->ButtonRect(2);
  EXPECT_EQ(first.Width(), bar->ButtonWidth());
  EXPECT_EQ(first.Height(), bar->ButtonHeight());
  EXPECT_EQ(second.left, first.right);
  EXPECT_GT(second.Width(), first.Width());  // room for the arrow
  EXPECT_LT(line.Width(), first.Width());
  // The separator is not a button for hit testing.
  EXPECT_EQ(bar->ButtonAt(line.left + 1, line.top + 1), -1);
  EXPECT_EQ(bar->ButtonAt(bar->ButtonRect(3).left + 1, 5), 3);

  form->Show();
  // Left button down then up at one screen point, converted from bar coordinates.
  auto click = [&](int x, int y) {
    const Point at = bar->ClientToScreen({x, y});
    backend->MouseButton(msg::LButtonDown, at, 1);
    backend->MouseButton(msg::LButtonUp, at, 0);
  };
  click(first.left + 2, 5);
  click(second.left + 2, 5);    // the button part of a drop-down button
  click(second.right - 2, 5);   // its arrow
  EXPECT_EQ(clicks.senders, (std::vector<Object*>{newFile, open, recent}));
  EXPECT_EQ(recent->PopupComponent(), open);
  // The menu pops up at the drop-down button's bottom-left corner in screen coordinates, and the
  // button is recorded as the one that popped it.
  EXPECT_EQ(recent->PopupPoint(), bar->ClientToScreen({second.left, second.bottom}));

  // The bar's hint is the hint of the button under the mouse.
  backend->MouseMove(bar->ClientToScreen({bar->ButtonRect(3).left + 2, 5}));
  EXPECT_EQ(bar->Hint(), u"Run");
  // x 600 lies past the last button, so the hint is empty.
  backend->MouseMove(bar->ClientToScreen({600, 5}));
  EXPECT_EQ(bar->Hint(), u"");

  // A freed drop-down menu is forgotten.
  delete recent;
  EXPECT_EQ(open->DropdownMenu(), nullptr);
  bar->DropDown(1);
  // Deleting button 0 moves open to index 0; deleting index 9 throws.
  bar->DeleteButton(0);
  EXPECT_EQ(open->Index(), 0);
  EXPECT_THROW(bar->DeleteButton(9), ListError);
}

}  // namespace
