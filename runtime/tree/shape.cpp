#include "runtime/tree/shape.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include "runtime/tree/value_node.h"

namespace runtime {

int32_t CShape::IndexOf(TextView name) const {
  // A list's elements are found by position, never by an empty name.
  if (name.empty()) return -1;
  for (size_t i = 0; i < names_.size(); ++i)
    if (SameName(names_[i], name)) return int32_t(i);
  return -1;
}

bool CShape::HasNames(const TextView* names, int32_t count) const {
  if (count != Count()) return false;
  for (int32_t i = 0; i < count; ++i)
    if (names_[size_t(i)] != names[i]) return false;
  return true;
}

namespace {

// Bounded requests stop making shapes at this many.
constexpr size_t kBoundedShapes = 4096;
// A name's length is one code unit of the table's key.
constexpr size_t kMaxShapeName = 127;

class CShapeTable {
public:
  const CShape* Intern(const TextView* names, int32_t count, bool bounded) {
    Text key = KeyOf(names, count);
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = shapes_.find(key);
    if (found != shapes_.end()) return found->second.get();
    if (bounded && shapes_.size() >= kBoundedShapes) return nullptr;
    std::vector<Text> kept(names, names + count);
    auto& made = shapes_[std::move(key)];
    made = std::make_unique<CShape>(std::move(kept));
    return made.get();
  }

private:
  // Each name after its length, so that no two layouts share a key.
  static Text KeyOf(const TextView* names, int32_t count) {
    Text key;
    for (int32_t i = 0; i < count; ++i) {
      key += Char(names[i].size());
      key.append(names[i]);
    }
    return key;
  }

  std::mutex mutex_;
  std::unordered_map<Text, std::unique_ptr<CShape>> shapes_;
};

CShapeTable& Shapes() {
  static CShapeTable* table = new CShapeTable();
  return *table;
}

bool NamesFitShape(const TextView* names, int32_t count) {
  if (count <= 0 || count > kMaxShapeMembers) return false;
  for (int32_t i = 0; i < count; ++i) {
    if (names[i].empty() || names[i].size() > kMaxShapeName) return false;
    for (int32_t j = 0; j < i; ++j)
      if (SameName(names[i], names[j])) return false;
  }
  return true;
}

}  // namespace

const CShape* InternShape(const TextView* names, int32_t count, bool bounded) {
  return NamesFitShape(names, count) ? Shapes().Intern(names, count, bounded) : nullptr;
}

const CShape* UnnamedShape(int32_t count) {
  if (count <= 0 || count > kMaxShapeMembers) return nullptr;
  const TextView none[kMaxShapeMembers];
  // One per count: these never fill the table, so they are not bounded.
  return Shapes().Intern(none, count, false);
}

}  // namespace runtime
