/*
 * Keeps a page control's model, an ordered list of tab sheets and the active one, and lays it out
 * either through the platform chrome or, headless, by measuring captions itself. A sheet joins or
 * leaves only through TabSheet::SetPageControl, which calls the private InsertPage and RemovePage.
 * Every change to the list, a caption or the images goes through PagesChanged, which calls
 * ModelChanged and re-places the pages. Tab selection by the user comes from mouse clicks when
 * headless, or from cn::Notify notices from the platform. Both paths ask OnChanging before
 * switching and tell OnChange afterwards.
 */
#include "toolkit/controls/page_control.h"

#include <algorithm>

#include "toolkit/core/exceptions.h"

namespace toolkit {

namespace {

// The tab row where no platform measures it.
constexpr int kTabRowTop = 2;
// Headless tabs are at least 20 high. Each tab's width is its caption width plus 6 on each side,
// plus the image width and a 3-pixel gap when there are images.
constexpr int kTabMinHeight = 20;
constexpr int kTabPadding = 6;
constexpr int kImageGap = 3;
constexpr int kPageBorder = 4;

// Measures the control's captions in its font.
void MeasureWith(Canvas& measure, Font& font) {
  measure.SetDevice(CurrentBackend().MeasuringDevice());
  measure.GetFont().Assign(&font);
}

int TabHeight(Canvas& measure, const ImageList* images) {
  // Example: a text height of 13 gives max(20, 19) = 20; with 24-pixel images the height rises to
  // 28.
  const int height = std::max(kTabMinHeight, measure.TextHeight(u"Ag") + 6);
  return images ? std::max(height, images->Height() + 4) : height;
}

}  // namespace

// New sheets start hidden; PlacePages shows only the active one.
TabSheet::TabSheet(Component* owner) : CustomControl(owner) { SetVisible(false); }

// Leaving the control takes the sheet out of pages_, which is what lets the PageControl
// destructor's delete loop end.
TabSheet::~TabSheet() { SetPageControl(nullptr); }

void TabSheet::SetPageControl(PageControl* control) {
  if (control == pageControl_) return;
  if (pageControl_) {
    PageControl* former = pageControl_;
    // Cleared before RemovePage, so during removal the sheet already reports PageIndex -1 and its
    // TextChanged no longer reaches the former control.
    pageControl_ = nullptr;
    former->RemovePage(this);
    SetParent(nullptr);
  }
  if (control) {
    // Set before InsertPage because InsertPage may call SetActivePage, which only accepts a sheet
    // whose page control is this one.
    pageControl_ = control;
    SetParent(control);
    control->InsertPage(this);
  }
}

int TabSheet::PageIndex() const {
  if (!pageControl_) return -1;
  const auto& pages = pageControl_->pages_;
  // The index is not stored on the sheet; a linear search keeps it right after MovePage reorders
  // the list.
  return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TabSheet::SetPageIndex(int index) {
  if (pageControl_) pageControl_->MovePage(this, index);
}

void TabSheet::SetImageIndex(int index) {
  if (index == imageIndex_) return;
  imageIndex_ = index;
  if (pageControl_) pageControl_->PagesChanged();
}

void TabSheet::Paint() {
  GetCanvas().GetBrush().SetColor(GetColor());
  GetCanvas().FillRect(ClientRect());
}

void TabSheet::Dispatch(Message& message) {
  CustomControl::Dispatch(message);
  // The base runs first, so the new caption is already in place when the tab row is rebuilt.
  if (message.msg == cm::TextChanged && pageControl_) pageControl_->PagesChanged();
}

PageControl::PageControl(Component* owner) : ChromeControl(owner, ChromeKind::Tabs) {
  SetBounds(0, 0, 289, 193);
  TabStop = true;
}

PageControl::~PageControl() {
  // The pages go first, while the control can still hear of them going.
  while (!pages_.empty()) delete pages_.back();
  SetImages(nullptr);
}

TabSheet* PageControl::Pages(int index) const {
  if (index < 0 || index >= PageCount()) ThrowListIndexError(index);
  return pages_[static_cast<std::size_t>(index)];
}

void PageControl::SetActivePage(TabSheet* page) {
  // Sheets of other controls are ignored; nullptr is allowed and shows no page.
  if (page && page->GetPageControl() != this) return;
  if (page == activePage_) return;
  activePage_ = page;
  ModelChanged();
  PlacePages();
}

int PageControl::ActivePageIndex() const { return activePage_ ? activePage_->PageIndex() : -1; }

void PageControl::SetActivePageIndex(int index) {
  // An out-of-range index selects no page instead of throwing as Pages does.
  SetActivePage(index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr);
}

void PageControl::SetImages(ImageList* images) {
  if (images_.Set(images)) PagesChanged();
}

void PageControl::ImagesChanged(Object*) { PagesChanged(); }

void PageControl::Notification(Component* component, Operation operation) {
  ChromeControl::Notification(component, operation);
  // Forget is true only when the freed component was the referenced image list.
  if (images_.Forget(component, operation)) PagesChanged();
}

Rect PageControl::TabRect(int index) {
  // Headless, tabs run left to right from x = 2, with no wrapping. Example: captions 40 and 60
  // wide, no images, height 20, give tab 0 = {2,2,54,22} and tab 1 = {54,2,126,22}. The loop
  // always reaches index because of the range check.
  if (index < 0 || index >= PageCount()) return {};
  if (NativeChrome* chrome = Chrome()) return chrome->TabRect(*this, index);
  Canvas measure;
  MeasureWith(measure, GetFont());
  const int imageWidth = images_.Get() ? images_.Get()->Width() + kImageGap : 0;
  const int tabHeight = TabHeight(measure, images_.Get());
  int left = kTabRowTop;
  for (int i = 0;; ++i) {
    const int width = measure.TextWidth(pages_[static_cast<std::size_t>(i)]->Caption()) + 2 * kTabPadding + imageWidth;
    if (i == index) return {left, kTabRowTop, left + width, kTabRowTop + tabHeight};
    left += width;
  }
}

int PageControl::IndexOfTabAt(int x, int y) {
  for (int i = 0; i < PageCount(); ++i)
    if (TabRect(i).Contains({x, y})) return i;
  return -1;
}

Rect PageControl::DisplayRect() {
  Rect rect = ClientRect();
  AdjustDisplayRect(false, rect);
  return rect;
}

void PageControl::AdjustDisplayRect(bool larger, Rect& rect) {
  if (NativeChrome* chrome = Chrome()) {
    rect = chrome->AdjustTabRect(*this, larger, rect);
    return;
  }
  Canvas measure;
  MeasureWith(measure, GetFont());
  // The tab row and a border on every side.
  const int top = kTabRowTop + TabHeight(measure, images_.Get()) + kPageBorder;
  // The sign flip makes larger grow the rect by exactly what false takes off. Example: a 289x193
  // client with 20-high tabs gives top 26 and display {4,26,285,189}.
  const int sign = larger ? -1 : 1;
  rect = {rect.left + sign * kPageBorder, rect.top + sign * top, rect.right - sign * kPageBorder,
          rect.bottom - sign * kPageBorder};
}

bool PageControl::SelectTab(int index) {
  // Re-selecting the active page, or an index out of range, returns false without asking
  // OnChanging.
  if (index < 0 || index >= PageCount() || pages_[static_cast<std::size_t>(index)] == activePage_) return false;
  if (!CanChange()) {
    ModelChanged();  // the platform control may have moved already
    return false;
  }
  // The page switches before Change, so OnChange already sees the new active page.
  SetActivePageIndex(index);
  Change();
  return true;
}

bool PageControl::CanChange() {
  // Handlers of OnChanging veto by setting allow to false.
  bool allow = true;
  OnChanging(this, allow);
  return allow;
}

void PageControl::Change() { OnChange(this); }

void PageControl::Dispatch(Message& message) {
  if (message.msg != cn::Notify) {
    ChromeControl::Dispatch(message);
    return;
  }
  switch (message.wParam) {
    case TabChanging:
      // This only asks; the switch itself arrives later as TabChange.
      message.result = CanChange() ? 0 : 1;
      return;
    case TabChange:
      // lParam is the tab index. The platform has already moved, so OnChanging is not asked again.
      SetActivePageIndex(static_cast<int>(message.lParam));
      Change();
      return;
    default:
      return;
  }
}

void PageControl::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
  // The platform's tab strip selects on its own and says so.
  if (button == MouseButton::Left && !Chrome()) SelectTab(IndexOfTabAt(x, y));
  ChromeControl::MouseDown(button, shift, x, y);
}

void PageControl::Resize() {
  PlacePages();
  ChromeControl::Resize();
}

void PageControl::ShowModel(NativeChrome& chrome) {
  // The platform's tab row height decides DisplayRect, so the pages are placed after it shows the
  // tabs.
  chrome.ShowTabs(*this);
  PlacePages();
}

void PageControl::InsertPage(TabSheet* page) {
  // New sheets always go last, and the first sheet added becomes active.
  pages_.push_back(page);
  PagesChanged();
  if (!activePage_) SetActivePage(page);
  PlacePages();
}

void PageControl::RemovePage(TabSheet* page) {
  const auto it = std::find(pages_.begin(), pages_.end(), page);
  if (it == pages_.end()) return;
  const auto index = it - pages_.begin();
  pages_.erase(it);
  if (page == activePage_) {
    // The neighbour that takes the freed place, else the one before it.
    activePage_ = pages_.empty() ? nullptr : pages_[std::min<std::size_t>(index, pages_.size() - 1)];
  }
  PagesChanged();
  PlacePages();
}

void PageControl::MovePage(TabSheet* page, int index) {
  const auto it = std::find(pages_.begin(), pages_.end(), page);
  if (it == pages_.end()) return;
  pages_.erase(it);
  // The clamp comes after the erase, so any index past the end puts the page last. Example: with 3
  // pages, index 10 becomes 2.
  index = std::clamp(index, 0, PageCount());
  pages_.insert(pages_.begin() + index, page);
  PagesChanged();
}

void PageControl::PagesChanged() {
  ModelChanged();
  // The platform's tab row may have grown or shrunk with the change.
  PlacePages();
}

void PageControl::PlacePages() {
  const Rect display = DisplayRect();
  for (TabSheet* page : pages_) {
    // Only the active sheet is resized, before it is shown; hidden sheets keep their old bounds.
    if (page == activePage_) page->SetBounds(display.left, display.top, display.Width(), display.Height());
    page->SetVisible(page == activePage_);
  }
}

}  // namespace toolkit
