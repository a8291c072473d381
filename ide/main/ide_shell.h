// What the IDE asks of the desktop around it: the shell starts programs and
// opens pages, and a second IDE started with a file hands the file to the
// one that runs. The Windows implementation calls the shell and user32;
// elsewhere nothing starts and nothing is found.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/core/text.h"

namespace ide {

class TfShell {
public:
  virtual ~TfShell() = default;
  // Opens the file with the shell's default verb, shown normally (a program
  // runs with the parameters); false when the shell could not.
  virtual bool Execute(const toolkit::String& file, const toolkit::String& parameters) = 0;
};

std::unique_ptr<TfShell> NewSystemShell();

// The runners an external run starts, as the program folder holds them.
enum class TfExternalRunner { kAnsi, kUnicode, kUnicodeKeys };

// Cmd.exe's parameters for an external run: "/K", then the runner and the
// script, each quoted, and " -v" (with the key-alias option for
// kUnicodeKeys). The whole command is quoted once more, so that cmd keeps
// both quoted paths when either holds blanks. The folder ends with a path
// separator.
toolkit::String ExternalRunParameters(TfExternalRunner runner, const toolkit::String& programFolder,
                                      const toolkit::String& script);

// The block a second IDE posts with WM_DROPFILES: the DROPFILES layout
// (pFiles = 24, fWide = 1) and from offset 24 the path in UTF-16, ended by
// one zero character for the name and one for the list.
std::vector<std::uint8_t> HandOffBlock(const toolkit::String& path);

// When a window of class "TfIDE" exists: posts it the block for the file,
// brings it to the front and answers true (the receiver frees the block).
// False when there is none or the block could not be made.
bool HandOffToRunningIde(const toolkit::String& path);

}  // namespace ide
