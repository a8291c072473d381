// What accessibility clients get of a tree: the factory's choice among its
// providers, the default provider's objects for the tree and its focused
// node, and the events the tree sends as the focus and its caption change.
#include <gtest/gtest.h>

#include <memory>

#include "toolkit/headless/headless_backend.h"
#include "treeview/model/accessibility.h"
#include "treeview/text/lazy_string_tree.h"
#include "treeview/transfer/lazy_trees_unit.h"

using namespace treeview;

namespace tree_accessibility_test {

// A provider that makes a plain object of the kinds it is told to.
class FakeAccessible : public ILTAccessible {
 public:
  FakeAccessible(TLTAccessibleKind kind, int maker) : kind_(kind), Maker(maker) {}
  TLTAccessibleKind Kind() const override { return kind_; }
  TBaseLazyTree* Tree() const override { return nullptr; }
  toolkit::String Name() override { return u"fake"; }
  int Role() override { return 0; }
  std::uint32_t State() override { return 0; }
  toolkit::Rect Location() override { return {}; }
  int ChildCount() override { return 0; }
  std::shared_ptr<ILTAccessible> Child(int) override { return nullptr; }
  std::shared_ptr<ILTAccessible> Parent() override { return nullptr; }
  toolkit::String Value() override { return {}; }
  toolkit::String Description() override { return {}; }

 private:
  TLTAccessibleKind kind_;

 public:
  // Maker holds the number of the provider that made the object; MakerOf reads it back.
  int Maker;
};

class FakeProvider : public ILTAccessibilityProvider {
 public:
  FakeProvider(int number, bool answersItems) : number_(number), answersItems_(answersItems) {}
  // Counts every request; item requests get null unless the provider answers items, so the factory
  // has to go on to another provider.
  std::shared_ptr<ILTAccessible> CreateAccessible(TBaseLazyTree&, TLTAccessibleKind kind) override {
    ++Asked;
    if (kind == akItem && !answersItems_) return nullptr;
    return std::make_shared<FakeAccessible>(kind, number_);
  }
  int Asked = 0;

 private:
  int number_;
  bool answersItems_;
};

// Gives -1 for any object that is not a FakeAccessible, null included.
int MakerOf(const std::shared_ptr<ILTAccessible>& object) {
  auto* fake = dynamic_cast<FakeAccessible*>(object.get());
  return fake ? fake->Maker : -1;
}

class TextTree : public TCustomLazyStringTree {
 public:
  explicit TextTree(toolkit::Component* owner) : TCustomLazyStringTree(owner) {
    OnGetText = {this, &TextTree::Text};
    OnGetImageText = {this, &TextTree::ImageTextOf};
  }

