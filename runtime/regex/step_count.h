// The count of a walk's backtracking steps, kept by the regex engine for
// the callouts (regex_options.h has the limits), without PCRE's header.
#pragma once
#include <cstdint>

namespace runtime {

// The count of one walk's steps, which the callouts keep.
struct StepCount {
  // The walk's budget, and what is left of it; below zero the search ends
  // with kStepsUsedUp.
  std::int64_t budget = 0;
  std::int64_t left = 0;
  // Steps a search that never backtracks may take per byte it reaches: one
  // per item of the pattern (each item is a byte of it at least) and one
  // for its end.
  std::int64_t perByte = 1;
  // The start position being tried, what was left of the budget when it
  // began, and the byte of its last step.
  int start = -1;
  std::int64_t leftAtStart = 0;
  int last = 0;
};

}  // namespace runtime
