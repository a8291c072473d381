// Object shapes: the member names of one object layout, shared by every
// object of that layout.
#pragma once
#include <cstdint>
#include <vector>

#include "runtime/text.h"

namespace runtime {

// The names of an object layout in member order, unique without regard to
// case, or none at all for a list's elements. Shapes are made by InternShape
// and UnnamedShape and live as long as the process: an object keeps a plain
// pointer to its shape, a member reference another to the shape it last
// found its name in.
class CShape {
public:
  explicit CShape(std::vector<Text> names) : names_(std::move(names)) {}

  int32_t Count() const { return int32_t(names_.size()); }
  const Text& Name(int32_t index) const { return names_[size_t(index)]; }
  // The position of a name, or -1; an empty name has none.
  int32_t IndexOf(TextView name) const;
  // Whether the names are these, spelt the same.
  bool HasNames(const TextView* names, int32_t count) const;

private:
  std::vector<Text> names_;
};

// Layouts of more members than this stay named lists.
constexpr int32_t kMaxShapeMembers = 32;

// The shape of those names, made on first use; null when a name is empty or
// held twice, or there are too many of them. A bounded request also gives
// null once the runtime keeps many shapes: documents whose member names are
// data (keys made of ids) must not fill the table.
const CShape* InternShape(const TextView* names, int32_t count, bool bounded);
// The layout of count members without names, made on first use; null for
// none or more than kMaxShapeMembers.
const CShape* UnnamedShape(int32_t count);

}  // namespace runtime