 private:
  void Text(TBaseLazyTree*, TLTNode* node, int column, TVSTTextType, toolkit::String& text) {
    // Builds the text from the node's index and the column, so the item's name can be predicted:
    // node 0 with no column gives node 0 column -1.
    text = u"node " + toolkit::IntToString(node->Index) + u" column " + toolkit::IntToString(column);
  }
  void ImageTextOf(TBaseLazyTree*, TLTNode* node, TLTImageKind kind, int, toolkit::String& text) {
    // Only the normal image gets a text, which the item object gives as its description.
    if (kind == ikNormal) text = u"folder " + toolkit::IntToString(node->Index);
  }
};

class TreeAccessibility : public ::testing::Test {
 protected:
  void SetUp() override {
    toolkit::headless::Install();
    // Freeing the factory here lets the new tree set it up again with the default provider alone.
    TLTAccessibilityFactory::FreeInstance();
    tree = std::make_unique<TextTree>(nullptr);
  }
  void TearDown() override {
    tree.reset();
    // The next tree starts with the default provider alone.
    TLTAccessibilityFactory::FreeInstance();
  }
  toolkit::headless::HeadlessBackend& Backend() {
    // The cast holds because SetUp installs the headless backend.
    return static_cast<toolkit::headless::HeadlessBackend&>(toolkit::CurrentBackend());
  }
  std::unique_ptr<TextTree> tree;
};

TEST_F(TreeAccessibility, TheFactoryAsksTheDefaultForTheTreeAndTheOthersFromTheLastForTheItem) {
  TLTAccessibilityFactory::FreeInstance();
  TLTAccessibilityFactory& factory = TLTAccessibilityFactory::Instance();
  // The tree was made before the factory was freed again, so this new factory holds no provider
  // and makes nothing.
  EXPECT_EQ(factory.CreateAccessible(*tree, akTree), nullptr) << "no provider, no object";
  auto first = std::make_shared<FakeProvider>(1, false);
  auto second = std::make_shared<FakeProvider>(2, true);
  auto third = std::make_shared<FakeProvider>(3, true);
  auto fourth = std::make_shared<FakeProvider>(4, false);
  // Registered in order 1 to 4; provider 1, registered first, stands as the default.
  for (const auto& provider : {first, second, third, fourth}) factory.RegisterProvider(provider);
  // The tree object comes from the default alone; the others are not asked.
  EXPECT_EQ(MakerOf(factory.CreateAccessible(*tree, akTree)), 1);
  EXPECT_EQ(second->Asked + third->Asked + fourth->Asked, 0);
  // The last answers nothing, the third answers and the second is not asked.
  EXPECT_EQ(MakerOf(factory.CreateAccessible(*tree, akItem)), 3);
  EXPECT_EQ(fourth->Asked, 1);
  EXPECT_EQ(second->Asked, 0);
  // With no other answer the default makes the item.
  factory.UnregisterProvider(second.get());
  factory.UnregisterProvider(third.get());
  // Resets the count so the check below sees only the next request.
  first->Asked = 0;
  // With 2 and 3 gone, provider 4 answers no item and the default, asked last, answers none
  // either.
  EXPECT_EQ(factory.CreateAccessible(*tree, akItem), nullptr) << "the default answers no item either";
  EXPECT_EQ(first->Asked, 1);
  // An item the tree keeps is answered as it is.
  auto kept = std::make_shared<FakeAccessible>(akItem, 9);
  tree->Accessibility().ItemObject = kept;
  // An item object set on the tree is returned as that same object.
  EXPECT_EQ(factory.CreateAccessible(*tree, akItem), kept);
}

TEST_F(TreeAccessibility, TheTreeObjectIsAnOutlineNamedByItsNameOrCaption) {
  tree->SetBounds(10, 20, 200, 100);
  tree->HandleNeeded();
  // ObjectOf makes the tree object through the default provider the tree set up, and returns the
  // same object on later calls.
  const auto object = TLTAccessibilityFactory::ObjectOf(*tree, akTree);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(TLTAccessibilityFactory::ObjectOf(*tree, akTree), object) << "made once and kept";
  EXPECT_EQ(object->Role(), acc_role::Outline);
  tree->SetCaption(u"Files");
  EXPECT_EQ(object->Name(), u"Files");
  tree->AccessibleName = u"Project files";
  // AccessibleName, once set, names the object in place of the caption.
  EXPECT_EQ(object->Name(), u"Project files");
  // With no focused node the tree object has no child and Child(1) is null.
  EXPECT_EQ(object->ChildCount(), 0);
  EXPECT_EQ(object->Child(1), nullptr);
  // The object's location has the client area's width and height.
  EXPECT_EQ(object->Location().Width(), tree->ClientWidth());
  EXPECT_EQ(object->Location().Height(), tree->ClientHeight());
  tree->SetRootNodeCount(3);
  tree->SetFocusedNode(tree->RootNode()->FirstChild);
  // A focused node gives the tree one child, the item object, whose parent is the tree object.
  EXPECT_EQ(object->ChildCount(), 1);
  EXPECT_EQ(object->Child(1), TLTAccessibilityFactory::ObjectOf(*tree, akItem));
  EXPECT_EQ(object->Child(1)->Parent(), object);
}

TEST_F(TreeAccessibility, TheItemObjectSpeaksForTheFocusedNode) {
  tree->SetBounds(0, 0, 200, 100);
  tree->HandleNeeded();
  TLTNode* parent = tree->AddChild(nullptr);
  TLTNode* child = tree->AddChild(parent);
  tree->AddChild(child);
  const auto item = TLTAccessibilityFactory::ObjectOf(*tree, akItem);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Name(), u"") << "no focused node";
  EXPECT_EQ(item->Role(), acc_role::OutlineItem);

  tree->SetFocusedNode(parent);
  EXPECT_EQ(item->Name(), u"node 0 column -1") << "no column without columns";
  // Value reads 0 at the top-level node and 1 at its child one level down.
  EXPECT_EQ(item->Value(), u"0");
  EXPECT_EQ(item->Description(), u"folder 0");
  // The parent has a child and is not expanded, so its state reads collapsed.
  EXPECT_TRUE(item->State() & acc_state::Collapsed);
  EXPECT_FALSE(item->State() & acc_state::Selected);
  EXPECT_EQ(item->Location().Height(), tree->NodeHeight(parent));

