// Settings of the active run that the running program hands to the
// built-ins: its command-line arguments ("arg"), the default code page
// ("set") and the generator of "random".
#pragma once
#include <cstdint>
#include <vector>

#include "runtime/format/random.h"
#include "runtime/text.h"

namespace runtime {

// The arguments after the program's own path, as the runner received them.
void SetProgramArguments(std::vector<Text> arguments);
// 0 is the program's own path; any other number without an argument gives "".
Text ProgramArgument(int32_t index);

// The code page the 8-bit build hands texts to COM in; 0 is the system's.
int32_t DefaultCodePage();
void SetDefaultCodePage(int32_t codePage);

// The generator that the run's scripts share; its seed is 0 when the run starts.
RandomGenerator& ScriptRandom();

}  // namespace runtime
