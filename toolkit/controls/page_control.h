// A page control: a row of tabs, one tab sheet per tab, and the active
// sheet filling the area below the tabs.
#pragma once
#include <vector>

#include "toolkit/controls/chrome_control.h"
#include "toolkit/controls/custom_control.h"
#include "toolkit/graphics/image_list.h"

namespace toolkit {

class PageControl;
using TabChangingEvent = Method<void(Object* sender, bool& allowChange)>;

class TabSheet : public CustomControl {
 public:
  explicit TabSheet(Component* owner);
  ~TabSheet() override;

  String ClassName() const override { return u"TabSheet"; }

  PageControl* GetPageControl() const { return pageControl_; }
  // Joins the page control as its last page (nullptr: leaves it).
  void SetPageControl(PageControl* control);
  // The place among the pages; -1 without a page control.
  int PageIndex() const;
  void SetPageIndex(int index);
  // The tab's image in the page control's images; -1 for none.
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);

 protected:
  void Dispatch(Message& message) override;
  // What its controls leave uncovered shows the sheet's colour.
  void Paint() override;

 private:
  PageControl* pageControl_ = nullptr;
  int imageIndex_ = -1;
};

class PageControl : public ChromeControl {
 public:
  explicit PageControl(Component* owner);
  ~PageControl() override;

  String ClassName() const override { return u"PageControl"; }

  int PageCount() const { return static_cast<int>(pages_.size()); }
  TabSheet* Pages(int index) const;
  TabSheet* ActivePage() const { return activePage_; }
  // Shows the page without asking OnChanging or telling OnChange.
  void SetActivePage(TabSheet* page);
  int ActivePageIndex() const;
  void SetActivePageIndex(int index);

  ImageList* Images() const { return images_.Get(); }
  void SetImages(ImageList* images);

  // In client coordinates; empty for an index out of range.
  Rect TabRect(int index);
  // The tab under a client point; -1 for none.
  int IndexOfTabAt(int x, int y);
  // The area the pages fill.
  Rect DisplayRect();

  // As the user selects a tab: OnChanging may keep the current page; after a
  // change OnChange is told. False when the page stayed.
  bool SelectTab(int index);

  TabChangingEvent OnChanging;
  NotifyEvent OnChange;

 protected:
  // Converts between the window's area and the pages' area: larger goes
  // from the pages to the window. A hook for controls that draw their
  // border differently.
  virtual void AdjustDisplayRect(bool larger, Rect& rect);
  virtual bool CanChange();
  virtual void Change();
  void Dispatch(Message& message) override;
  void MouseDown(MouseButton button, ShiftState shift, int x, int y) override;
  void Resize() override;
  void ShowModel(NativeChrome& chrome) override;
  void Notification(Component* component, Operation operation) override;

 private:
  friend class TabSheet;
  void InsertPage(TabSheet* page);
  void RemovePage(TabSheet* page);
  void MovePage(TabSheet* page, int index);
  void PagesChanged();
  // Places the active page over the display area and hides the others.
  void PlacePages();
  void ImagesChanged(Object*);

  std::vector<TabSheet*> pages_;
  TabSheet* activePage_ = nullptr;
  ImageListReference images_{this, NotifyEvent(this, &PageControl::ImagesChanged)};
};

}  // namespace toolkit
