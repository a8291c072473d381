// The Windows runners' own resources, read from the built programs: the
// icon the window kit gives forms, the manifest (common controls 6, DPI
// aware, run as the invoker) and the version, beside the "Diz" script of the
// runner copies that carry one.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/paths.h"
#include "runner_fixture.h"
#include "support/program_resources.h"

namespace {

using RunnerResources = testing::TestWithParam<RunnerUnderTest>;

std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

void ExpectRunnerResources(const std::u16string& path, const std::wstring& originalName) {
  test_support::ExpectProgramResources(Wide(path), originalName, "Qel.Runner");
}

TEST_P(RunnerResources, TheRunnerCarriesIconManifestAndVersion) {
  const std::wstring name(GetParam().name, GetParam().name + std::char_traits<char>::length(GetParam().name));
  ExpectRunnerResources(GetParam().path, name + L".exe");
}

// The copies with a "Diz" script keep the runner's resources beside it.
TEST_P(RunnerResources, TheDizScriptSitsBesideThem) {
  const std::wstring name(GetParam().name, GetParam().name + std::char_traits<char>::length(GetParam().name));
  const std::u16string self = platform::ProgramPath();
  const std::u16string diz =
      self.substr(0, self.find_last_of(u"\\/") + 1) + Utf16(GetParam().name) + u"_diz.exe";
  ExpectRunnerResources(diz, name + L"_diz.exe");
  EXPECT_TRUE(test_support::ResourceFile(Wide(diz)).Has(L"Diz", L"Qel"));
}

INSTANTIATE_TEST_SUITE_P(Runners, RunnerResources, testing::ValuesIn(Runners()), RunnerName);

}  // namespace
