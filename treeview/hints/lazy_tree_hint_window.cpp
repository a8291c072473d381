/*
 * Supplies the tree's own hint pop-up and the checks around it. The application sizes a hint
 * through CalcHintRect and MeasureHintRect, which complete the tree's TLTHintData with text, bidi
 * mode and alignment. ActivateHintData then copies that data, and ActivateHint keeps the rectangle
 * inside the work area, captures the screen under it and may run a fade or slide of AnimationStep
 * frames. A single flag for the whole file is set by the destructor and cleared by construction
 * and hiding, so frames stop once a window is freed. Paint builds the composed image on first need
 * and draws it whole.
 */
#include "treeview/hints/lazy_tree_hint_window.h"

#include <algorithm>
#include <memory>

#include "toolkit/controls/application.h"
#include "toolkit/controls/screen.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

namespace {

// Shared by every instance of the window and by MadeBy's probes; AnimationStep reads it between
// frames.
bool hintWindowDestroyed = false;

// A rectangle kept inside the work area: moved left and up first, then
// right and down, so that a hint larger than the area shows its top left.
Rect KeepInWorkArea(Rect rect) {
  // Example with a work area right edge of 1920: a rect at 1900..2000 moves by -80 to 1820..1920.
  // When the rect is wider than the area, the left check then moves it back to work.left, so the
  // right part stays off-screen.
  const Rect work = TheScreen().WorkAreaRect();
  if (rect.right > work.right) rect = rect.Offset(work.right - rect.right, 0);
  if (rect.bottom > work.bottom) rect = rect.Offset(0, work.bottom - rect.bottom);
  if (rect.left < work.left) rect = rect.Offset(work.left - rect.left, 0);
  if (rect.top < work.top) rect = rect.Offset(0, work.top - rect.top);
  return rect;
}

}  // namespace

TLazyTreeHintWindow::TLazyTreeHintWindow(Component* owner) : HintWindow(owner) {
  // A new window clears the flag that an earlier destroyed one left set.
  hintWindowDestroyed = false;
}

TLazyTreeHintWindow::~TLazyTreeHintWindow() { hintWindowDestroyed = true; }

HintWindow* TLazyTreeHintWindow::Make(Component* owner) { return new TLazyTreeHintWindow(owner); }

bool TLazyTreeHintWindow::HintWindowDestroyed() { return hintWindowDestroyed; }

bool TLazyTreeHintWindow::MadeBy(HintWindowClass factory) {
  // The own factory is answered without making a probe window.
  if (factory == &Make) return true;
  if (!factory) return false;
  // Only the last factory asked is remembered; asking two factories in turn makes a probe each
  // time.
  static HintWindowClass lastAsked = nullptr;
  static bool lastAnswer = false;
  if (factory != lastAsked) {
    // A factory tells its class only through a window it makes: one is made
    // (without a handle) and freed, leaving the shown hint's flag alone.
    const bool gone = hintWindowDestroyed;
    // The probe has no owner, and it is freed at once by the unique_ptr reset below.
    std::unique_ptr<HintWindow> probe(factory(nullptr));
    lastAnswer = dynamic_cast<TLazyTreeHintWindow*>(probe.get()) != nullptr;
    probe.reset();
    // The probe's destructor set the flag; restoring it keeps a shown hint's animation from
    // stopping.
    hintWindowDestroyed = gone;
    lastAsked = factory;
  }
  return lastAnswer;
}

void TLazyTreeHintWindow::CreateParams(toolkit::CreateParams& params) {
  HintWindow::CreateParams(params);
  // The face and its shadow are drawn here: no frame of the platform's.
  params.style = ws::Popup;
  params.exStyle &= ~ws::ExClientEdge;
  params.classStyle &= ~ws::ClassDropShadow;
}

void TLazyTreeHintWindow::Dispatch(Message& message) {
  switch (message.msg) {
    case msg::EraseBkgnd:
      // Background erasing is reported done, so the face is drawn only by Paint.
      message.result = 1;
      return;
    case msg::NcPaint:
      message.result = 0;
      return;
    case msg::ShowWindow:
      // Hiding drops the copied data, so IsNodeTooltip and ForgetNode no longer see the old node.
      // It also clears the destroyed flag.
      if (message.wParam == 0) {
        hintData_ = {};
        hintWindowDestroyed = false;
      }
      break;
    default:
      break;
  }
  HintWindow::Dispatch(message);
}

