// The count of a walk's backtracking steps, kept by the regex engine for
// the callouts (regex_options.h has the limits), without PCRE's header.
#pragma once
#include <cstdint>

namespace runtime {

// The count of one walk's steps, which the callouts keep.
struct StepCount {
  // What is left of the budget; below zero the search ends with kStepsUsedUp.
  std::int64_t left = 0;
  // Steps a search that never backtracks may take per byte it reaches: one
  // per item of the pattern (each item is a byte of it at least) and one
  // for its end.
  std::int64_t perByte = 1;
  // The start position being tried, its steps so far, the furthest byte it
  // has reached and the steps allowed for reaching it.
  int start = -1;
  std::int64_t steps = 0;
  int furthest = 0;
  std::int64_t allowed = 0;
};

}  // namespace runtime
