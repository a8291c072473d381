// The IDE's side of a script's own windows (the "ui" library and the window
// kit, which exist on Windows only): the script's message loops and delays
// stay responsive to the IDE and stop when it says so, a form's message
// callback is guarded, each run starts the kit afresh, and a quit message of
// the script ends the script's loop, never the IDE.
#pragma once

namespace ide {

class TfDebugger;

// Once the debugger exists: the kit's loops and delays run the toolkit's
// queued calls and the debugger's stop check.
void InstallScriptHost(TfDebugger& debugger);
// Before the debugger goes.
void RemoveScriptHost();
// Before each run, inside its run state: the kit starts afresh, and the
// run's form callbacks see only their own window's messages and never
// re-enter themselves.
void ResetScriptHost();
// A quit message waiting in the queue belongs to the running script: its
// loop ends (now or when it starts). Called before the IDE's own pump takes
// a message, which would drop it.
void TakeScriptQuit();

}  // namespace ide
