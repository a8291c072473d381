// Where the tree's content is scrolled to, how far it reaches, and the
// automatic scrolling under the mouse.
#pragma once
#include <cstdint>

#include "treeview/model/enum_set.h"

namespace treeview {

enum TScrollDirection { sdLeft, sdUp, sdRight, sdDown };
using TScrollDirections = EnumSet<TScrollDirection, std::uint8_t>;

struct TLTScrollState {
  // 0 or negative: the content is drawn shifted by them.
  int OffsetX = 0;
  int OffsetY = 0;
  int RangeX = 0;
  int RangeY = 0;
  bool VerticalBarShown = false;
  TScrollDirections Directions;
  // The tick at which the mouse entered an edge zone; 0 for none.
  std::uint32_t AutoScrollStart = 0;
};

}  // namespace treeview
