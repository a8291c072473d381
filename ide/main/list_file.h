// The lists the IDE keeps beside the program (settings, recent files) as
// text. They are written as UTF-8; one written by hand, or by an earlier
// version, may hold the system code page instead.
#pragma once
#include <string_view>

#include "toolkit/core/text.h"

namespace ide {

// A UTF-16 byte-order mark decides; else bytes that are valid UTF-8 read as
// UTF-8 (after a UTF-8 mark, if any), and any others through the system
// code page.
toolkit::String DecodeListText(std::string_view bytes);
// The file's text as above; stream errors raise.
toolkit::String ReadListFile(const toolkit::String& fileName);

}  // namespace ide