bool TLazyTreeHintWindow::IsHintMsg(const Message& message) const {
  const std::uint32_t m = message.msg;
  // Typing and moving over the frame leave a shown hint alone.
  if (Visible() && ((m >= msg::KeyDown && m <= msg::KeyLast) || m == msg::NcMouseMove)) return false;
  return HintWindow::IsHintMsg(message);
}

bool TLazyTreeHintWindow::IsNodeTooltip() const {
  return hintData_.Tree && hintData_.Node && hintData_.Tree->HintMode() == hmTooltip;
}

bool TLazyTreeHintWindow::MultiLineTooltip() const { return lineBreakStyle_ == hlbForceMultiLine; }

Rect TLazyTreeHintWindow::CalcHintRect(int maxWidth, const String& text, void* data) {
  Rect rect = MeasureHintRect(maxWidth, text, static_cast<TLTHintData*>(data));
  // The shadow adds to both sides. Example: a measured 100x20 becomes 105x25.
  return {0, 0, rect.Width() + kShadowSize, rect.Height() + kShadowSize};
}

Rect TLazyTreeHintWindow::MeasureHintRect(int maxWidth, const String& text, TLTHintData* data) {
  // An owner-drawn node hint takes exactly the size the OnGetHintSize handler gave in
  // NodeHintShows.
  if (data && data->Node && !data->HintRect.IsEmpty()) return {0, 0, data->HintRect.Width(), data->HintRect.Height()};
  TBaseLazyTree* tree = data ? data->Tree : nullptr;
  Canvas measure;
  measure.SetDevice(CurrentBackend().MeasuringDevice());
  measure.GetFont().Assign(&TheScreen().HintFont());
  // Text already in the data wins over the text the application passes.
  String hint = data && !data->HintText.empty() ? data->HintText : text;
  // Reset on each measure; the tree's text calls below may set it through the reference.
  lineBreakStyle_ = hlbDefault;
  const bool tooltip = tree && data->Node && tree->HintMode() == hmTooltip;
  if (tree) {
    TLazyTreeColumns& columns = tree->Header().Columns();
    if (columns.IsValidColumn(data->Column)) {
      // The hinted column's bidi mode and alignment go into the data, or the tree's own when the
      // column is not valid (as for a header-less or control hint).
      data->BidiMode = columns[data->Column]->BiDiMode();
      data->Alignment = columns[data->Column]->Alignment();
    } else {
      data->BidiMode = tree->GetBiDiMode();
      data->Alignment = tree->Alignment();
    }
    if (tooltip) {
      Rect cell;
      String cellText;
      tree->CellTextRect(data->Node, data->Column, measure.GetFont(), cell, cellText);
    }
    // A blank hint text is the application's sign that the tree knows the text.
    if (data->HintText.empty() && data->Node) {
      // HintShow leaves the text blank for node hints, so the tree is asked here. In tooltip mode
      // the tree supplies the caption, otherwise the node hint.
      hint = tooltip ? tree->NodeTooltipText(data->Node, data->Column, lineBreakStyle_)
                     : tree->NodeHint(data->Node, data->Column, lineBreakStyle_);
    }
    if (lineBreakStyle_ == hlbDefault)
      lineBreakStyle_ = data->Node && data->Node->Has(nfMultiline) ? hlbForceMultiLine : hlbForceSingleLine;
    // The resolved text is written back so the data carries it from here on.
    data->HintText = hint;
  }
  const int lineHeight = measure.GetFontMetrics().height;
  // A margin of 4 is used when no tree is involved.
  const int margin = tree ? tree->TextMargin() : 4;
  if (tooltip && lineBreakStyle_ != hlbForceMultiLine) {
    // A single-line node tooltip is exactly the caption rectangle HintShow recorded, so it covers
    // the cut-off caption in place. The grid line's pixel is dropped, and negative sizes become 0.
    Rect recorded = tree->LastHintRect();
    if (tree->TreeOptions().PaintOptions().Has(toShowHorzGridLines)) --recorded.bottom;
    return {0, 0, std::max(recorded.Width(), 0), std::max(recorded.Height(), 0)};
  }
  // The text is word-wrapped within maxWidth (at least 1 wide). The result is padded by 6 each way
  // plus the margin, and is at least one line high. Example: text 80x14 with margin 4 and a line
  // height of 14 gives 90x20.
  Rect rect{0, 0, std::max(maxWidth, 1), 0};
  if (!hint.empty()) measure.DrawText(hint, rect, dtCalcRect | dtWordBreak | dtNoPrefix);
  return {0, 0, rect.Width() + 6 + margin, std::max(rect.Height(), lineHeight) + 6};
}

