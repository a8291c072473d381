// A tool bar: a row of buttons with images and hints. A button may be a
// plain one, a check button (grouped check buttons next to each other let
// only one be down), a separator, or one with a drop-down menu.
#pragma once
#include <vector>

#include "toolkit/controls/chrome_control.h"
#include "toolkit/graphics/image_list.h"

namespace toolkit {

class PopupMenu;
class ToolBar;

enum class ToolButtonStyle { Button, Check, DropDown, Separator };

class ToolButton : public Component {
 public:
  String ClassName() const override { return u"ToolButton"; }

  ToolBar& Bar() const { return bar_; }
  int Index() const;
  ToolButtonStyle Style() const { return style_; }
  void SetStyle(ToolButtonStyle style);
  const String& Caption() const { return caption_; }
  void SetCaption(const String& caption);
  const String& Hint() const { return hint_; }
  void SetHint(const String& hint) { hint_ = hint; }
  // In the bar's images; -1 for none.
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Pressed: a check button that is checked.
  bool Down() const { return down_; }
  // Putting a grouped button down releases the others of its group.
  void SetDown(bool down);
  // A check button that forms a group with its grouped neighbours.
  bool Grouped() const { return grouped_; }
  void SetGrouped(bool grouped);
  // The menu under the button's arrow.
  PopupMenu* DropdownMenu() const { return dropdownMenu_; }
  void SetDropdownMenu(PopupMenu* menu);
  // A number the platform reports back, unique within the bar.
  int Command() const { return command_; }

  // As the user's click: a check button toggles (a grouped one that is down
  // stays down unless the bar allows all up), then OnClick.
  virtual void Click();
  NotifyEvent OnClick;

 protected:
  void Notification(Component* component, Operation operation) override;

 private:
  friend class ToolBar;
  ToolButton(ToolBar& bar, ToolButtonStyle style, int command);
  ~ToolButton() override;
  void Changed();
  // The buttons sharing the group with this one, this one included.
  std::vector<ToolButton*> Group() const;

  ToolBar& bar_;
  ToolButtonStyle style_;
  String caption_;
  String hint_;
  int imageIndex_ = -1;
  bool enabled_ = true;
  bool down_ = false;
  bool grouped_ = false;
  PopupMenu* dropdownMenu_ = nullptr;
  int command_;
};

class ToolBar : public ChromeControl {
 public:
  explicit ToolBar(Component* owner);
  ~ToolBar() override;

  String ClassName() const override { return u"ToolBar"; }

  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  // Fails with the list index message out of range.
  ToolButton* Buttons(int index) const;
  // A new button at the end, owned by the bar.
  ToolButton* AddButton(ToolButtonStyle style = ToolButtonStyle::Button);
  void DeleteButton(int index);

  ImageList* Images() const { return images_.Get(); }
  void SetImages(ImageList* images);
  int ButtonWidth() const { return 23; }
  int ButtonHeight() const { return 22; }
  // The down button of a group may be released by clicking it again.
  bool AllowAllUp = false;

  // In client coordinates; empty out of range.
  Rect ButtonRect(int index);
  // The button under a client point; -1 for none (separators included).
  int ButtonAt(int x, int y);
  // Shows the button's drop-down menu under it.
  void DropDown(int index);

 protected:
  void Dispatch(Message& message) override;
  void MouseMove(ShiftState shift, int x, int y) override;
  void MouseUp(MouseButton button, ShiftState shift, int x, int y) override;
  void ShowModel(NativeChrome& chrome) override;
  void Notification(Component* component, Operation operation) override;

 private:
  friend class ToolButton;
  ToolButton* ButtonOfCommand(int command) const;
  void ImagesChanged(Object*);

  std::vector<ToolButton*> buttons_;
  ImageListReference images_{this, NotifyEvent(this, &ToolBar::ImagesChanged)};
  int nextCommand_ = 1;
};

}  // namespace toolkit
