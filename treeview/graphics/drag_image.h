// The translucent picture that follows the mouse during a drag, drawn
// straight onto the screen over whatever lies below it.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/controls/drag_image_service.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/region.h"
#include "treeview/model/enum_set.h"

namespace treeview {

class TBaseLazyTree;

enum TLTDragMoveRestriction { dmrNone, dmrHorizontalOnly, dmrVerticalOnly };
enum TLTDragImageState { disPrepared, disVisible, disSystemSupport };
using TLTDragImageStates = EnumSet<TLTDragImageState, std::uint8_t>;

// The areas of a move by dx, dy of an image of width × height, all in the
// image's old coordinates. A zero move on an axis leaves that axis's strips
// empty.
struct TLTMoveRects {
  toolkit::Rect Image;          // where the moved image lies
  toolkit::Rect Kept;           // the old area the moved image still covers
  toolkit::Rect UncoveredHorz;  // rows of the old area left uncovered
  toolkit::Rect UncoveredVert;  // columns of the old area left uncovered, beside Kept
  toolkit::Rect NewHorz;        // rows of the new area not covered before
  toolkit::Rect NewVert;        // columns of the new area not covered before, beside Kept
};
TLTMoveRects MoveRectangles(int width, int height, int dx, int dy);

// Gives the image an alpha channel that is opaque in the centre and fades
// out towards the edges; pixels of the colour key (unless clNone) get 0.
void FadedAlphaChannel(toolkit::Bitmap& image, toolkit::Color colorKey);

class TLTDragImage {
 public:
  explicit TLTDragImage(TBaseLazyTree* owner);
  ~TLTDragImage();
  TLTDragImage(const TLTDragImage&) = delete;
  TLTDragImage& operator=(const TLTDragImage&) = delete;

  // A tree's own drag image and the one its header drags captions with.
  static std::unique_ptr<TLTDragImage> ForTree(TBaseLazyTree* owner);
  static std::unique_ptr<TLTDragImage> ForHeader(TBaseLazyTree* owner);

  TBaseLazyTree* Owner() const { return owner_; }
  std::uint8_t Transparency = 128;
  std::int8_t PreBlendBias = 0;
  std::int8_t PostBlendBias = 0;
  bool Fade = false;
  TLTDragMoveRestriction MoveRestriction = dmrNone;
  toolkit::Color ColorKey = toolkit::clNone;
  TLTDragImageStates States() const { return states_; }
  bool Visible() const { return states_.Has(disVisible); }
  toolkit::Point ImagePosition() const { return imagePosition_; }
  const toolkit::Bitmap& AlphaImage() const { return alphaImage_; }

  // Takes the picture; its top left goes to the mouse position less the hot
  // spot. With the drag's data the system's drag images show it where the
  // system has them (SystemImages); otherwise the image shows it itself.
  void PrepareImages(const toolkit::Bitmap& dragImage, toolkit::Point hotSpot, toolkit::DataObject* data = nullptr);
  // Takes the picture with its top left at a screen point, the mouse at another.
  void PrepareImagesAt(const toolkit::Bitmap& dragImage, toolkit::Point position, toolkit::Point mouse,
                       toolkit::DataObject* data = nullptr);
  // Whether the system shows the picture (disSystemSupport).
  bool SystemImages() const { return states_.Has(disSystemSupport); }
  void ShowOnScreen();
  void HideFromScreen();
  // Follows the mouse to a screen point (within the move restriction);
  // force redraws even without a move.
  void MoveImageTo(toolkit::Point point, bool force = false);
  // Whether moving to the point would move the visible image.
  bool WillMove(toolkit::Point point) const;
  toolkit::Rect ScreenRectOfImage() const;
  void FinishDrag();
  // The tree repainted the rectangle (client coordinates, within region
  // when given) under the shown image, and with repaintFrame its header: the
  // saved background takes it, and with updateNow the image is drawn over
  // it again.
  void RecaptureBackground(TBaseLazyTree* tree, const toolkit::Rect& rect, const toolkit::Region* region,
                           bool updateNow, bool repaintFrame = false);

 private:
  // The alpha image blended over background, drawn to the screen at position.
  void DrawBlended(const toolkit::Bitmap& background, toolkit::Point position);
  toolkit::Point Restricted(toolkit::Point point) const;
  toolkit::Rect ScreenRectAt(toolkit::Point position) const;

  TBaseLazyTree* owner_;
  toolkit::Bitmap dragImage_;
  toolkit::Bitmap alphaImage_;
  toolkit::Bitmap restoreImage_;
  // Holds the drag's data for the system until the drag is finished.
  std::unique_ptr<toolkit::DragImageSource> system_;
  toolkit::Point imagePosition_;
  toolkit::Point lastPosition_;
  TLTDragImageStates states_;
};

// The drag images on the screen over a window: images of trees, and the
// system's picture of a drag over it (nullptr when it shows none).
struct TShownDragImages {
  std::vector<TLTDragImage*> Images;
  toolkit::DropImageTarget* System = nullptr;
};

// Takes the shown drag images off the screen while a window paints or
// scrolls under them, and puts them back afterwards. Given the screen area
// a paint covers, the images of the trees outside it stay.
class TDragImageHider {
 public:
  explicit TDragImageHider(TShownDragImages shown, const toolkit::Rect* screenArea = nullptr);
  ~TDragImageHider();
  TDragImageHider(const TDragImageHider&) = delete;
  TDragImageHider& operator=(const TDragImageHider&) = delete;

 private:
  TShownDragImages hidden_;
};

}  // namespace treeview
