// Wheel panning: a middle click shows a shaped image at the anchor and the
// tree scrolls towards the mouse (the scroll timer) until the panning ends.
#include "toolkit/controls/screen.h"
#include "toolkit/graphics/builtin_images.h"
#include "treeview/input/panning_window.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

namespace {

// Milliseconds between scroll timer ticks while panning.
constexpr int kPanningInterval = 20;
// Cursor numbers of the panning cursors, after the splitter cursors (62 and 63).
constexpr int kFirstPanningCursor = 64;
// Indexed by PanningImage values, so both lists must keep the same order. The names also select
// the built-in cursors to load.
constexpr const char16_t* kPanningCursors[] = {u"LT_MOVEALL", u"LT_MOVEEW", u"LT_MOVENS", u"LT_MOVEN",
                                               u"LT_MOVES",   u"LT_MOVEW",  u"LT_MOVEE",  u"LT_MOVENE",
                                               u"LT_MOVENW",  u"LT_MOVESE", u"LT_MOVESW"};
enum PanningImage { kMoveAll, kMoveEW, kMoveNS, kMoveN, kMoveS, kMoveW, kMoveE, kMoveNE, kMoveNW, kMoveSE, kMoveSW };

}  // namespace

int TBaseLazyTree::PanningImageIndex() const {
  // Wide means the content is wider than the client, e.g. client 300 against RangeX 500.
  const bool wide = ClientWidth() < scroll_.RangeX;
  const bool tall = ClientHeight() < scroll_.RangeY;
  // Content that fits both ways still gets the north-south image.
  return wide && tall ? kMoveAll : wide ? kMoveEW : kMoveNS;
}

void TBaseLazyTree::StartWheelPanning(Point position) {
  KillTreeTimer(ScrollTimer);
  ChangeStates({tsWheelPanning, tsWheelScrolling}, {});
  input_.LastClickPos = position;
  // Without a window the states and anchor stay set, but no image, capture or timer starts.
  if (!HandleAllocated()) return;
  panningWindow_ =
      std::make_unique<TLTPanningWindow>(Handle(), ClientToScreen(position), kPanningCursors[PanningImageIndex()]);
  Update();
  // Capture keeps mouse moves arriving when the pointer leaves the tree.
  SetMouseCapture(true);
  SetTreeTimer(ScrollTimer, kPanningInterval);
}

void TBaseLazyTree::StopWheelPanning() {
  // A call with neither panning state set does nothing, so stopping twice is harmless.
  if (!states_.Has(tsWheelPanning) && !states_.Has(tsWheelScrolling)) return;
  KillTreeTimer(ScrollTimer);
  if (HandleAllocated() && MouseCapture()) SetMouseCapture(false);
  ChangeStates({}, {tsWheelPanning, tsWheelScrolling});
  panningWindow_.reset();
  // Restores the control's cursor, showing an arrow where the control uses the default one.
  if (HandleAllocated()) CurrentBackend().SetCursorShape(Cursor() == cr::Default ? cr::Arrow : Cursor());
}

void TBaseLazyTree::LoadPanningCursor(Point position) {
  const TScrollDirections directions = ScrollDirectionsAt(position);
  int image = PanningImageIndex();
  // Vertical directions are checked first so that up or down with left or right gives a diagonal.
  // With no direction the image stays the one for the tree's ranges.
  if (directions.Has(sdUp))
    image = directions.Has(sdLeft) ? kMoveNW : directions.Has(sdRight) ? kMoveNE : kMoveN;
  else if (directions.Has(sdDown))
    image = directions.Has(sdLeft) ? kMoveSW : directions.Has(sdRight) ? kMoveSE : kMoveS;
  else if (directions.Has(sdLeft))
    image = kMoveW;
  else if (directions.Has(sdRight))
    image = kMoveE;
  // Cursor numbers 64 to 74 match the eleven images one to one, e.g. kMoveSE (9) gives 73.
  const int number = kFirstPanningCursor + image;
  // Each cursor is loaded into the screen's table on first use and reused afterwards.
  if (!TheScreen().Cursors(number)) TheScreen().SetCursors(number, LoadBuiltInCursor(kPanningCursors[image]));
  CurrentBackend().SetCursorShape(number);
}

}  // namespace treeview
