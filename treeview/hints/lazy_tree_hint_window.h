// The pop-up that shows a tree's node and header hints: it captures the
// screen under itself, draws its face with a soft shadow over that, and may
// fade or slide in.
#pragma once
#include "toolkit/controls/hint_window.h"
#include "toolkit/graphics/bitmap.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/hint_data.h"

namespace treeview {

class TLazyTreeHintWindow : public toolkit::HintWindow {
 public:
  explicit TLazyTreeHintWindow(toolkit::Component* owner);
  ~TLazyTreeHintWindow() override;
  toolkit::String ClassName() const override { return u"TLazyTreeHintWindow"; }
  // The factory the application and the tree name this class by.
  static toolkit::HintWindow* Make(toolkit::Component* owner);
  // Whether a factory makes this class or a descendant, which take the
  // tree's hint data.
  static bool MadeBy(toolkit::HintWindowClass factory);

  void ActivateHint(const toolkit::Rect& rect, const toolkit::String& text) override;
  // data is the tree's TLTHintData (or nil for a plain hint).
  void ActivateHintData(const toolkit::Rect& rect, const toolkit::String& text, void* data) override;
  toolkit::Rect CalcHintRect(int maxWidth, const toolkit::String& text, void* data) override;
  bool IsHintMsg(const toolkit::Message& message) const override;

  // The size a hint needs, at the origin.
  virtual toolkit::Rect MeasureHintRect(int maxWidth, const toolkit::String& text, TLTHintData* data);
  // One animation frame; false stops the animation.
  bool AnimationStep(int step, int stepSize);
  // Paints one frame: step 0 composes the image first; a step size below 1
  // shows it as it is.
  void InternalPaint(int step, int stepSize);

  const TLTHintData& HintData() const { return hintData_; }
  // The application's hint window forgets a tree's node going away; true
  // when it was showing the node's hint.
  static bool ForgetNode(const TBaseLazyTree* tree, const TLTNode* node);
  const toolkit::Bitmap& Background() const { return background_; }
  const toolkit::Bitmap& ComposedImage() const { return image_; }
  // Set once a hint window was destroyed, cleared by a new one and by
  // hiding one: animation frames stop while it is set.
  static bool HintWindowDestroyed();

  // The shadow's width along the right and bottom edges.
  static constexpr int kShadowSize = 5;

 protected:
  void CreateParams(toolkit::CreateParams& params) override;
  void Dispatch(toolkit::Message& message) override;
  void Paint() override;

 private:
  void ComposeImage();
  void DrawFace(toolkit::Canvas& canvas, const toolkit::Rect& faceRect);
  void ShowFrame(const toolkit::Bitmap& frame);
  bool IsNodeTooltip() const;
  bool MultiLineTooltip() const;

  toolkit::Bitmap background_;
  toolkit::Bitmap image_;
  toolkit::Bitmap work_;
  TLTHintData hintData_;
  TLTTooltipLineBreakStyle lineBreakStyle_ = hlbDefault;
};

}  // namespace treeview
