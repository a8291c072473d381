/*
 * Keeps the active run's program arguments, default code page and random generator in a run part
 * of their own, so each run sees only its own values; every accessor reaches them through ThisRun.
 */
#include "runtime/builtin/script_settings.h"

#include "platform/paths.h"
#include "runtime/lib/run_state.h"
#include "runtime/sys/sys_util.h"

namespace runtime {

namespace {

struct TScriptSettingsRun : CRunPart {
  std::vector<Text> arguments;
  int32_t defaultCodePage = 0;
  RandomGenerator random;
};

TScriptSettingsRun& ThisRun() { return ActiveRunPart<TScriptSettingsRun>(); }

}  // namespace

void SetProgramArguments(std::vector<Text> arguments) { ThisRun().arguments = std::move(arguments); }

Text ProgramArgument(int32_t index) {
  if (index == 0) return TextFromUtf16(platform::ProgramPath());
  const std::vector<Text>& arguments = ThisRun().arguments;
  // Index 1 is the first stored argument, so an index equal to the size is still valid; a negative
  // or larger index gives an empty text.
  if (index < 0 || size_t(index) > arguments.size()) return {};
  return arguments[size_t(index) - 1];
}

int32_t DefaultCodePage() { return ThisRun().defaultCodePage; }

void SetDefaultCodePage(int32_t codePage) { ThisRun().defaultCodePage = codePage; }

RandomGenerator& ScriptRandom() { return ThisRun().random; }

}  // namespace runtime
