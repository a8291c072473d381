// The tree printing itself into a memory device context under Windows
// (Wine), as a client asks with WM_PRINT and WM_PRINTCLIENT.
#include <gtest/gtest.h>

#include <vector>

#include "tests/toolkit/placed_control.h"
#include "tests/toolkit/win32_pump.h"
#include "toolkit/controls/form.h"
#include "toolkit/win32/gdi_device.h"
#include "treeview/header/lazy_tree_column.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"

using namespace toolkit;
using namespace treeview;

namespace win32_tree_print_test {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A 32-bit memory picture to print into, first filled with blue.
class MemoryPicture {
 public:
  MemoryPicture(int width, int height) : width_(width) {
    dc_ = ::CreateCompatibleDC(nullptr);
    bitmap_ = win32::NewTopDownDib(width, height, bits_);
    old_ = ::SelectObject(dc_, bitmap_);
    RECT all{0, 0, width, height};
    HBRUSH blue = ::CreateSolidBrush(kBlue);
    ::FillRect(dc_, &all, blue);
    ::DeleteObject(blue);
  }
  ~MemoryPicture() {
    ::SelectObject(dc_, old_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(dc_);
  }
  HDC Dc() const { return dc_; }
  COLORREF At(int x, int y) const {
    ::GdiFlush();
    const std::uint32_t pixel = bits_[y * width_ + x];
    return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
  }

 private:
  int width_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  std::uint32_t* bits_ = nullptr;
};

class TreePrint : public ::testing::Test {
 protected:
  void SetUp() override {
    form = FormAt(50, 50, 400, 300);
    tree = PlaceOn<TBaseLazyTree>(*form, 5, 5, 300, 200);
    tree->TreeOptions().SetSelectionOptions({toFullRowSelect});
    // The selection is red whether the tree has the focus or not.
    for (int index : {3, 6, 9, 10}) tree->Colors().Set(index, static_cast<Color>(0x0000FF));
    // Unthemed, the header's background shows its own colour.
    TLTPaintOptions paint = tree->TreeOptions().PaintOptions();
    paint.Exclude(toThemeAware);
    tree->TreeOptions().SetPaintOptions(paint);
    tree->Header().SetBackground(static_cast<Color>(0x00FF00));
    tree->Header().SetOptions(tree->Header().Options() | TLTHeaderOptions{hoVisible});
    tree->SetRootNodeCount(30);
    form->Show();
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(Window()); }));
  }
  HWND Window() { return reinterpret_cast<HWND>(tree->Handle()); }
  // The header's top-left corner in the window's own coordinates.
  POINT HeaderCorner() {
    RECT window{};
    ::GetWindowRect(Window(), &window);
    POINT client{0, 0};
    ::ClientToScreen(Window(), &client);
    return {client.x - window.left, client.y - window.top - tree->Header().Height()};
  }

  std::unique_ptr<Form> form;
  TBaseLazyTree* tree = nullptr;
};

TEST_F(TreePrint, TheClientIsPrintedAsItIsScrolled) {
  tree->SetSelected(tree->RootNode()->FirstChild->NextSibling->NextSibling, true);  // the third row
  tree->SetOffsetY(-18);  // one row scrolled away: the selection is the second row shown
  MemoryPicture picture(300, 200);
  ::SendMessageW(Window(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.Dc()), PRF_CLIENT);
  EXPECT_EQ(picture.At(100, 18 + 9), kRed);
  EXPECT_NE(picture.At(100, 9), kRed);
  EXPECT_NE(picture.At(100, 9), kBlue) << "the first row shown is painted too";
  EXPECT_NE(picture.At(100, 2 * 18 + 9), kRed);
}

TEST_F(TreePrint, AHiddenTreePrintsOnlyWhenVisibilityIsNotAsked) {
  tree->SetSelected(tree->RootNode()->FirstChild, true);
  tree->SetVisible(false);
  ASSERT_FALSE(::IsWindowVisible(Window()));
  MemoryPicture checked(300, 200);
  ::SendMessageW(Window(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(checked.Dc()), PRF_CLIENT | PRF_CHECKVISIBLE);
  EXPECT_EQ(checked.At(100, 9), kBlue);
  MemoryPicture plain(300, 200);
  ::SendMessageW(Window(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(plain.Dc()), PRF_CLIENT);
  EXPECT_EQ(plain.At(100, 9), kRed);
}

TEST_F(TreePrint, TheWindowsPictureHoldsTheHeader) {
  const POINT corner = HeaderCorner();
  MemoryPicture picture(320, 240);
  // Only the frame: Wine's default handling prints the client at the
  // picture's origin, over the frame, where Windows moves it to its place.
  ::SendMessageW(Window(), WM_PRINT, reinterpret_cast<WPARAM>(picture.Dc()), PRF_NONCLIENT);
  EXPECT_EQ(picture.At(corner.x + 50, corner.y + 3), kGreen);
  tree->SetVisible(false);
  MemoryPicture hidden(320, 240);
  ::SendMessageW(Window(), WM_PRINT, reinterpret_cast<WPARAM>(hidden.Dc()), PRF_NONCLIENT | PRF_CHECKVISIBLE);
  EXPECT_EQ(hidden.At(corner.x + 50, corner.y + 3), kBlue);
}

// Paints the first column red and the others green.
struct ColumnPainter {
  void Draw(TLTHeader*, Canvas& canvas, TLazyTreeColumn* column, const Rect& r, bool, bool, TLTDropMarkMode) {
    canvas.GetBrush().SetStyle(BrushStyle::Solid);
    canvas.GetBrush().SetColor(static_cast<Color>(column->Index() == 0 ? 0x0000FF : 0x00FF00));
    canvas.FillRect(r);
  }
};

TEST_F(TreePrint, TheHeaderIsPrintedAsItIsScrolled) {
  ColumnPainter painter;
  tree->OnHeaderDraw = {&painter, &ColumnPainter::Draw};
  TLTHeader& header = tree->Header();
  for (int i = 0; i < 2; ++i) {
    TLazyTreeColumn* column = header.Columns().Add();
    column->SetWidth(250);
    column->SetStyle(vsOwnerDraw);
  }
  header.SetOptions(header.Options() | TLTHeaderOptions{hoOwnerDraw});
  tree->RefreshScrollBars(true);
  const POINT corner = HeaderCorner();
  auto print = [&](int x) {
    MemoryPicture picture(320, 240);
    ::SendMessageW(Window(), WM_PRINT, reinterpret_cast<WPARAM>(picture.Dc()), PRF_NONCLIENT);
    return picture.At(corner.x + x, corner.y + 3);
  };
  EXPECT_EQ(print(240), kRed);
  EXPECT_EQ(print(260), kGreen);
  tree->SetOffsetX(-200);
  ASSERT_EQ(tree->OffsetX(), -200);
  EXPECT_EQ(print(40), kRed);
  EXPECT_EQ(print(60), kGreen);
}

}  // namespace win32_tree_print_test
