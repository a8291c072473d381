// A toolkit font as the platform's LOGFONTW, and back: for drawing, for the
// platform's controls and for the font dialog.
#pragma once
#include "toolkit/win32/windows_api.h"

#include "toolkit/graphics/graphics_objects.h"

namespace toolkit::win32 {

LOGFONTW LogFontOf(const Font& font);
// Name, height, style, pitch and character set; the colour stays.
void TakeLogFont(const LOGFONTW& log, Font& font);

}  // namespace toolkit::win32