  tree->SetNodeExpanded(parent, true);
  tree->SetFocusedNode(child);
  tree->SetSelected(child, true);
  EXPECT_EQ(item->Value(), u"1");
  // The child is in the row below its parent, so its top lies one parent height below the client
  // origin in screen coordinates.
  EXPECT_EQ(item->Location().top - tree->ClientToScreen({0, 0}).y, tree->NodeHeight(parent));
  const std::uint32_t state = item->State();
  EXPECT_TRUE(state & acc_state::Selected);
  // The child has a child of its own and is not expanded yet, so it too reads collapsed until
  // expanded below.
  EXPECT_TRUE(state & acc_state::Collapsed);
  EXPECT_FALSE(state & acc_state::Expanded);
  tree->SetNodeExpanded(child, true);
  EXPECT_TRUE(item->State() & acc_state::Expanded);

  // Freeing the tree detaches the item; kept by the client, it answers with no tree and an empty
  // name.
  tree.reset();
  EXPECT_EQ(item->Tree(), nullptr);
  EXPECT_EQ(item->Name(), u"") << "a client may keep the object past its tree";
}

TEST_F(TreeAccessibility, TheFocusAndTheCaptionAreToldOnlyOnceAClientAskedForTheTree) {
  struct Focus {
    int changes = 0;
    void Changed(TBaseLazyTree*, TLTNode*, int) { ++changes; }
  } focus;
  tree->OnFocusChanged = {&focus, &Focus::Changed};
  tree->HandleNeeded();
  tree->SetRootNodeCount(3);
  auto& events = Backend().AccessibleEvents();
  // Drops events sent while the handle was made and nodes were added, so only the focus change is
  // measured.
  events.clear();
  tree->SetFocusedNode(tree->RootNode()->FirstChild);
  EXPECT_EQ(focus.changes, 1);
  EXPECT_TRUE(events.empty()) << "no object, nobody to tell";
  tree->SetCaption(u"before");
  EXPECT_TRUE(events.empty());

  // A GetObject with -4 as its third value makes both the tree and the item object; every event
  // after that carries -4 as its object id.
  toolkit::Message request{toolkit::msg::GetObject, 0, -4};
  tree->WindowProc(request);
  EXPECT_NE(tree->Accessibility().TreeObject, nullptr);
  EXPECT_NE(tree->Accessibility().ItemObject, nullptr);
  tree->SetFocusedNode(tree->RootNode()->LastChild);
  EXPECT_EQ(focus.changes, 2);
  // One focus change sends three events: focus, selection and state change, in that order.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].event, acc_event::Focus);
  EXPECT_EQ(events[1].event, acc_event::Selection);
  EXPECT_EQ(events[2].event, acc_event::StateChange);
  for (const auto& event : events) {
    EXPECT_EQ(event.window, tree->Handle());
    EXPECT_EQ(event.objectId, -4);
    EXPECT_EQ(event.childId, 1) << "the focused node's item";
  }
  events.clear();
  // Clearing the focus still sends three events, now for child 0, the tree itself.
  tree->SetFocusedNode(nullptr);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].childId, 0) << "no node: the tree itself";
  events.clear();
  // A caption change sends a single name change for the tree.
  tree->SetCaption(u"after");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].event, acc_event::NameChange);
  EXPECT_EQ(events[0].childId, 0);
}

TEST_F(TreeAccessibility, OtherObjectRequestsAndAFreedFactoryMakeNothing) {
  tree->HandleNeeded();
  // A request with 0 makes no tree object.
  toolkit::Message window{toolkit::msg::GetObject, 0, 0};  // the window's own object
  tree->WindowProc(window);
  EXPECT_EQ(tree->Accessibility().TreeObject, nullptr);
  // Shutting the unit down frees the factory.
  LazyTreesShutDown();
  EXPECT_FALSE(TLTAccessibilityFactory::Exists());
  toolkit::Message client{toolkit::msg::GetObject, 0, -4};
  // With no factory, even the request that made the objects above now makes none.
  tree->WindowProc(client);
  EXPECT_EQ(tree->Accessibility().TreeObject, nullptr);
  EXPECT_FALSE(TLTAccessibilityFactory::Exists()) << "a request does not make the factory";
  // The next tree sets the unit up again, with the default provider.
  TextTree another(nullptr);
  // Making a tree sets the factory up again with exactly one provider registered.
  EXPECT_EQ(TLTAccessibilityFactory::Instance().Providers().size(), 1u);
}

}  // namespace tree_accessibility_test
