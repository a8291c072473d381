// The small shaped pop-up shown at the anchor of wheel panning: an image
// whose magenta pixels are cut away, shown without taking the activation.
#pragma once
#include "toolkit/graphics/backend.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/region.h"

namespace treeview {

// The pixels of a bitmap that are not magenta, as runs per row.
toolkit::Region PanningRegion(const toolkit::Bitmap& bitmap);

class TLTPanningWindow : public toolkit::WindowClient {
 public:
  static constexpr int kSize = 32;

  // Shows the named built-in image centred on a screen point, in a pop-up the owner window owns.
  TLTPanningWindow(toolkit::WindowHandle owner, toolkit::Point screenCentre, toolkit::StringView imageName);
  ~TLTPanningWindow() override;
  TLTPanningWindow(const TLTPanningWindow&) = delete;
  TLTPanningWindow& operator=(const TLTPanningWindow&) = delete;

  toolkit::WindowHandle Handle() const { return handle_; }
  const toolkit::String& ImageName() const { return imageName_; }
  const toolkit::Region& Shape() const { return region_; }

  // Paints the image; everything else goes to the default handling.
  void WindowProc(toolkit::Message& message) override;

 private:
  toolkit::WindowHandle handle_ = 0;
  toolkit::String imageName_;
  toolkit::Bitmap image_;
  toolkit::Region region_;
};

}  // namespace treeview
