/*
 * Shows the wheel-panning image as a small borderless pop-up cut to the shape of its opaque
 * pixels. PanningRegion scans the bitmap row by row and collects each run of pixels that are not
 * the see-through colour as a one-pixel-high rectangle. The constructor loads the image, builds
 * that region before creating the window so that it can be applied at once, then shows the window
 * without activating it. The object keeps the region and the image for as long as the window
 * lives. WindowProc draws the image at its paint messages, and the destructor destroys the window.
 */
#include "treeview/input/panning_window.h"

#include "toolkit/core/messages.h"
#include "toolkit/graphics/builtin_images.h"
#include "toolkit/graphics/canvas.h"

namespace treeview {

using namespace toolkit;

namespace {

constexpr Color kSeeThrough = clFuchsia;

}  // namespace

// Example: a row whose pixels are see-through, opaque, opaque, see-through, opaque gives the runs
// [1,3) and [4,5). A row that is see-through throughout adds nothing.
Region PanningRegion(const Bitmap& bitmap) {
  Region region;
  for (int y = 0; y < bitmap.Height(); ++y) {
    int x = 0;
    while (x < bitmap.Width()) {
      while (x < bitmap.Width() && bitmap.Pixel(x, y) == kSeeThrough) ++x;
      const int start = x;
      while (x < bitmap.Width() && bitmap.Pixel(x, y) != kSeeThrough) ++x;
      if (x > start) region.Add({start, y, x, y + 1});
    }
  }
  return region;
}

TLTPanningWindow::TLTPanningWindow(WindowHandle owner, Point screenCentre, StringView imageName)
    : imageName_(imageName) {
  LoadBuiltInBitmap(image_, imageName);
  region_ = PanningRegion(image_);
  CreateParams params;
  params.windowClassName = u"LTPanningWindow";
  params.style = ws::Popup;
  params.exStyle = ws::ExToolWindow;
  params.classStyle = 0;
  params.parent = owner;
  // Example: centre (100,100) with kSize 32 gives {84,84,116,116}.
  params.bounds = {screenCentre.x - kSize / 2, screenCentre.y - kSize / 2, screenCentre.x + kSize / 2,
                   screenCentre.y + kSize / 2};
  // A pop-up in screen coordinates, owned by the tree's window, which
  // destroys it when panning stops.
  Backend& backend = CurrentBackend();
  handle_ = backend.CreateWindow(*this, params);
  backend.SetWindowRegion(handle_, &region_);
  backend.ShowWindowNoActivate(handle_);
}

TLTPanningWindow::~TLTPanningWindow() {
  if (handle_) CurrentBackend().DestroyWindow(handle_);
}

void TLTPanningWindow::WindowProc(Message& message) {
  Backend& backend = CurrentBackend();
  if (message.msg != msg::Paint) {
    message.result = backend.DefaultWindowProc(handle_, message);
    return;
  }
  Rect update;
  Canvas canvas;
  canvas.SetDevice(backend.BeginPaint(handle_, update));
  canvas.Draw(0, 0, image_);
  backend.EndPaint(handle_, canvas.ReleaseDevice());
  message.result = 0;
}

}  // namespace treeview
