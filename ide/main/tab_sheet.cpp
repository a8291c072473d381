/*
 * Builds the editor tabs: a sheet's caption is its title plus a close mark that Title strips
 * again, and the page control turns a left-button release near the active tab's right end into
 * OnCloseClick.
 */
#include "ide/main/tab_sheet.h"

namespace ide {

using toolkit::String;

namespace {

const String kCloseMark = u" \u00D7";

}  // namespace

TfTab::TfTab(toolkit::Component* owner) : TabSheet(owner), edit_(new TfEdit(this)) {
  edit_->SetBorderStyle(toolkit::BorderStyle::None);
  edit_->SetAlign(toolkit::Align::Client);
  edit_->SetParent(this);
}

String TfTab::Title() const {
  String title = Caption();
  const size_t mark = title.find(kCloseMark);
  // Only the first mark goes: caption "a × ×" gives title "a ×".
  if (mark != String::npos) title.erase(mark, kCloseMark.size());
  return title;
}

void TfTab::SetTitle(const String& title) {
  SetCaption(title + kCloseMark);
  edit_->SetTabTitle(title);
}

TfTab* TfTabs::ActiveTab() const { return dynamic_cast<TfTab*>(ActivePage()); }

TfTab* TfTabs::Tab(int index) const { return index >= 0 && index < PageCount() ? dynamic_cast<TfTab*>(Pages(index)) : nullptr; }

void TfTabs::AdjustDisplayRect(bool larger, toolkit::Rect& rect) {
  PageControl::AdjustDisplayRect(larger, rect);
  const int by = larger ? -4 : 4;
  // With larger the rect shrinks by 4 on each side (left 10 becomes 14); otherwise it grows by 4.
  rect = {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

void TfTabs::MouseUp(toolkit::MouseButton button, toolkit::ShiftState shift, int x, int y) {
  PageControl::MouseUp(button, shift, x, y);
  if (button != toolkit::MouseButton::Left || ActivePageIndex() < 0) return;
  const toolkit::Rect tab = TabRect(ActivePageIndex());
  // Only x is tested, bounds excluded: with the tab's right at 200, x from 185 to 199 closes.
  if (x < tab.right && x > tab.right - kCloseAreaWidth) OnCloseClick(this);
}

}  // namespace ide
