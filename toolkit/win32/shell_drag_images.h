// The shell's drag-drop helper (CLSID_DragDropHelper) as the toolkit's
// drag image services: IDragSourceHelper for a drag's source,
// IDropTargetHelper for a drop target. OLE must be initialised.
#pragma once
#include <memory>

#include "toolkit/controls/drag_image_service.h"

namespace toolkit::win32 {

// nullptr where the system has no helper.
std::unique_ptr<DragImageSource> NewShellDragImageSource();
std::unique_ptr<DropImageTarget> NewShellDropImageTarget();

}  // namespace toolkit::win32
