// What the user's locale says about lists and measures.
#pragma once
#include <string>

namespace platform {

// The separator of list items (the CSV separator); "," natively.
std::u16string ListSeparator();

// Whether the user measures in metric units (natively from LC_MEASUREMENT).
bool MeasuresMetric();

}  // namespace platform
