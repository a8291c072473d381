// The containers the JSON reader fills.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/text.h"
#include "runtime/value/value.h"
#include "runtime/tree/shape.h"

namespace runtime {

// The first container made is the result, the open ones form a stack, and
// each new member goes to the innermost. A record opened where the last
// record of its depth took a shape is filled in that shape's inline values
// for as long as its names follow it. A list gathers its elements and takes
// them when it closes, none of them named: as the inline values of a layout
// without names when they are few, else as its elements. A list given a
// named member takes member nodes.
class CObjectInstance;
class CValue;

class TJsonContainers {
public:
  TJsonContainers() = default;
  TJsonContainers(const TJsonContainers&) = delete;
  TJsonContainers& operator=(const TJsonContainers&) = delete;
  ~TJsonContainers();

  // Takes the value. Without an open container a list is made first. An
  // empty name is a name when named is set ({"": 1}).
  void AddMember(Value& value, TextView name, bool named);
  // A "[" list or "{" record, a member of the innermost container when
  // there is one; it becomes the innermost. Raises beyond the depth limit.
  void Open(bool record, TextView name, bool named);
  // The outermost container stays open, so extra closing brackets do nothing.
  void Close();
  // Hands the result (or null) to the caller.
  CObjectInstance* TakeResult();

private:
  enum class Form : uint8_t {
    kNodes,     // member nodes
    kInline,    // a record in its shape's inline values
    kElements,  // a list gathering unnamed elements
  };

  struct OpenContainer {
    CObjectInstance* container;  // held by result_ or by its parent
    Form form;
    // kInline: the members stored so far.
    int32_t filled;
    // kElements: where its elements start in elements_.
    size_t firstElement;
  };

  void Push(CObjectInstance* container, TextView name, bool named, Form form);
  // Stores the value in the next inline value when the name is the one the
  // shape has there; else the container takes member nodes, and false.
  bool FillInline(OpenContainer& open, Value& value, TextView name);
  // A list given a named member: its elements become member nodes.
  void ElementsToNodes(OpenContainer& open);
  // Takes over the member.
  static void AddNode(CObjectInstance* container, CValue* member, TextView name, bool named);
  // A closing list's elements: its inline values when they are few, else
  // its elements.
  void TakeElements(OpenContainer& open);
  const CShape* UnnamedLayout(size_t count);
  // A container done with: given its gathered elements, trimmed, shaped
  // where it can be, and its shape remembered for the next record of its
  // depth.
  void Finish(OpenContainer& open, size_t depth);

  CObjectInstance* result_ = nullptr;
  std::vector<OpenContainer> open_;
  // The elements of the open lists that gather them, innermost last.
  std::vector<Value> elements_;
  // By depth: the shape of the last record closed there, or null.
  std::vector<const CShape*> layouts_;
  // By count: the layouts of lists, once asked for.
  const CShape* unnamed_[kMaxShapeMembers + 1] = {};
};

}  // namespace runtime