bool TLazyTreeHintWindow::ForgetNode(const TBaseLazyTree* tree, const TLTNode* node) {
  // Only the application's current hint window is consulted, and only when it is this class.
  auto* window = dynamic_cast<TLazyTreeHintWindow*>(TheApplication().CurrentHintWindow());
  if (!window || !node || window->hintData_.Tree != tree || window->hintData_.Node != node) return false;
  // The tree stays in the data; only the node is forgotten, so IsNodeTooltip turns false.
  window->hintData_.Node = nullptr;
  return true;
}

void TLazyTreeHintWindow::ActivateHintData(const Rect& rect, const String& text, void* data) {
  // A copy: later changes to the tree's hint_ do not reach the shown hint. Without data, the data
  // is emptied.
  hintData_ = data ? *static_cast<TLTHintData*>(data) : TLTHintData{};
  if (hintData_.HintText.empty()) hintData_.HintText = text;
  ActivateHint(rect, text);
}

void TLazyTreeHintWindow::ActivateHint(const Rect& rect, const String& text) {
  if (hintData_.HintText.empty()) hintData_.HintText = text;
  const Rect placed = KeepInWorkArea(rect);
  // What lies under the hint, captured before the hint covers it.
  background_.SetSize(placed.Width(), placed.Height());
  {
    Canvas screen;
    screen.SetDevice(CurrentBackend().ScreenDevice());
    background_.GetCanvas().CopyRect({0, 0, placed.Width(), placed.Height()}, screen, placed);
  }
  // Emptying the image makes Paint compose it afresh for this hint.
  image_.SetSize(0, 0);
  TBaseLazyTree* tree = hintData_.Tree;
  const THintAnimationType animation = tree ? tree->EffectiveHintAnimation() : hatNone;
  HintWindow::ActivateHint(placed, text);
  if (animation == hatNone || !tree) return;
  // A fade runs 255 steps; a slide runs one step per pixel row, for example 40 steps for a
  // 40-pixel-high hint.
  const int steps = animation == hatFade ? 255 : placed.Height();
  tree->RunAnimation(steps, tree->AnimationDuration(),
                     [this](int step, int stepSize) { return AnimationStep(step, stepSize); });
}

bool TLazyTreeHintWindow::AnimationStep(int step, int stepSize) {
  if (hintWindowDestroyed || !HandleAllocated() || !Visible()) return false;
  if (hintData_.Tree && hintData_.Tree->TreeStates().Has(tsCancelHintAnimation)) return false;
  InternalPaint(step, stepSize);
  // Messages are pumped between frames, so the window may be hidden or freed meanwhile; the checks
  // above catch that on the next step.
  TheApplication().ProcessMessages();
  return true;
}

void TLazyTreeHintWindow::Paint() {
  TBaseLazyTree* tree = hintData_.Tree;
  // A fade or a slide draws its own frames, the first one over the screen
  // as it was; once it is over a repaint shows the hint whole.
  if (tree && tree->TreeStates().Has(tsInAnimation) && tree->EffectiveHintAnimation() != hatNone) return;
  // The image is composed only when empty, that is once after each ActivateHint.
  if (image_.Empty()) ComposeImage();
  GetCanvas().Draw(0, 0, image_);
}

}  // namespace treeview
