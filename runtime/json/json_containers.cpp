/*
 * Builds the tree of containers a JSON reader fills, keeping a stack of open containers where each
 * new value goes to the innermost one. Lists gather their unnamed elements in one shared vector
 * and only take them when they close: few elements become the inline values of a nameless shape,
 * more become elements, and a named member turns them into member nodes. A record opened at a
 * depth where the last record closed with a shape fills that shape's inline values while its names
 * follow it, then falls back to member nodes. Open, AddMember and Close may come in any order, and
 * TakeResult finishes whatever is still open.
 */
#include "runtime/json/json_containers.h"

#include "runtime/json/json_syntax.h"
#include "runtime/tree/object_value.h"
#include "runtime/tree/value_node.h"

namespace runtime {

namespace {

// Lists of up to this many members are searched for a name one by one;
// longer ones through their names' index.
constexpr int32_t kScannedMembers = 32;

bool HoldsName(const CValueList* members, TextView name) {
  for (int32_t i = 0; i < members->Count(); ++i)
    if (SameName(members->At(i)->Name(), name)) return true;
  return false;
}

// A container is its own member node and takes over the element's
// reference; any other value gets a node.
CValue* NodeOf(Value& element) {
  // AddRef comes before Clear, so the container's count never drops to zero in between.
  if (CObjectValue* container = element.Type() == varCountedObject ? ScriptObjectOf(element) : nullptr) {
    container->AddRef();
    element.Clear();
    return container;
  }
  auto* member = new CValue(nullptr);
  member->OwnValue() = std::move(element);
  return member;
}

}  // namespace

TJsonContainers::~TJsonContainers() { ReleaseObject(result_); }

void TJsonContainers::AddMember(Value& value, TextView name, bool named) {
  if (open_.empty()) Push(new CObjectInstance(nullptr), {}, false, Form::kElements);
  OpenContainer& open = open_.back();
  if (open.form == Form::kElements) {
    if (!named) {
      elements_.push_back(std::move(value));
      return;
    }
    // The earlier elements become nodes first, so the named member keeps its place after them.
    ElementsToNodes(open);
  } else if (open.form == Form::kInline && FillInline(open, value, name)) {
    return;
  }
  auto* member = new CValue(nullptr);
  member->OwnValue() = std::move(value);
  AddNode(open.container, member, name, named);
}

bool TJsonContainers::FillInline(OpenContainer& open, Value& value, TextView name) {
  CObjectInstance* container = open.container;
  const CShape* shape = container->Shape();
  // With a shape named "a","b", members a and b fill slots 0 and 1; a third member finds filled ==
  // Count() and falls back. An empty name never matches.
  if (open.filled < shape->Count() && !name.empty() && TextView(shape->Name(open.filled)) == name) {
    container->InlineAt(open.filled++) = std::move(value);
    return true;
  }
  container->DropShape(open.filled);
  // From here on the record stays in node form.
  open.form = Form::kNodes;
  return false;
}

void TJsonContainers::ElementsToNodes(OpenContainer& open) {
  CObjectInstance* container = open.container;
  container->Members()->Reserve(int32_t(elements_.size() - open.firstElement));
  for (size_t i = open.firstElement; i < elements_.size(); ++i) AddNode(container, NodeOf(elements_[i]), {}, false);
  // Only this list's elements lie past firstElement: an inner list truncates back to its own start
  // before this list can take members again.
  elements_.resize(open.firstElement);
  open.form = Form::kNodes;
}

// Most documents name each member once: such members are appended without
// building the container's index of names.
void TJsonContainers::AddNode(CObjectInstance* container, CValue* member, TextView name, bool named) {
  // Named with an empty name ({"": 1}) keeps an empty name; unnamed members get none.
  if (named && name.empty())
    member->SetEmptyName();
  else
    member->SetName(name);
  member->SetOwner(container);
  CValueList* members = container->Members();
  // AppendNew skips the names' index when no other member has the name. Unnamed members always go
  // this way. The 40th member of a record, or any empty name, goes through Add.
  if (!named || (!name.empty() && members->Count() < kScannedMembers && !HoldsName(members, name)))
    members->AppendNew(member);
  else
    members->Add(member);
}

void TJsonContainers::Open(bool record, TextView name, bool named) {
  // open_ counts the result too, so the limit covers every level.
  if (open_.size() >= size_t(kJsonDepthLimit)) RaiseJsonTooDeep();
  if (!record) return Push(new CObjectInstance(nullptr), name, named, Form::kElements);
  const size_t depth = open_.size();
  // A record at depth 2 starts in the shape the last record closed at depth 2 had, if any.
  const CShape* layout = depth < layouts_.size() ? layouts_[depth] : nullptr;
  CObjectInstance* container = new CRecordInstance(nullptr);
  Push(container, name, named, layout ? Form::kInline : Form::kNodes);
  if (layout) container->SetShape(layout);
}

const CShape* TJsonContainers::UnnamedLayout(size_t count) {
  // A reference into the cache, so the shape built for a count is kept for later lists of that
  // count.
  const CShape*& layout = unnamed_[count];
  if (!layout) layout = UnnamedShape(int32_t(count));
  return layout;
}

void TJsonContainers::TakeElements(OpenContainer& open) {
  CObjectInstance* container = open.container;
  const size_t count = elements_.size() - open.firstElement;
  if (count == 0) return;
  // Past kMaxShapeMembers no nameless shape is used.
  if (count > size_t(kMaxShapeMembers)) {
    container->ReserveElements(int32_t(count));
    for (size_t i = 0; i < count; ++i) container->AppendElement() = std::move(elements_[open.firstElement + i]);
  } else {
    container->SetShape(UnnamedLayout(count));
    for (size_t i = 0; i < count; ++i) container->InlineAt(int32_t(i)) = std::move(elements_[open.firstElement + i]);
  }
  elements_.resize(open.firstElement);
}

void TJsonContainers::Finish(OpenContainer& open, size_t depth) {
  CObjectInstance* container = open.container;
  if (open.form == Form::kElements)
    TakeElements(open);
  else if (open.form == Form::kInline && open.filled < container->Shape()->Count())
    container->DropShape(open.filled);
  // Only containers holding member nodes are trimmed and offered a shape.
  if (!container->Shape() && !container->Elements() && container->MemberCount() > 0) {
    container->Members()->FitCapacity();
    // Documents repeat their layouts; their names are data, so bounded.
    container->TryShape(true);
  }
  if (container->Id() != ClassId::kRecordInstance) return;
  // Lists leave layouts_ untouched. A null shape makes the next record at this depth start in node
  // form.
  if (layouts_.size() <= depth) layouts_.resize(depth + 1);
  layouts_[depth] = container->Shape();
}

// A document's containers are made once and mostly only read afterwards:
// each keeps just the room its members take.
void TJsonContainers::Close() {
  // The outermost container is finished only by TakeResult.
  if (open_.size() <= 1) return;
  Finish(open_.back(), open_.size() - 1);
  open_.pop_back();
}

CObjectInstance* TJsonContainers::TakeResult() {
  // Innermost first, so each container's depth is its index in open_.
  for (size_t depth = open_.size(); depth-- > 0;) Finish(open_[depth], depth);
  CObjectInstance* result = result_;
  // Cleared, so the destructor does not release what the caller now holds.
  result_ = nullptr;
  open_.clear();
  return result;
}

void TJsonContainers::Push(CObjectInstance* container, TextView name, bool named, Form form) {
  if (open_.empty()) {
    result_ = container;
  } else if (OpenContainer& parent = open_.back(); parent.form == Form::kElements && !named) {
    // The element counts the container.
    elements_.emplace_back().SetCountedObject(container);
    container->Release();
  } else {
    // A named container in a gathering list turns its elements into nodes first, as in AddMember.
    if (parent.form == Form::kElements) ElementsToNodes(parent);
    // The parent's member holds the container.
    Value held;
    held.SetCountedObject(container);
    if (parent.form == Form::kInline && FillInline(parent, held, name))
      container->Release();
    else
      AddNode(parent.container, container, name, named);
  }
  // firstElement is taken after the container itself may have been added as its parent's element,
  // so that element stays the parent's.
  open_.push_back({container, form, 0, elements_.size()});
}

}  // namespace runtime
