// Object shapes: objects of one layout share a shape and hold their members
// inline; an object that leaves its layout becomes a named list and loses
// nothing.
#include <string>

#include "runtime/json/json_reader.h"
#include "support/alloc_counter.h"
#include "support/text_util.h"
#include "support/tree_fixture.h"
#include "support/value_makers.h"
#include "runtime/tree/object_value.h"
#include "runtime/tree/shape.h"
#include "runtime/value/convert.h"

using namespace runtime;

using ObjectShapes = TreeTest;

// Interning looks at the names and their order: the same list gives the same pointer whatever the
// third argument, while the same names reversed give another shape.
TEST_F(ObjectShapes, ALayoutIsOneShapeAndOnlyUniqueNamesMakeOne) {
  // upperX differs from x only in case, empty is a default Text, and longName holds 128
  // characters.
  const Text x = T("x"), y = T("y"), upperX = T("X"), empty, longName(128, Char('n'));
  const TextView xy[] = {x, y}, yx[] = {y, x};
  const CShape* shape = InternShape(xy, 2, false);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(InternShape(xy, 2, true), shape);
  EXPECT_NE(InternShape(yx, 2, false), shape);
  // IndexOf ignores case, so "Y" finds y at position 1; a name the shape lacks gives -1.
  EXPECT_EQ(shape->IndexOf(T("Y")), 1);
  EXPECT_EQ(shape->IndexOf(T("z")), -1);

  std::vector<Text> many;
  // The loop runs kMaxShapeMembers + 1 times, from m0 to one past the limit, so a count of exactly
  // the limit and a count of one more can both be taken from the same list.
  for (int i = 0; i <= kMaxShapeMembers; ++i) {
    // Appended piece by piece: MinGW's g++ 12 misreads a concatenation.
    Text name = T("m");
    name += T(std::to_string(i));
    many.push_back(name);
  }
  // The views point into many, which must outlive every InternShape call that reads them.
  std::vector<TextView> manyViews(many.begin(), many.end());
  const TextView twice[] = {x, upperX}, unnamed[] = {x, empty}, tooLong[] = {longName};
  // x and X count as one name repeated, matching the case-blind IndexOf, so the shape is refused;
  // an empty name, a 128-character name and a count of zero are refused as well.
  EXPECT_EQ(InternShape(twice, 2, false), nullptr);
  EXPECT_EQ(InternShape(unnamed, 2, false), nullptr);
  EXPECT_EQ(InternShape(tooLong, 1, false), nullptr);
  EXPECT_EQ(InternShape(xy, 0, false), nullptr);
  // One member over the limit is refused while exactly the limit is accepted.
  EXPECT_EQ(InternShape(manyViews.data(), kMaxShapeMembers + 1, false), nullptr);
  EXPECT_NE(InternShape(manyViews.data(), kMaxShapeMembers, false), nullptr);
}

// Each copy is the object and its inline values; reading and writing its
// members allocates nothing.
TEST_F(ObjectShapes, CopiesOfALiteralShareItsShapeAndTakeTwoBlocks) {
  // passes is kept so that runs can change the loop bound before each call.
  CVariable* passes = Var("passes");
  Var("o");
  Var("first");
  // first is built once, outside the loop, from a literal with the same names in the same order as
  // the one inside it.
  Set("first", New(Object({Named("x", Const(1)), Named("y", Const(2))})));
  For("i", Const(1), Name("passes"), [&] {
    Set("o", New(Object({Named("x", Name("i")), Named("y", Const(2))})));
    // Writing through "Y" reaches y because member lookup ignores case; on the last pass, i = 101,
    // y becomes 101 + 2 = 103.
    Assign(Member(Name("o"), "Y"), Op('+', Member(Name("o"), "x"), Member(Name("o"), "y")));
  });
  // Counts every allocation made during one call of the module with the loop bound set to count.
  auto runs = [&](int32_t count) {
    passes->OwnValue().SetInt(count);
    const int64_t before = AllocationCount();
    Module()->Call(Context(), nullptr);
    return AllocationCount() - before;
  };
  // This first run is discarded, so allocations that only a first call makes stay out of the
  // difference.
  runs(2);
  const int64_t onePass = runs(1);
  // Subtracting one pass leaves 100 extra passes; at two blocks each the difference must be 200,
  // so member reads and writes add nothing.
  EXPECT_EQ(runs(101) - onePass, 2 * 100);
  CObjectValue* o = ScriptObjectOf(Module()->FindOwn(T("o"))->ValueRef());
  CObjectValue* first = ScriptObjectOf(Module()->FindOwn(T("first"))->ValueRef());
  ASSERT_TRUE(o && first);
  EXPECT_NE(o->Shape(), nullptr);
  // Two literals with the same names in the same order end with the same shape pointer.
  EXPECT_EQ(o->Shape(), first->Shape());
  // Member 1 is y, which the last pass set to 103.
  EXPECT_EQ(ToInt32(o->MemberValue(1)), 103);
}

