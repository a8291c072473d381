// The hint window's face: composed once over the captured background with
// its shadow, then shown whole, faded in or slid in frame by frame.
#include <algorithm>

#include "toolkit/controls/screen.h"
#include "toolkit/graphics/theme_services.h"
#include "treeview/graphics/blend.h"
#include "treeview/graphics/graphics_helpers.h"
#include "treeview/hints/lazy_tree_hint_window.h"

namespace treeview {

using namespace toolkit;

namespace {

// The platform's tooltip theme part (standard face, normal state).
constexpr ThemedPart kTooltipFace{ThemeElement::ToolTip, 1, 1};
// Shadow strips from the outside in, each one pixel narrower than the last.
constexpr int kShadowAlphas[TLazyTreeHintWindow::kShadowSize] = {5, 10, 20, 35, 50};

void CopyBitmap(const Bitmap& from, Bitmap& to) {
  to.SetSize(from.Width(), from.Height());
  for (int y = 0; y < from.Height(); ++y) std::copy_n(from.ScanLine(y), from.Width(), to.ScanLine(y));
}

}  // namespace

void TLazyTreeHintWindow::ComposeImage() {
  const int width = background_.Width();
  const int height = background_.Height();
  CopyBitmap(background_, image_);
  for (int k = 0; k < kShadowSize; ++k) {
    const Rect strip{kShadowSize, kShadowSize, width - k, height - k};
    BlendRect(nullptr, image_, strip, {}, bmConstantAlphaAndColor, kShadowAlphas[k], ColorForBlend(clBlack));
  }
  DrawFace(image_.GetCanvas(), {0, 0, std::max(width - kShadowSize, 0), std::max(height - kShadowSize, 0)});
}

void TLazyTreeHintWindow::DrawFace(Canvas& canvas, const Rect& faceRect) {
  TBaseLazyTree* tree = hintData_.Tree;
  canvas.RemoveClip();
  canvas.GetFont().Assign(&TheScreen().HintFont());
  int textTop = 2;
  if (IsNodeTooltip()) {
    Rect cell;
    String cellText;
    tree->CellTextRect(hintData_.Node, hintData_.Column, canvas.GetFont(), cell, cellText);
    // Truncating division: halves go towards zero.
    textTop = MultiLineTooltip() ? 1 : (cell.top - cell.bottom + faceRect.Height()) / 2;
  }
  const TLTHintKind kind = tree && hintData_.Node ? tree->HintKindOf(hintData_.Node, hintData_.Column) : vhkText;
  if (kind == vhkOwnerDraw) {
    tree->DrawHint(canvas, hintData_.Node, faceRect, hintData_.Column);
    return;
  }
  canvas.GetFont().SetColor(clInfoText);
  canvas.GetPen().SetColor(clBlack);
  canvas.GetBrush().SetColor(clInfoBk);
  canvas.GetBrush().SetStyle(BrushStyle::Solid);
  const TLTPaintOptions paint = tree ? tree->TreeOptions().PaintOptions() : TLTPaintOptions{};
  if (TheThemeServices().ThemesEnabled() && (paint.Has(toThemeAware) || paint.Has(toUseExplorerTheme))) {
    if (paint.Has(toUseExplorerTheme)) {
      canvas.DrawThemed(kTooltipFace, faceRect);
    } else {
      canvas.DrawThemed(kTooltipFace, faceRect.Inflate(4, 4));
      Rect edgeRect = faceRect;
      canvas.DrawEdge(edgeRect, edge::Raised, bf::Rect, &kTooltipFace);
    }
  } else if (!(tree && tree->ForcedTheme && TheThemeServices().DrawElement(canvas, kTooltipFace, faceRect))) {
    // A forced theme draws the tooltip face where the system can draw it at all.
    canvas.Rectangle(faceRect);
  }
  Rect textRect = faceRect.Inflate(-1, -1);
  canvas.GetBrush().SetStyle(BrushStyle::Clear);
  textRect.left += 3;
  textRect.top = faceRect.top + textTop;
  unsigned flags = dtNoPrefix;
  if (IsNodeTooltip() && MultiLineTooltip()) flags |= dtWordBreak;
  canvas.DrawText(hintData_.HintText, textRect, flags);
}

void TLazyTreeHintWindow::InternalPaint(int step, int stepSize) {
  if (step == 0 || image_.Empty()) ComposeImage();
  TBaseLazyTree* tree = hintData_.Tree;
  const THintAnimationType animation = tree ? tree->EffectiveHintAnimation() : hatNone;
  if (stepSize < 1) {
    if (animation != hatFade) ShowFrame(image_);
    return;
  }
  const int width = image_.Width();
  const int height = image_.Height();
  CopyBitmap(background_, work_);
  if (animation == hatFade) {
    const Rect face{0, 0, width - kShadowSize, height - kShadowSize};
    BlendRect(&image_, work_, face, {0, 0}, bmConstantAlpha, MulDiv(step, 256, 255), 0);
  } else if (animation == hatSlide) {
    // The bottom of the hint comes in first, growing down from the top.
    const int shown = std::clamp(step, 0, height);
    for (int y = 0; y < shown; ++y) std::copy_n(image_.ScanLine(height - shown + y), width, work_.ScanLine(y));
  } else {
    CopyBitmap(image_, work_);
  }
  ShowFrame(work_);
}

void TLazyTreeHintWindow::ShowFrame(const Bitmap& frame) {
  if (!HandleAllocated()) return;
  Canvas window;
  window.SetDevice(CurrentBackend().WindowDevice(Handle()));
  window.Draw(0, 0, frame);
}

}  // namespace treeview
