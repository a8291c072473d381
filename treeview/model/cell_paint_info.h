// What the paint cycle hands every cell painter: the canvas, the node and
// column, the cell and content rectangles and the images placed so far.
#pragma once
#include <cstdint>

#include "toolkit/controls/control.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/image_list.h"
#include "treeview/model/column_types.h"
#include "treeview/model/enum_set.h"
#include "treeview/model/node.h"

namespace treeview {

enum TreePaintFlag {
  pfBackground, pfColumnColor, pfFocusRect, pfSelection, pfDropMark, pfGridLines, pfMainColumnOnly,
  pfSelectedOnly, pfUnbuffered
};
using TreePaintFlags = EnumSet<TreePaintFlag, std::uint16_t>;

struct TLTImageInfo {
  int Index = -1;
  int XPos = 0;
  int YPos = 0;
  bool Ghosted = false;
  toolkit::ImageList* Images = nullptr;
};
enum TLTImageInfoIndex { iiNormal, iiState, iiCheck, iiOverlay };

struct CellPaintInfo {
  toolkit::Canvas* Canvas = nullptr;
  TreePaintFlags PaintFlags;
  TLTNode* Node = nullptr;
  int Column = NoColumn;
  int Position = 0;
  // The cell in row coordinates, and the part left for the content.
  toolkit::Rect CellRect;
  toolkit::Rect ContentRect;
  // The caption's width as the tree measures it, margins included.
  int NodeWidth = 0;
  TAlignment Alignment = taLeftJustify;
  toolkit::BiDiMode BidiMode = toolkit::BiDiMode::LeftToRight;
  toolkit::Point BrushOrigin;
  TLTImageInfo ImageInfo[4];
};

}  // namespace treeview
