// The system's drag images, where a backend has them: a tree hands the
// picture of its drag to the system and tells the system of every step of
// a drag over it; without them it shows its own picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/treeview/label_tree.h"
#include "toolkit/controls/drag_image_service.h"
#include "toolkit/controls/form.h"
#include "toolkit/headless/glyph_widths.h"
#include "toolkit/headless/headless_backend.h"
#include "treeview/graphics/drag_image.h"
#include "treeview/transfer/clipboard_formats.h"
#include "treeview/transfer/lt_drag_manager.h"

using namespace treeview;
using toolkit::DropEffects;
using toolkit::Point;
namespace de = toolkit::de;

namespace drag_image_service_test {

// What the system was told, one line a call.
using CallLog = std::vector<std::string>;

// Formats a point as "x,y", the form in which every logged position is compared with what a test
// expects.
std::string At(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

// Stands in for the system's drop-image target and writes each call it gets as one line of the
// shared log. DragEnter logs only whether the window handle is nonzero, so the log never depends
// on a handle's value, and it logs the effect as its number.
class LoggedDropImages : public toolkit::DropImageTarget {
 public:
  explicit LoggedDropImages(CallLog& log) : log_(log) {}
  void DragEnter(toolkit::WindowHandle window, toolkit::DataObject&, Point screen, DropEffects effect) override {
    log_.push_back("enter " + std::to_string(window != 0) + " " + At(screen) + " " + std::to_string(effect));
  }
  void DragOver(Point screen, DropEffects effect) override {
    log_.push_back("over " + At(screen) + " " + std::to_string(effect));
  }
  void DragLeave() override { log_.push_back("leave"); }
  void Drop(toolkit::DataObject&, Point screen, DropEffects) override { log_.push_back("drop " + At(screen)); }
  // Paints produce these "hide" and "show" lines, and Steps filters them out so drag steps can be
  // compared without them.
  void Show(bool show) override { log_.push_back(show ? "show" : "hide"); }

 private:
  CallLog& log_;
};

// Stands in for the system's drag-image source. SetDragImage logs the picture's size, its hot spot
// and whether the data carries the tree's format, then returns takes_ so a test can make the
// system refuse the picture. The destructor logs "source gone", which marks when the tree released
// it.
class LoggedDragImages : public toolkit::DragImageSource {
 public:
  LoggedDragImages(CallLog& log, bool takes) : log_(log), takes_(takes) {}
  ~LoggedDragImages() override { log_.push_back("source gone"); }
  bool SetDragImage(toolkit::DataObject& data, const toolkit::Bitmap& image, Point hotSpot, toolkit::Color) override {
    log_.push_back("picture " + std::to_string(image.Width()) + "x" + std::to_string(image.Height()) + " at " +
                   At(hotSpot) + (data.HasFormat(TreeDataFormat()) ? " with data" : ""));
    return takes_;
  }

 private:
  CallLog& log_;
  bool takes_;
};

// The headless backend with the system's drag images of a test.
class HelperBackend : public toolkit::headless::HeadlessBackend {
 public:
  // The flags are read on every request, so a test can change them between drags; a null result
  // stands for a system without drag images.
  std::unique_ptr<toolkit::DragImageSource> CreateDragImageSource() override {
    if (!hasSource) return nullptr;
    return std::make_unique<LoggedDragImages>(log, sourceTakes);
  }
  std::unique_ptr<toolkit::DropImageTarget> CreateDropImageTarget() override {
    return hasTarget ? std::make_unique<LoggedDropImages>(log) : nullptr;
  }
  // Logged because the test without full-window dragging expects this single line and nothing
  // else.
  void UnlockWindowUpdate() override { log.push_back("unlock"); }
  // Only DragFullWindows follows the test's flag; every other setting is answered by the headless
  // backend.
  bool SystemSettingOn(toolkit::SystemSetting setting) override {
    return setting == toolkit::SystemSetting::DragFullWindows ? fullDragging : HeadlessBackend::SystemSettingOn(setting);
  }
  // One log is shared by the backend, the source and the target, in the order the calls happen.
  // The flag defaults describe a system that has both services, takes the picture and drags full
  // windows.
  CallLog log;
  bool hasSource = true;
  bool sourceTakes = true;
  bool hasTarget = true;
  bool fullDragging = true;
};

class DragImageServiceTest : public ::testing::Test {
 protected:
  // The backend is installed before the form and trees are made, so they get their services from
  // this backend. Tree a sits at left 0 and b at left 250; each is 200 by 100 inside a 500 by 300
  // form.
  void SetUp() override {
    toolkit::headless::SetGlyphWidths({});
    auto installed = std::make_unique<HelperBackend>();
    // A raw pointer is kept because SetBackend takes ownership; it stays valid until TearDown
    // installs another backend.
    backend = installed.get();
    toolkit::SetBackend(std::move(installed));
    form = std::make_unique<toolkit::Form>(nullptr);
    form->SetBounds(0, 0, 500, 300);
    a = Place(0);
    b = Place(250);
    form->Show();
    backend->PumpAll();
  }
  // The trees and form are destroyed while the test backend that made them is still in place,
  // before Install replaces it.
  void TearDown() override {
    a.reset();
    b.reset();
    form.reset();
    toolkit::headless::Install();
  }
  // Builds a tree that accepts drops, 200 wide and 100 high at the given left edge, and parents it
  // to the form.
  std::unique_ptr<LabelTree> Place(int left) {
    auto tree = std::make_unique<LabelTree>(nullptr);
    AcceptOleDrops(*tree);
    tree->SetBounds(left, 0, 200, 100);
    tree->SetParent(form.get());
    return tree;
  }
  // The calls the system was told, without hiding and showing around paints.
  CallLog Steps() const {
    CallLog steps;
    for (const std::string& call : backend->log)
      if (call != "hide" && call != "show") steps.push_back(call);
    return steps;
  }

  HelperBackend* backend = nullptr;
  std::unique_ptr<toolkit::Form> form;
  std::unique_ptr<LabelTree> a;
  std::unique_ptr<LabelTree> b;
};

}  // namespace drag_image_service_test

using drag_image_service_test::DragImageServiceTest;

// Copy|Move reaches the system as effect 3 on enter. After DragOver it reaches the system as 1,
// because the tree has narrowed the effect to copying.
TEST_F(DragImageServiceTest, EveryStepOfADragOverTheTreeGoesToTheSystem) {
  b->Build("xy");
  TLTDragManager& manager = b->DragManagerOf();
  ASSERT_TRUE(manager.HasDropImageService());
  toolkit::DataObject data;
  const Point p = b->ClientToScreen({30, 5});
  DropEffects effect = de::Copy | de::Move;
  manager.DragEnter(data, toolkit::mkLButton, p, effect);
  // The tree chose to copy.
  manager.DragOver(toolkit::mkLButton, p, effect);
  // Painting under the system's picture takes it off the screen meanwhile.
  const std::size_t before = backend->log.size();
  b->Invalidate();
  b->Update();
  EXPECT_EQ(drag_image_service_test::CallLog(backend->log.begin() + before, backend->log.end()),
            (drag_image_service_test::CallLog{"hide", "show"}));
  manager.DragLeave();
  // Reset because the earlier calls narrowed the effect. Without the reset, the second enter would
  // log 1 rather than 3.
  effect = de::Copy | de::Move;
  manager.DragEnter(data, toolkit::mkLButton, p, effect);
  manager.Drop(data, 0, p, effect);
  const std::string at = drag_image_service_test::At(p);
  // Only the drop follows the second enter, with no over step between them.
  EXPECT_EQ(Steps(), (drag_image_service_test::CallLog{"enter 1 " + at + " 3", "over " + at + " 1", "leave",
                                                       "enter 1 " + at + " 3", "drop " + at}));
  // Once the drag is gone, paints leave the system alone.
  backend->log.clear();
  b->Invalidate();
  b->Update();
  EXPECT_TRUE(backend->log.empty());
}

// With full-window dragging off, the log holds a single "unlock": no drag step and no hide or show
// ever reaches the system.
TEST_F(DragImageServiceTest, WithoutFullWindowDraggingTheSystemOnlyLetsTheWindowDraw) {
  backend->fullDragging = false;
  b->Build("xy");
  toolkit::DataObject data;
  const Point p = b->ClientToScreen({30, 5});
  DropEffects effect = de::Copy;
  b->DragManagerOf().DragEnter(data, toolkit::mkLButton, p, effect);
  b->DragManagerOf().DragOver(toolkit::mkLButton, p, effect);
  b->Invalidate();
  b->Update();
  b->DragManagerOf().DragLeave();
  EXPECT_EQ(backend->log, drag_image_service_test::CallLog{"unlock"});
}

// Tree b's drag-over handler records, on each enter and over step, whether a's drag image is using
// the system's images and whether a's own picture is visible.
TEST_F(DragImageServiceTest, ADragsPictureGoesToTheSystemWhereItTakesIt) {
  a->Build("abc");
  a->AddNodeToSelection(a->Find('b'));
  struct Watch {
    LabelTree* source;
    std::vector<bool> system;
    std::vector<bool> ownShown;
    void Over(TBaseLazyTree*, toolkit::Object*, toolkit::ShiftState, TDragState state, Point, TDropMode, DropEffects&,
              bool&) {
      if (state == dsDragLeave) return;
      system.push_back(source->DragImage().SystemImages());
      ownShown.push_back(source->DragImage().Visible());
    }
  };
  Watch watch{a.get(), {}, {}};
  b->OnDragOver = {&watch, &Watch::Over};
  const Point over = b->ClientToScreen({30, 5});
  // Each drag starts from a cleared log and cleared records. The drag has two planned pointer
  // steps at the same point over b, the second with no button held, and it starts at the top-left
  // of b's display rectangle in a.
  auto drag = [&] {
    backend->log.clear();
    watch.system.clear();
    watch.ownShown.clear();
    backend->PlanDrag({{over, toolkit::mkLButton}, {over, 0}});
    a->StartOleDrag(a->DisplayRect(a->Find('b'), NoColumn, false).TopLeft());
  };
  drag();
  ASSERT_FALSE(watch.system.empty());
  // The system shows it: the tree's own picture never comes on the screen.
  EXPECT_EQ(watch.system, std::vector<bool>(watch.system.size(), true));
  EXPECT_EQ(watch.ownShown, std::vector<bool>(watch.ownShown.size(), false));
  ASSERT_FALSE(backend->log.empty());
  // A position of 0 from rfind means the first line starts with this prefix; the hot spot after it
  // is not checked.
  EXPECT_EQ(backend->log.front().rfind("picture 200x350 at ", 0), 0u) << backend->log.front();
  EXPECT_NE(backend->log.front().find("with data"), std::string::npos);
  // The drag's end lets the system's part go.
  EXPECT_EQ(backend->log.back(), "source gone");
  EXPECT_FALSE(a->DragImage().SystemImages());

  // A system that refuses the picture, or has none, leaves the tree to show its own.
  for (bool hasSource : {true, false}) {
    SCOPED_TRACE(hasSource ? "refused" : "none");
    backend->hasSource = hasSource;
    backend->sourceTakes = false;
    drag();
    ASSERT_FALSE(watch.system.empty());
    EXPECT_EQ(watch.system, std::vector<bool>(watch.system.size(), false));
    EXPECT_TRUE(watch.ownShown.back());
  }
}

// Everything made against the test backend is dropped before Install. A tree created afterwards
// finds no drop-image service, and the backend gives no drag-image source.
TEST_F(DragImageServiceTest, ABackendWithoutTheServiceLeavesTheTreeItsOwnPictures) {
  a.reset();
  b.reset();
  form.reset();
  toolkit::headless::Install();
  LabelTree tree(nullptr);
  EXPECT_FALSE(tree.DragManagerOf().HasDropImageService());
  EXPECT_EQ(toolkit::CurrentBackend().CreateDragImageSource(), nullptr);
}
