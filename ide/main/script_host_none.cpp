// Without Windows a script has no windows of its own: nothing to host.
#include "ide/main/script_host.h"

namespace ide {

void InstallScriptHost(TfDebugger&) {}
void RemoveScriptHost() {}
void ResetScriptHost() {}
void TakeScriptQuit() {}

}  // namespace ide
