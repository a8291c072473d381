// The tree's scroll bar options: which bars it has, whether they always
// show, and the steps of a line scroll. Each setter takes effect at once.
#pragma once
#include "toolkit/core/component.h"

namespace treeview {

class TBaseLazyTree;

enum TScrollBarStyle { sbmRegular, sbm3D };
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TScrollBarOptions : public toolkit::Persistent {
 public:
  explicit TScrollBarOptions(TBaseLazyTree* owner) : owner_(owner) {}
  TScrollBarOptions(const TScrollBarOptions&) = delete;
  TScrollBarOptions& operator=(const TScrollBarOptions&) = delete;
  toolkit::String ClassName() const override { return u"TScrollBarOptions"; }

  bool AlwaysVisible() const { return alwaysVisible_; }
  // Both build the tree's window again, which shows the bars anew.
  void SetAlwaysVisible(bool value);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle value);
  TScrollBarStyle ScrollBarStyle() const { return scrollBarStyle_; }
  void SetScrollBarStyle(TScrollBarStyle value) { scrollBarStyle_ = value; }
  // The steps of the next line scroll.
  int HorizontalIncrement() const { return horizontalIncrement_; }
  void SetHorizontalIncrement(int value) { horizontalIncrement_ = value; }
  int VerticalIncrement() const { return verticalIncrement_; }
  void SetVerticalIncrement(int value) { verticalIncrement_ = value; }
  // Copies every value through the setters.
  void Assign(const toolkit::Persistent* source) override;

 private:
  void BarsChanged();

  TBaseLazyTree* owner_;
  bool alwaysVisible_ = false;
  int horizontalIncrement_ = 20;
  TScrollStyle scrollBars_ = ssBoth;
  TScrollBarStyle scrollBarStyle_ = sbmRegular;
  int verticalIncrement_ = 20;
};

}  // namespace treeview
