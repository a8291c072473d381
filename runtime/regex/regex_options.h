// Options, errors and execution limits of the regex engine.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <pcre.h>

#include "runtime/regex/step_count.h"

namespace runtime {

// The option byte of a regular expression and the execution flags of a search.
namespace regex_option {
inline constexpr uint8_t kCaseless = 0x01;
inline constexpr uint8_t kMultiline = 0x02;
inline constexpr uint8_t kDotAll = 0x04;
inline constexpr uint8_t kExtended = 0x08;
inline constexpr uint8_t kAnchored = 0x10;
inline constexpr uint8_t kUngreedy = 0x20;
inline constexpr uint8_t kNoAutoCapture = 0x40;
inline constexpr uint8_t kUtf8 = 0x80;
}  // namespace regex_option

namespace regex_exec {
inline constexpr uint8_t kNotBol = 0x01;
inline constexpr uint8_t kNotEol = 0x02;
inline constexpr uint8_t kNotEmpty = 0x04;
}  // namespace regex_exec

// PCRE's compile options for an option byte; newline ANY is always set. The
// UTF-8 check is left on: only the engine knows when the pattern needs none.
int CompileOptions(uint8_t optionByte);
int ExecOptions(uint8_t execFlags);

// The engine's failures: "RE Compile() - ..." for patterns, "RE Exec() - ..."
// for searches PCRE cannot finish.
[[noreturn]] void RaiseEmptyPattern();
// offset: PCRE's byte offset into the pattern.
[[noreturn]] void RaiseCompileError(int offset, const char* message);
// offset: where PCRE found bad UTF-8, when rc says so.
[[noreturn]] void RaiseExecError(int rc, int offset);
[[noreturn]] void RaiseBackwardMatch();
[[noreturn]] void RaiseStepsUsedUp(std::int64_t budget);
// backtracked: whether the search went back over what it had walked; a lazy
// repeat over a long text steps once per character without backtracking.
[[noreturn]] void RaiseStepsAtOnePlace(bool backtracked);
[[noreturn]] void RaiseSubjectTooLong(std::size_t length);

// Limits for the searches of one subject. PCRE recurses on the machine stack,
// one frame per nested step, so the recursion limit is what the stack left to
// this thread can hold: a pattern that needs more fails instead of crashing.
// Backtracking is limited twice, so that a catastrophic or a polynomial
// pattern stops with an error instead of running for minutes or hours:
// - at one start position, by PCRE's own count of its steps (its match limit);
// - over the whole walk of a subject (start positions and further matches
//   included), by a budget of its steps (counted through PCRE's automatic
//   callouts) and of the bytes each start position's search reaches, which
//   grows with the subject's length times the pattern's size. A search
//   that does not backtrack takes about one step per pattern item for each
//   byte, so it stays well inside; one that walks the rest of a run again
//   from every start uses the budget up.

// PCRE's result for a walk that used up its budget.
inline constexpr int kStepsUsedUp = PCRE_ERROR_CALLOUT;
// PCRE's own default.
inline constexpr unsigned long kStepsAtOnePlace = 10000000;
inline constexpr std::int64_t kBaseSteps = 10000000;
// Steps per byte of the subject for each unit of the pattern's weight, and
// at most, so that a walk over a megabyte stops within seconds.
inline constexpr std::int64_t kStepsPerPatternUnit = 4;
inline constexpr std::int64_t kMaxStepsPerByte = 240;

// What one start position's search may walk without backtracking: the
// pattern's bytes, and the count a counted repeat ("{100}") stands for.
std::int64_t PatternWeight(std::string_view pattern);
// The steps that one walk over a subject of that many bytes may take.
std::int64_t StepBudget(std::size_t subjectBytes, std::int64_t patternWeight);
// Whether the search at count's start position has used no more of the
// budget than walking forward to its last step needs.
bool WalkedWithoutBacktracking(const StepCount& count);

// Whether PCRE, called from about here, would let a search nest its frames
// that deep (its first frame is depth 0), with a frame to spare for the
// calls between here and there.
bool SearchFitsStack(unsigned long depth);
// The limits of one search, counting into count.
pcre_extra ExecLimits(StepCount* count);

}  // namespace runtime
