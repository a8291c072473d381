/*
 * Drives toolkit controls against real Win32 windows, GDI bitmaps, the clipboard, OLE and timers,
 * checking results through the system's own calls (pixels, handles, visibility, SendMessage
 * results). Each test builds its own objects, and most wait on the message loop with PumpUntil.
 * TheApplication().OnException is shared process-wide, so tests that set it reset it to nullptr
 * before they end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "toolkit/controls/application.h"
#include "toolkit/controls/clipboard.h"
#include "toolkit/controls/custom_control.h"
#include "toolkit/controls/data_object.h"
#include "toolkit/controls/drag_drop.h"
#include "toolkit/controls/form.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/win32/bitmap_resource.h"
#include "toolkit/win32/windows_api.h"
#include "win32_pump.h"

using namespace toolkit;

namespace {

// Paints a yellow fill, a navy frame inset by two pixels and black "Hi", and handles two user
// messages in Dispatch: User+1 answers 99 without reaching the base class, User+2 throws.
class Badge : public CustomControl {
 public:
  // The 80x40 size matches the bitmap in the first test, so control and bitmap pixels coincide.
  explicit Badge(Component* owner) : CustomControl(owner) { SetBounds(10, 10, 80, 40); }
  bool throwInPaint = false;
  int paints = 0;

 protected:
  void Paint() override {
    // Counted before any throw, so a failing paint still raises the count that the message test
    // waits on.
    ++paints;
    if (throwInPaint) throw std::runtime_error("paint failed");
    Canvas& canvas = GetCanvas();
    canvas.GetBrush().SetColor(clYellow);
    canvas.FillRect(ClientRect());
    canvas.GetPen().SetColor(clNavy);
    // A clear brush makes Rectangle draw only the outline. With right 78 and bottom 38, the
    // frame's last column is 77 and its last row 37, so (77,37) is navy and (78,38) stays yellow.
    canvas.GetBrush().SetStyle(BrushStyle::Clear);
    canvas.Rectangle({2, 2, Width() - 2, Height() - 2});
    canvas.GetFont().SetColor(clBlack);
    canvas.GetFont().SetSize(12);
    canvas.TextOut(8, 8, u"Hi");
  }
  void Dispatch(Message& message) override {
    if (message.msg == msg::User + 1) {
      message.result = 99;
      // Returning here keeps the base class from handling the message, and result becomes
      // SendMessage's return value.
      return;
    }
    if (message.msg == msg::User + 2) throw std::runtime_error("handler failed");
    CustomControl::Dispatch(message);
  }
};

TEST(Win32Gui, ACustomControlPaintsIntoABitmapWithGdi) {
  Badge badge(nullptr);
  Bitmap bitmap(80, 40);
  badge.PaintTo(bitmap.GetCanvas());
  EXPECT_EQ(bitmap.Pixel(0, 0), clYellow);
  EXPECT_EQ(bitmap.Pixel(2, 2), clNavy);
  EXPECT_EQ(bitmap.Pixel(77, 37), clNavy);
  EXPECT_EQ(bitmap.Pixel(78, 38), clYellow);
  // More than ten black pixels near the text origin show that glyphs were drawn, without depending
  // on the font's exact shapes.
  int dark = 0;  // the text's glyphs
  for (int y = 8; y < 30; ++y)
    for (int x = 8; x < 40; ++x)
      if (bitmap.Pixel(x, y) == clBlack) ++dark;
  EXPECT_GT(dark, 10);
  EXPECT_NE(bitmap.Handle(), 0u);
  const Size extent = bitmap.GetCanvas().TextExtent(u"Hi");
  EXPECT_GT(extent.cx, 0);
  EXPECT_GT(extent.cy, 0);
}

TEST(Win32Gui, WindowsReceiveMessagesAndPaintThroughTheControl) {
  Form form(nullptr);
  form.SetCaption(u"Test form");
  auto* badge = new Badge(&form);
  badge->SetParent(&form);
  form.Show();
  ASSERT_TRUE(::IsWindowVisible(reinterpret_cast<HWND>(form.Handle())));
  EXPECT_TRUE(PumpUntil([&] { return badge->paints > 0; }));
  // The message goes through the real window procedure into Badge::Dispatch, which answers 99.
  EXPECT_EQ(::SendMessageW(reinterpret_cast<HWND>(badge->Handle()), WM_USER + 1, 0, 0), 99);
  // An exception in a handler stops at the window procedure, which reports it.
  struct Reports : Object {
    int count = 0;
    void Report(Object*, const std::exception&) { ++count; }
  } reports;
  TheApplication().OnException = ExceptionEvent(&reports, &Reports::Report);
  // The throw from Dispatch is caught before it leaves the window procedure and is reported once;
  // SendMessage then returns 0.
  EXPECT_EQ(::SendMessageW(reinterpret_cast<HWND>(badge->Handle()), WM_USER + 2, 0, 0), 0);
  EXPECT_EQ(reports.count, 1);
  badge->throwInPaint = true;
  // A paint that throws goes down the same reporting path, bringing the count to 2.
  badge->Repaint();
  EXPECT_TRUE(PumpUntil([&] { return badge->paints > 1; }));
  EXPECT_EQ(reports.count, 2);
  TheApplication().OnException = nullptr;
  const WindowHandle old = badge->Handle();
  // Recreating gives a new handle and destroys the old window, so IsWindow on the old handle
  // fails.
  badge->RecreateWnd();
  EXPECT_NE(badge->Handle(), old);
  EXPECT_FALSE(::IsWindow(reinterpret_cast<HWND>(old)));
}

TEST(Win32Gui, ClipboardRoundTripsTextAndACustomFormat) {
  Clipboard& clipboard = TheClipboard();
  const ClipboardFormat block = Clipboard::RegisterFormat(u"Toolkit Test Block");
  ASSERT_NE(block, 0u);
  // Open and Close bracket both sets so text and block go in as one clipboard content. The later
  // SetAsText outside the bracket replaces everything, which is why the block is gone afterwards.
  clipboard.Open();
  clipboard.SetAsText(u"two\r\nlines \u00E9\u4E2D");
  const std::uint8_t bytes[] = {7, 1, 2, 3, 4, 5};
  clipboard.SetBuffer(block, bytes, sizeof bytes);
  clipboard.Close();
  EXPECT_TRUE(clipboard.HasFormat(cfUnicodeText));
  EXPECT_EQ(clipboard.AsText(), u"two\r\nlines \u00E9\u4E2D");
  const std::vector<std::uint8_t> back = clipboard.GetBuffer(block);
  ASSERT_GE(back.size(), sizeof bytes);  // the system may round the block up
  EXPECT_TRUE(std::equal(bytes, bytes + sizeof bytes, back.begin()));
  clipboard.SetAsText(u"alone");
  EXPECT_FALSE(clipboard.HasFormat(block));
}

// Counts how often it renders its one format, and when it goes.
class CountingData : public DataObject {
 public:
  // Offering the format in the constructor announces it; its bytes come from Render only when
  // asked.
  CountingData(ClipboardFormat format, int& gone) : format_(format), gone_(gone) { Offer(format); }
  // gone is an outside counter, so the test can see when the last holder lets the object go.
  ~CountingData() override { ++gone_; }
  int renders = 0;

 protected:
  // Always fills 9, 8, 7 but reports success only for its own format.
  bool Render(ClipboardFormat format, std::vector<std::uint8_t>& data) override {
    ++renders;
    data = {9, 8, 7};
    return format == format_;
  }

 private:
  ClipboardFormat format_;
  int& gone_;
};

TEST(Win32Gui, ADataObjectRoundTripsThroughTheOleClipboard) {
  Backend& backend = CurrentBackend();
  const ClipboardFormat nodes = Clipboard::RegisterFormat(u"Toolkit Test Nodes");
  int gone = 0;
  auto data = std::make_shared<CountingData>(nodes, gone);
  const std::u16string text = u"ole \u00E9";
  // The end pointer takes size()+1, so the stored bytes include the terminating zero.
  std::vector<std::uint8_t> textBytes(reinterpret_cast<const std::uint8_t*>(text.c_str()),
                                      reinterpret_cast<const std::uint8_t*>(text.c_str() + text.size() + 1));
  data->SetData(cfUnicodeText, textBytes);
  ASSERT_TRUE(backend.SetClipboardObject(data));
  // With the test's reference dropped, gone staying 0 proves the clipboard keeps the object alive.
  data.reset();
  EXPECT_EQ(gone, 0);  // the clipboard holds it

  std::shared_ptr<DataObject> back = backend.ClipboardObject();
  ASSERT_TRUE(back);
  const std::vector<ClipboardFormat> formats = back->Formats();
  EXPECT_NE(std::find(formats.begin(), formats.end(), nodes), formats.end());
  EXPECT_TRUE(back->HasFormat(cfUnicodeText));
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(back->GetData(nodes, bytes));
  ASSERT_GE(bytes.size(), 3u);  // the system may round the block up
  EXPECT_EQ(bytes[0], 9);
  EXPECT_EQ(bytes[2], 7);
  // The user32 clipboard sees the same content.
  EXPECT_EQ(TheClipboard().AsText(), text);
  back.reset();  // a reader may hold the object itself

  // Flushing renders the formats into the clipboard and lets the object go.
  backend.FlushClipboard();
  // After flushing, the object is destroyed (gone 1), yet its format can still be read, so the
  // clipboard now holds rendered copies.
  EXPECT_EQ(gone, 1);
  ASSERT_TRUE(backend.ClipboardObject()->GetData(nodes, bytes));
  EXPECT_EQ(bytes[1], 8);
  // Setting a null object empties the clipboard, so the custom format disappears.
  ASSERT_TRUE(backend.SetClipboardObject(nullptr));
  EXPECT_FALSE(TheClipboard().HasFormat(nodes));
}

// Answers no effect to every drag. Registration needs only some target, not one that accepts
// drops.
class Refuser : public DropTarget {
 public:
  void DragEnter(DataObject&, std::uint32_t, Point, DropEffects& effect) override { effect = de::None; }
  void DragOver(std::uint32_t, Point, DropEffects& effect) override { effect = de::None; }
  void DragLeave() override {}
  void Drop(DataObject&, std::uint32_t, Point, DropEffects& effect) override { effect = de::None; }
};

TEST(Win32Gui, AWindowRegistersAsADropTargetOnce) {
  Form form(nullptr);
  form.SetBounds(40, 40, 200, 100);
  form.Show();
  Refuser target;
  Backend& backend = CurrentBackend();
  EXPECT_TRUE(backend.RegisterDropTarget(form.Handle(), target));
  // A second registration of the same window fails; after RevokeDropTarget, registering succeeds
  // again.
  EXPECT_FALSE(backend.RegisterDropTarget(form.Handle(), target));
  backend.RevokeDropTarget(form.Handle());
  EXPECT_TRUE(backend.RegisterDropTarget(form.Handle(), target));
  backend.RevokeDropTarget(form.Handle());
}

TEST(Win32Gui, ClassicEdgesMatchTheHeadlessColours) {
  Bitmap bitmap(10, 8);
  Canvas& canvas = bitmap.GetCanvas();
  Rect rect{0, 0, 10, 8};
  // A raised edge with Adjust shrinks the rectangle by two pixels per side: {0,0,10,8} becomes
  // {2,2,8,6}. The outer ring uses light and dark shadow, the inner ring highlight and shadow, and
  // Middle fills the inside with button face.
  canvas.DrawEdge(rect, edge::Raised, bf::Rect | bf::Middle | bf::Adjust);
  EXPECT_EQ(rect, (Rect{2, 2, 8, 6}));
  EXPECT_EQ(bitmap.Pixel(0, 0), ColorToRgb(cl3DLight));
  EXPECT_EQ(bitmap.Pixel(9, 7), ColorToRgb(cl3DDkShadow));
  EXPECT_EQ(bitmap.Pixel(1, 1), ColorToRgb(clBtnHighlight));
  EXPECT_EQ(bitmap.Pixel(8, 6), ColorToRgb(clBtnShadow));
  EXPECT_EQ(bitmap.Pixel(4, 4), ColorToRgb(clBtnFace));
}

TEST(Win32Gui, ATimerFires) {
  Timer timer(nullptr);
  struct Count {
    int ticks = 0;
    void Tick(Object*) { ++ticks; }
  } count;
  timer.SetInterval(20);
  timer.SetOnTimer(NotifyEvent(&count, &Count::Tick));
  // Waits for two ticks at a 20 ms interval, then disables the timer so no tick reaches count
  // after it goes out of scope.
  EXPECT_TRUE(PumpUntil([&] { return count.ticks >= 2; }));
  timer.SetEnabled(false);
}

TEST(Win32Gui, BitmapsLoadFromTheProgramsResources) {
  Bitmap bitmap;
  // The named resource must be a 2x2 bitmap of four known colours linked into the test program.
  win32::LoadBitmapResource(bitmap, ::GetModuleHandleW(nullptr), u"TOOLKIT_SWATCH");
  ASSERT_EQ(bitmap.Width(), 2);
  EXPECT_EQ(bitmap.Pixel(0, 0), clRed);
  EXPECT_EQ(bitmap.Pixel(1, 0), clWhite);
  EXPECT_EQ(bitmap.Pixel(0, 1), clBlue);
  EXPECT_EQ(bitmap.Pixel(1, 1), clLime);
  try {
    win32::LoadBitmapResource(bitmap, ::GetModuleHandleW(nullptr), u"NOPE");
    FAIL();
  } catch (const Exception& error) {
    // The failure message names the resource that was missing.
    EXPECT_STREQ(error.what(), "Resource NOPE not found");
  }
}

TEST(Win32Gui, AHintWindowPopsUpWithoutTakingTheFocus) {
  HintWindow hint(nullptr);
  // 300 is the width limit for the hint's text; the result must be more than six pixels wide.
  const Rect needed = hint.CalcHintRect(300, u"A hint", nullptr);
  EXPECT_GT(needed.Width(), 6);
  hint.ActivateHint(needed.Offset(50, 50), u"A hint");
  HWND window = reinterpret_cast<HWND>(hint.Handle());
  EXPECT_TRUE(::IsWindowVisible(window));
  // The hint is visible but never becomes the foreground window.
  EXPECT_NE(::GetForegroundWindow(), window);
  // Releasing the handle hides the hint window.
  hint.ReleaseHandle();
  EXPECT_FALSE(::IsWindowVisible(window));
}

}  // namespace