// Member nodes designate the inline values, also when they outlive the object.
TEST_F(ObjectShapes, MemberNodesOfAShapedObjectShareItsValuesAndKeepThem) {
  const runtime::Ref<CObjectValue> literal = Adopt(Object({Named("a", Const(1)), Named("b", Const("two"))}));
  runtime::Ref<CValue> copy = Adopt(literal->Deref(Context()));
  CObjectValue* object = copy->AsObjectValue();
  ASSERT_NE(object->Shape(), nullptr);
  // The reference into inline storage is taken while the object still has its shape, so the member
  // nodes made next can be checked to write into this same storage.
  Value& inlineA = object->InlineAt(0);
  CValueList* members = object->Members();
  // Asking for member nodes turns the object into a named list: the shape is gone, but names and
  // values stay.
  EXPECT_EQ(object->Shape(), nullptr);
  EXPECT_EQ(Text(object->MemberName(1)), T("b"));
  members->At(0)->SetValue(Int(7));
  EXPECT_EQ(ToInt32(inlineA), 7);
  // Lookup ignores case and returns the same node that Members handed out.
  EXPECT_EQ(object->FindMember(T("A")), members->At(0));
  const runtime::Ref<CValue> kept = Retain(members->At(1));
  // Dropping the last reference to the copy frees the object; the retained node still reads "two",
  // so a node keeps the value it designates.
  copy.Reset();
  EXPECT_EQ(ToText(kept->ValueRef()), T("two"));
}

// The second argument is true for standard JSON text; the cases further down pass false for texts
// with unquoted names.
TEST_F(ObjectShapes, RecordsOfAJsonDocumentShareShapesAndShortListsHoldTheirElementsInline) {
  const runtime::Ref<CObjectInstance> doc = Adopt(ReadJsonText(
      T(R"([{"a":1,"b":{"c":2}},{"a":3,"b":{"c":4}},{"b":5,"a":6},{"a":7,"a":8}])"), true));
  CObjectValue* records[4];
  for (int i = 0; i < 4; ++i) records[i] = ScriptObjectOf(doc->MemberValue(i));
  // The outer array of four elements gets the one unnamed shape for count 4.
  EXPECT_EQ(doc->Shape(), UnnamedShape(4));
  ASSERT_NE(records[0]->Shape(), nullptr);
  EXPECT_EQ(records[1]->Shape(), records[0]->Shape());
  // Record 2 has the same names as record 0 but in the order b, a, and order is part of a shape.
  EXPECT_NE(records[2]->Shape(), records[0]->Shape());
  // A repeated name keeps its last value, once.
  EXPECT_EQ(records[3]->MemberCount(), 1);
  EXPECT_EQ(ToInt32(records[3]->MemberValue(0)), 8);
  // Nested objects are shaped as well; member 0 of {"c":4} reads 4.
  CObjectValue* nested = ScriptObjectOf(records[1]->MemberValue(1));
  ASSERT_NE(nested, nullptr);
  EXPECT_NE(nested->Shape(), nullptr);
  EXPECT_EQ(ToInt32(nested->MemberValue(0)), 4);
}

// Longer lists, and lists with a named member, keep member nodes; every
// element stays where it was read.
TEST_F(ObjectShapes, LongListsAndListsWithNamesKeepMemberNodes) {
  struct Case {
    std::string text;
    bool json;
    const CShape* shape;
  };
  // longest starts as "[0" and tooLong as empty; the loop appends ",1" up to the last index below
  // kMaxShapeMembers, making kMaxShapeMembers elements.
  std::string longest = "[0", tooLong;
  for (int i = 1; i < kMaxShapeMembers; ++i) longest += "," + std::to_string(i);
  // tooLong copies the list before it is closed and adds one more element, so it holds
  // kMaxShapeMembers + 1.
  tooLong = longest + "," + std::to_string(kMaxShapeMembers) + "]";
  longest += "]";
  const Case cases[] = {
      {longest, true, UnnamedShape(kMaxShapeMembers)},
      {tooLong, true, nullptr},
      {"[0,x:1,2]", false, nullptr},
      {"[0,1,x:2]", false, nullptr},
      {R"([0,{"a":1},[2]])", true, UnnamedShape(3)},
  };
  // Whatever the shape, element 0 reads 0 with an empty name, so lists without a shape keep their
  // positions too.
  for (const Case& c : cases) {
    const runtime::Ref<CObjectInstance> list = Adopt(ReadJsonText(T(c.text.c_str()), c.json));
    ASSERT_TRUE(list) << c.text;
    EXPECT_EQ(list->Shape(), c.shape) << c.text;
    EXPECT_EQ(ToInt32(list->MemberValue(0)), 0) << c.text;
    EXPECT_EQ(Text(list->MemberName(0)), Text()) << c.text;
  }
}

// A list's layout has no names: its elements are found by position alone.
TEST_F(ObjectShapes, AnUnnamedLayoutIsOnePerCountAndFindsNoName) {
  // Unnamed shapes are interned by count alone: asking twice for 3 gives one pointer, and 2 gives
  // another.
  const CShape* three = UnnamedShape(3);
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(UnnamedShape(3), three);
  EXPECT_NE(UnnamedShape(2), three);
  EXPECT_EQ(three->Count(), 3);
  // With no names stored, no text, not even an empty one, finds a position.
  EXPECT_EQ(three->IndexOf(T("")), -1);
  EXPECT_EQ(three->IndexOf(T("a")), -1);
  // Counts outside 1 to kMaxShapeMembers give no shape.
  EXPECT_EQ(UnnamedShape(0), nullptr);
  EXPECT_EQ(UnnamedShape(kMaxShapeMembers + 1), nullptr);
}
