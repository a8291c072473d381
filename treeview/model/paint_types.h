// The enumerations and event types of the tree's painting.
#pragma once
#include <array>
#include <cstdint>

#include "toolkit/core/method.h"
#include "toolkit/graphics/canvas.h"
#include "treeview/model/node.h"

namespace treeview {

class TBaseLazyTree;

// Tree lines, or bands of grid lines per level.
enum TLTLineMode { lmNormal, lmBands };
// How the band drawn with the mouse looks.
enum TLTDrawSelectionMode { smDottedRectangle, smBlendedRectangle };
// What the default erase of a row does.
enum TItemEraseAction { eaColor, eaDefault, eaNone };
// Why OnBeforeCellPaint is asked: to paint, or for a content margin only.
enum TLTCellPaintMode { cpmPaint, cpmGetContentMargin };

// One 8-pixel row per word (the low byte, leftmost pixel in bit 7); a 0 bit
// takes the line colour, a 1 bit the background.
using TLTLineBits = std::array<std::uint16_t, 8>;

using TLTPaintEvent = toolkit::Method<void(TBaseLazyTree* sender, toolkit::Canvas& targetCanvas)>;
using TLTBeforeItemPaintEvent = toolkit::Method<void(TBaseLazyTree* sender, toolkit::Canvas& targetCanvas,
                                                     TLTNode* node, const toolkit::Rect& itemRect, bool& customDraw)>;
using TLTBeforeItemEraseEvent =
    toolkit::Method<void(TBaseLazyTree* sender, toolkit::Canvas& targetCanvas, TLTNode* node,
                         const toolkit::Rect& itemRect, toolkit::Color& itemColor, TItemEraseAction& eraseAction)>;
using TLTItemEvent = toolkit::Method<void(TBaseLazyTree* sender, toolkit::Canvas& targetCanvas, TLTNode* node,
                                          const toolkit::Rect& itemRect)>;
using TLTBeforeCellPaintEvent =
    toolkit::Method<void(TBaseLazyTree* sender, toolkit::Canvas& targetCanvas, TLTNode* node, int column,
                         TLTCellPaintMode mode, const toolkit::Rect& cellRect, toolkit::Rect& contentRect)>;
using TLTAfterCellPaintEvent = toolkit::Method<void(TBaseLazyTree* sender, toolkit::Canvas& targetCanvas,
                                                    TLTNode* node, int column, const toolkit::Rect& cellRect)>;
using TLTBackgroundPaintEvent = toolkit::Method<void(TBaseLazyTree* sender, toolkit::Canvas& targetCanvas,
                                                     const toolkit::Rect& r, bool& handled)>;
using TLTGetLineStyleEvent = toolkit::Method<void(TBaseLazyTree* sender, TLTLineBits& bits)>;
using TLTBeforeDrawLineImageEvent =
    toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node, int level, int& posX)>;

// What the animated expand and collapse hand each scroll step: the window's
// canvas, the fill of uncovered strips, the two areas that move and how.
enum TToggleDirection { tdNone, tdUp, tdDown };
struct TToggleAnimationData {
  toolkit::Canvas* Canvas = nullptr;
  toolkit::Color Brush = toolkit::clWindow;
  toolkit::Rect R1;
  toolkit::Rect R2;
  TToggleDirection ScrollDirection1 = tdNone;
  TToggleDirection ScrollDirection2 = tdNone;
  double ScaleFactor = 0;
  double Carry = 0;
  bool NoFill = false;
};

}  // namespace treeview
