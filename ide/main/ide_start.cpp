/*
 * Runs the IDE program and writes its crash log. A path handed to a running IDE ends the run with
 * 0 before any library is set up. Otherwise the runtime and host libraries are set up, and the
 * form lives on the stack for the whole message loop. Any std::exception that escapes is logged
 * and gives 1.
 */
#include "ide/main/ide_start.h"

#include "host/startup/host_init.h"
#include "ide/main/ide_form.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "runtime/error.h"
#include "runtime/startup/runtime_init.h"
#include "runtime/sys/file_text.h"
#include "runtime/sys/sys_util.h"
#include "toolkit/controls/application.h"
#include "toolkit/core/exceptions.h"

namespace ide {

using toolkit::String;

namespace {

// Script errors carry runtime text, which is converted to UTF-16; other errors use their own
// message, or what() read as UTF-8.
String MessageOf(const std::exception& error) {
  if (const auto* script = dynamic_cast<const runtime::EScriptError*>(&error))
    return runtime::Utf16FromText(script->Message());
  if (const auto* own = dynamic_cast<const toolkit::Exception*>(&error)) return own->Message();
  return toolkit::FromUtf8(error.what());
}

}  // namespace

void WriteCrashLog(const String& programPath, const std::exception& error) {
  try {
    runtime::WriteFileText(runtime::TextFromUtf16(programPath + u".error.log"),
                           runtime::TextFromUtf16(MessageOf(error)), false, 0);
  } catch (const std::exception&) {
    // Nowhere left to report to.
  }
}

int RunIdeProgram(const String& programPath, const std::vector<String>& arguments) {
  try {
    if (!arguments.empty() && platform::FileExists(arguments.front()) &&
        HandOffToRunningIde(platform::FullPath(arguments.front())))
      return 0;
    runtime::InitRuntimeLibraries();
    host::InitHostLibraries();
    TfIDE form(nullptr, TfIDEStart{programPath, arguments}, NewSystemShell());
    form.Show();
    toolkit::TheApplication().Run();
  } catch (const std::exception& error) {
    WriteCrashLog(programPath, error);
    return 1;
  }
  return 0;
}

}  // namespace ide
