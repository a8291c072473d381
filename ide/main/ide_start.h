// The IDE program's run: a file given while another IDE runs goes to that
// one; otherwise the libraries are set up, the main form shows and the
// message loop runs until it closes. An error that escapes is written to the
// crash log beside the program.
#pragma once
#include <exception>
#include <vector>

#include "toolkit/core/text.h"

namespace ide {

// The exit status: 0, or 1 after a crash.
int RunIdeProgram(const toolkit::String& programPath, const std::vector<toolkit::String>& arguments);

// Program path + ".error.log" holds only the last message, in the system's
// 8-bit code page.
void WriteCrashLog(const toolkit::String& programPath, const std::exception& error);

}  // namespace ide
