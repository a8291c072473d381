/*
 * Exercises the core object model: owners freeing their components and telling watchers, name
 * rules, Assign errors, collections that batch updates, owning object lists, packed shortcuts,
 * colour text, and filer-defined properties. Watcher subscribes to another component's destruction
 * and records it in a shared log. Item and ItemCollection record each Update call, so the tests
 * can tell an update for one item from an update for the whole collection. Defining stores one
 * optional property so that writing and reading it back can be checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "toolkit/core/collection.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/filer.h"
#include "toolkit/core/object_list.h"
#include "toolkit/core/shortcut.h"
#include "toolkit/graphics/color.h"
#include "toolkit/headless/headless_backend.h"

using namespace toolkit;

namespace {

// Registers for free notification on one component; when that component is removed it logs its own
// name and drops the pointer so it never touches freed memory.
class Watcher : public Component {
 public:
  Watcher(Component* owner, std::string& log) : Component(owner), log_(log) {}
  void Watch(Component* other) {
    watched_ = other;
    // A null target is skipped, so Watch(nullptr) only clears watched_.
    if (other) other->FreeNotification(this);
  }
  Component* watched_ = nullptr;

 protected:
  void Notification(Component* component, Operation operation) override {
    // The base call runs first so Component's own removal handling still happens.
    Component::Notification(component, operation);
    if (operation == Operation::Remove && component == watched_) {
      // Name() is the watcher's name, not the removed component's, hence the expected
      // "gone:Outside;".
      log_ += "gone:" + ToUtf8(Name()) + ";";
      watched_ = nullptr;
    }
  }

 private:
  // Bound to a string the test owns, which must outlive the watcher.
  std::string& log_;
};

TEST(ComponentTest, OwnerFreesItsComponentsAndWatchersHearOfIt) {
  std::string log;
  auto* owner = new Component(nullptr);
  auto* child = new Component(owner);
  child->SetName(u"Child");
  Watcher outside(nullptr, log);
  outside.SetName(u"Outside");
  outside.Watch(child);
  EXPECT_EQ(owner->ComponentCount(), 1);
  // Lookup ignores case: "child" finds the component named "Child".
  EXPECT_EQ(owner->FindComponent(u"child"), child);
  // Deleting the owner also deletes child, whose Remove notification reaches the unowned watcher.
  delete owner;
  EXPECT_EQ(log, "gone:Outside;");
  EXPECT_EQ(outside.watched_, nullptr);
}

TEST(ComponentTest, AWatcherThatGoesFirstIsForgotten) {
  std::string log;
  Component target(nullptr);
  {
    Watcher watcher(nullptr, log);
    watcher.Watch(&target);
  }
  // The target's destructor must not reach the freed watcher (ASan would tell).
  SUCCEED();
}

// A name must start with a letter or underscore, contain no spaces, and differ, ignoring case,
// from every sibling's name under the same owner.
TEST(ComponentTest, NamesAreIdentifiersAndUniqueUnderAnOwner) {
  Component owner(nullptr);
  auto* a = new Component(&owner);
  auto* b = new Component(&owner);
  a->SetName(u"Button1");
  EXPECT_THROW(b->SetName(u"BUTTON1"), ComponentError);
  EXPECT_THROW(b->SetName(u"1abc"), ComponentError);
  EXPECT_THROW(b->SetName(u"a b"), ComponentError);
  b->SetName(u"_Two");
  a->SetName(u"button1");  // its own name in another case is fine
  try {
    // a is now "button1", so this clashes case-insensitively; the message quotes the spelling that
    // was requested.
    b->SetName(u"Button1");
  } catch (const ComponentError& error) {
    EXPECT_STREQ(error.what(), "A component named Button1 already exists");
  }
}

// Both objects are plain Components, so this checks only that the class name appears in both
// places, not their order.
TEST(ComponentTest, AssignWithoutSupportNamesBothClasses) {
  Component a(nullptr);
  Component b(nullptr);
  try {
    a.Assign(&b);
    FAIL();
  } catch (const ConvertError& error) {
    EXPECT_STREQ(error.what(), "Cannot assign a Component to a Component");
  }
}

class Item : public CollectionItem {
 public:
  explicit Item(Collection* owner) : CollectionItem(owner) {}
  // Copies value from another Item; any other source goes to CollectionItem::Assign.
  void Assign(const Persistent* source) override {
    if (auto* other = dynamic_cast<const Item*>(source)) {
      value = other->value;
      return;
    }
    CollectionItem::Assign(source);
  }
  void SetValue(int v) {
    value = v;
    // Changed(false) makes the collection call Update with this item, which the log shows as
    // "item;".
    Changed(false);
  }
  int value = 0;
};

class ItemCollection : public Collection {
 public:
  // The factory lets Collection::Add create Item objects, which is what makes the casts in At and
  // in the tests valid.
  ItemCollection() : Collection(nullptr, [](Collection* c) -> CollectionItem* { return new Item(c); }) {}
  Item* At(int i) const { return static_cast<Item*>(Items(i)); }
  std::string log;

 protected:
  // A null item means the whole collection changed.
  void Update(CollectionItem* item) override { log += item ? "item;" : "all;"; }
};

TEST(CollectionTest, ItemsReportChangesAndMove) {
  ItemCollection items;
  auto* first = static_cast<Item*>(items.Add());
  auto* second = static_cast<Item*>(items.Add());
  // Each Add reports a whole-collection update.
  EXPECT_EQ(items.log, "all;all;");
  items.log.clear();
  second->SetValue(7);
  EXPECT_EQ(items.log, "item;");
  // Moving second to index 0 pushes first to index 1, while the ID stays with the item.
  second->SetIndex(0);
  EXPECT_EQ(items.At(0), second);
  EXPECT_EQ(first->Index(), 1);
  EXPECT_EQ(items.FindItemID(second->ID()), second);
  items.log.clear();
  // Between BeginUpdate and EndUpdate no Update is sent; EndUpdate then sends one "all;".
  items.BeginUpdate();
  items.Add();
  items.Delete(0);
  EXPECT_EQ(items.log, "");
  items.EndUpdate();
  EXPECT_EQ(items.log, "all;");
  // The count is 2 here (two items, one added, one deleted), so index 5 is out of range.
  EXPECT_THROW(items.Items(5), ListError);
  // Deleting an item directly also removes it from its collection.
  delete first;
  EXPECT_EQ(items.Count(), 1);
}

TEST(CollectionTest, AssignCopiesEveryItem) {
  ItemCollection source;
  static_cast<Item*>(source.Add())->value = 3;
  static_cast<Item*>(source.Add())->value = 4;
  ItemCollection copy;
  copy.Add();
  // Assign replaces the existing item rather than appending, and copies values through
  // Item::Assign.
  copy.Assign(&source);
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.At(1)->value, 4);
}

TEST(ObjectListTest, NotifiesAndOwns) {
  struct Probe : Object {
    // Counts live probes through a shared counter so the test can see which ones the list freed.
    explicit Probe(int& n) : alive(n) { ++alive; }
    ~Probe() override { --alive; }
    int& alive;
  };
  struct Log {
    std::string text;
    void Note(Object*, Probe*, ListNotification action) {
      // Added maps to "+", Deleted to "-", and anything else (here Extract) to "x".
      text += action == ListNotification::Added ? "+" : action == ListNotification::Deleted ? "-" : "x";
    }
  } log;
  int alive = 0;
  {
    ObjectList<Probe> list;
    list.OnNotify = Method<void(Object*, Probe*, ListNotification)>(&log, &Log::Note);
    list.Add(new Probe(alive));
    auto* kept = new Probe(alive);
    list.Add(kept);
    list.Insert(0, new Probe(alive));
    // Delete frees the probe that was inserted at index 0.
    list.Delete(0);
    // Extract removes the probe without freeing it, so the caller must delete kept.
    EXPECT_EQ(list.Extract(kept), kept);
    delete kept;
    EXPECT_THROW(list.Items(3), ListError);
    EXPECT_EQ(alive, 1);
  }
  // The list's destructor frees the last probe and reports "-", which completes "+++-x-".
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(log.text, "+++-x-");
}

TEST(ShortCutTest, PacksKeyAndModifiers) {
  // The key sits in the low byte and Ctrl adds 0x4000: 'C' is 0x43, so 0x43 | 0x4000 = 0x4043;
  // Shift adds 0x2000 and Alt 0x8000.
  EXPECT_EQ(MakeShortCut('C', ssCtrl), 0x4043);
  EXPECT_EQ(MakeShortCut(0x70, ssShift | ssAlt | ssCtrl), 0x70 | 0x2000 | 0x4000 | 0x8000);
  EXPECT_EQ(MakeShortCut('A', ssLeft | ssDouble), 'A');  // mouse bits are not packed
  std::uint16_t key = 0;
  ShiftState shift = 0;
  // 0xC041 splits into 0x8000 (Alt), 0x4000 (Ctrl) and key 0x41 'A'.
  ShortCutToKey(0xC041, key, shift);
  EXPECT_EQ(key, 'A');
  EXPECT_EQ(shift, ssCtrl | ssAlt);
}

TEST(ShortCutTest, TextBothWays) {
  const struct {
    ShortCut value;
    const char16_t* text;
  } cases[] = {
      {MakeShortCut('C', ssCtrl), u"Ctrl+C"},
      {MakeShortCut(0x74, ssShift | ssCtrl), u"Shift+Ctrl+F5"},
      {MakeShortCut(0x2E, ssAlt), u"Alt+Del"},
      {MakeShortCut(0x0D, 0), u"Enter"},
      {MakeShortCut(0x62, ssCtrl), u"Ctrl+Num 2"},
      {MakeShortCut(0xBE, ssCtrl), u"Ctrl+."},
  };
  // Each case must convert to the given text and back again.
  for (const auto& c : cases) {
    EXPECT_EQ(ShortCutToText(c.value), c.text);
    EXPECT_EQ(TextToShortCut(c.text), c.value);
  }
  // A zero shortcut gives empty text.
  EXPECT_EQ(ShortCutToText(0), u"");
  // Parsing ignores case and the order of the modifiers.
  EXPECT_EQ(TextToShortCut(u"ctrl+shift+c"), MakeShortCut('C', ssCtrl | ssShift));
  // An unknown key name gives 0.
  EXPECT_EQ(TextToShortCut(u"Ctrl+Nothing"), 0);
}

TEST(ColorTest, TextNotationAndSystemColours) {
  // Installs the headless backend, which supplies the RGB values of system colours such as
  // clBtnFace.
  headless::Install();
  EXPECT_EQ(ColorToString(clRed), u"clRed");
  EXPECT_EQ(ColorToString(clBtnFace), u"clBtnFace");
  // Hex text puts red in the low byte, so Rgb(1, 2, 3) reads $00030201.
  EXPECT_EQ(ColorToString(Rgb(1, 2, 3)), u"$00030201");
  Color color = 0;
  ASSERT_TRUE(StringToColor(u"$00030201", color));
  EXPECT_EQ(color, Rgb(1, 2, 3));
  ASSERT_TRUE(StringToColor(u"clwindowtext", color));
  EXPECT_EQ(color, clWindowText);
  // As a 32-bit value, -16777201 is 0xFF00000F, which equals clBtnFace.
  ASSERT_TRUE(StringToColor(u"-16777201", color));
  EXPECT_EQ(color, clBtnFace);
  // The top bit alone marks a system colour too.
  EXPECT_EQ(ColorToRgb(static_cast<Color>(0x8000000Fu)), ColorToRgb(clBtnFace));
  // Nine hex digits do not fit in 32 bits and are rejected.
  EXPECT_FALSE(StringToColor(u"$123456789", color));
  // Colour names are accepted only in their "cl" form.
  EXPECT_FALSE(StringToColor(u"red", color));
  EXPECT_EQ(ColorToRgb(clBtnFace), Rgb(240, 240, 240));
  // A plain RGB colour passes through unchanged.
  EXPECT_EQ(ColorToRgb(clRed), clRed);
}

}  // namespace

namespace {

// Stores "Extra" only when it has one; reading it can fail.
class Defining : public toolkit::Component {
 public:
  using Component::Component;
  toolkit::String extra;
  int loaded = 0;
  void DefineProperties(toolkit::Filer& filer) override {
    // The last argument says whether there is data to write, so an empty extra writes nothing; the
    // reader throws ComponentError on "bad".
    filer.DefineProperty(
        u"Extra",
        [this](const toolkit::String& text) {
          if (text == u"bad") throw toolkit::ComponentError(u"bad extra");
          extra = text;
        },
        [this] { return extra; }, !extra.empty());
  }

 protected:
  // Counts calls so the tests can see whether loading finished.
  void Loaded() override { ++loaded; }
};

}  // namespace

TEST(FilerTest, DefinedPropertiesAreWrittenWithDataAndReadBackBeforeLoaded) {
  Defining empty(nullptr);
  EXPECT_TRUE(toolkit::WriteDefinedProperties(empty).empty());
  Defining source(nullptr);
  source.extra = u"two\r\nlines";
  const toolkit::StoredProperties stored = toolkit::WriteDefinedProperties(source);
  ASSERT_EQ(stored.size(), 1u);
  Defining copy(nullptr);
  // Unknown names are skipped, and the CR LF inside the value survives the round trip.
  toolkit::ReadDefinedProperties(copy, {{u"Unknown", u"x"}, stored[0]});
  EXPECT_EQ(copy.extra, u"two\r\nlines");
  EXPECT_EQ(copy.loaded, 1);
  // A failed read leaves the loading state without Loaded.
  Defining failing(nullptr);
  EXPECT_THROW(toolkit::ReadDefinedProperties(failing, {{u"Extra", u"bad"}}), toolkit::ComponentError);
  // Even after the reader throws, the component is not left flagged as loading.
  EXPECT_EQ(failing.ComponentState() & toolkit::csLoading, 0u);
  EXPECT_EQ(failing.loaded, 0);
}
