// The system's drag images, where it has them (the shell's drag-drop helper
// on Windows): a drag's source hands the picture of what it drags to the
// drag's data, and a drop target tells the system where the drag is, so the
// system draws that picture over any window, also of other programs.
#pragma once
#include "toolkit/controls/data_object.h"
#include "toolkit/core/geometry.h"
#include "toolkit/graphics/backend.h"
#include "toolkit/graphics/bitmap.h"

namespace toolkit {

class DragImageSource {
 public:
  virtual ~DragImageSource() = default;
  // The picture, the mouse at hotSpot inside it, colorKey's pixels
  // see-through. False when the system does not take it; the source then
  // shows a picture of its own. The data must live until the drag ends.
  virtual bool SetDragImage(DataObject& data, const Bitmap& image, Point hotSpot, Color colorKey) = 0;
};

// A drop target's side: told of every step of a drag over its window.
class DropImageTarget {
 public:
  virtual ~DropImageTarget() = default;
  virtual void DragEnter(WindowHandle window, DataObject& data, Point screen, DropEffects effect) = 0;
  virtual void DragOver(Point screen, DropEffects effect) = 0;
  virtual void DragLeave() = 0;
  virtual void Drop(DataObject& data, Point screen, DropEffects effect) = 0;
  // Takes the picture off the screen while the window draws under it, and
  // puts it back.
  virtual void Show(bool show) = 0;
};

}  // namespace toolkit
