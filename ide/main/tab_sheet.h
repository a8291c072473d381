// The IDE's tabs: a tab sheet holding one script editor, and the page
// control that holds the sheets, with a close area at the right end of the
// active tab and a border 4 pixels narrower than the platform's.
#pragma once
#include "ide/documents/script_edit.h"
#include "toolkit/controls/page_control.h"

namespace ide {

class TfTab : public toolkit::TabSheet {
public:
  // The sheet owns its editor, which fills it without a border.
  explicit TfTab(toolkit::Component* owner);
  toolkit::String ClassName() const override { return u"TfTab"; }

  TfEdit& Edit() const { return *edit_; }
  // The caption without its first " ×".
  toolkit::String Title() const;
  // The caption is the title followed by " ×".
  void SetTitle(const toolkit::String& title);

private:
  TfEdit* edit_;
};

class TfTabs : public toolkit::PageControl {
public:
  // The width at the right end of the active tab whose click closes it.
  static constexpr int kCloseAreaWidth = 16;

  explicit TfTabs(toolkit::Component* owner) : PageControl(owner) {}
  toolkit::String ClassName() const override { return u"TfTabs"; }

  TfTab* ActiveTab() const;
  TfTab* Tab(int index) const;

  // A left-button release within the active tab's close area.
  toolkit::NotifyEvent OnCloseClick;

protected:
  void AdjustDisplayRect(bool larger, toolkit::Rect& rect) override;
  void MouseUp(toolkit::MouseButton button, toolkit::ShiftState shift, int x, int y) override;
};

}  // namespace ide
