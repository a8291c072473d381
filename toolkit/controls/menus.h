// Menu items built at run time, and the menus that hold them: a window's
// menu bar and (in popup_menu.h) the popup menu. The items are the model; a
// platform menu is rebuilt from them whenever one changes.
#pragma once
#include <vector>

#include "toolkit/core/component.h"
#include "toolkit/core/shortcut.h"
#include "toolkit/graphics/image_list.h"

namespace toolkit {

class Menu;
class WinControl;

class MenuItem : public Component {
 public:
  explicit MenuItem(Component* owner);
  // Frees the sub-items and leaves the parent item.
  ~MenuItem() override;

  String ClassName() const override { return u"MenuItem"; }

  // "-" makes the item a separator line; "&" marks the access key.
  const String& Caption() const { return caption_; }
  void SetCaption(const String& caption);
  bool IsLine() const { return caption_ == u"-"; }
  ShortCut GetShortCut() const { return shortCut_; }
  void SetShortCut(ShortCut shortCut);
  // The short-cut as the menu shows it beside the caption; empty for none.
  String ShortCutText() const { return ShortCutToText(shortCut_); }
  const String& Hint() const { return hint_; }
  void SetHint(const String& hint) { hint_ = hint; }

  bool Checked() const { return checked_; }
  // Checking a radio item unchecks the other radio items of its group
  // under the same parent.
  void SetChecked(bool checked);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool RadioItem() const { return radioItem_; }
  void SetRadioItem(bool radio);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int group);
  // A click toggles the check (a radio item only checks itself).
  bool AutoCheck = false;
  // In the menu's image list; -1 for none.
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);

  MenuItem* Parent() const { return parent_; }
  int Count() const { return static_cast<int>(items_.size()); }
  // Fails with the list index message out of range.
  MenuItem* Items(int index) const;
  int IndexOf(const MenuItem* item) const;
  // The item leaves its former parent first.
  void Add(MenuItem* item);
  void Insert(int index, MenuItem* item);
  // Takes the item out without freeing it.
  void Remove(MenuItem* item);
  // Frees the sub-item, or all of them.
  void Delete(int index);
  void Clear();
  // The sub-item whose caption, without its "&", is the text; nullptr.
  MenuItem* Find(StringView caption) const;

  // A number unique among the living items, reported back by platform menus.
  int Command() const { return command_; }
  static MenuItem* FromCommand(int command);
  // The menu whose tree holds the item; nullptr for a loose item.
  Menu* GetMenu() const;

  // As the user's choice: the automatic check, then OnClick. Disabled items
  // do nothing.
  virtual void Click();
  NotifyEvent OnClick;

 private:
  friend class Menu;
  void Changed();

  String caption_;
  String hint_;
  ShortCut shortCut_ = scNone;
  bool checked_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  bool radioItem_ = false;
  int groupIndex_ = 0;
  int imageIndex_ = -1;
  int command_;
  MenuItem* parent_ = nullptr;
  Menu* menu_ = nullptr;  // on a menu's root item only
  std::vector<MenuItem*> items_;
};

class Menu : public Component {
 public:
  explicit Menu(Component* owner);
  ~Menu() override;

  String ClassName() const override { return u"Menu"; }

  // The invisible root: its sub-items are the menu's top row.
  MenuItem& Items() { return *items_; }
  ImageList* Images() const { return images_.Get(); }
  void SetImages(ImageList* images);
  // Clicks the visible, enabled item with the short-cut, searching the
  // whole tree; false when none has it.
  bool IsShortCut(ShortCut shortCut);
  // An item of the tree changed.
  virtual void Changed() {}

 protected:
  void Notification(Component* component, Operation operation) override;

 private:
  MenuItem* items_;
  ImageListReference images_{this};
};

// A window's menu bar.
class MainMenu : public Menu {
 public:
  explicit MainMenu(Component* owner) : Menu(owner) {}
  ~MainMenu() override;

  String ClassName() const override { return u"MainMenu"; }

  // The window whose menu bar shows the menu; nullptr takes it away.
  WinControl* Window() const { return window_; }
  void SetWindow(WinControl* window);
  void Changed() override;

 protected:
  void Notification(Component* component, Operation operation) override;

 private:
  WinControl* window_ = nullptr;
};

}  // namespace toolkit
