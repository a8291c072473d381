// Real windows: the caret, scrolling contents, the non-client area, the
// wheel, file drops sent in-process, sends from another thread and the
// filtered peek.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "toolkit/controls/custom_control.h"
#include "toolkit/controls/form.h"
#include "toolkit/win32/windows_api.h"
#include "win32_pump.h"

// After the platform headers it needs.
#include <shlobj.h>

using namespace toolkit;

namespace {

// A message number past msg::User that Pane answers itself with wParam + 1, recording the thread
// it ran on, so the cross-thread test can check both the result and where it was handled.
constexpr std::uint32_t kPing = msg::User + 9;
// Pixels Pane takes off the top of its client area while reserveHeader is set; the client-area
// test subtracts it from the expected height.
constexpr int kHeader = 20;

// Reinterprets the toolkit's WindowHandle as the platform HWND, so the tests can call the Win32
// API directly on a control's window.
HWND Hwnd(WindowHandle handle) { return reinterpret_cast<HWND>(handle); }

// A child control shaped by two switches, with a text log of the wheel and drop events that reach
// it, which the tests compare against.
class Pane : public CustomControl {
 public:
  explicit Pane(Component* owner) : CustomControl(owner) {
    // The 200-pixel width is what makes the scroll test's uncovered strip {0, 0, 200, 10}.
    SetBounds(10, 10, 200, 100);
    TabStop = true;
  }
  // Read only when NcCalcSize arrives, so a change shows after a new window or a frame change.
  bool reserveHeader = false;
  // Read in CreateParams, so it only takes effect when the window is created again, as RecreateWnd
  // does.
  bool clientEdge = false;
  std::string log;
  // Stays 0 until a kPing message has been handled.
  DWORD pingThread = 0;

 protected:
  void CreateParams(toolkit::CreateParams& params) override {
    CustomControl::CreateParams(params);
    if (clientEdge) params.exStyle |= ws::ExClientEdge;
  }
  // For NcCalcSize the base computes the usual client rectangle into the Rect at lParam first,
  // then its top is pushed down; with an edge of 2 the pane's client height becomes 100 - 4 - 20 =
  // 76.
  void Dispatch(Message& message) override {
    if (message.msg == msg::NcCalcSize) {
      CustomControl::Dispatch(message);
      if (reserveHeader) reinterpret_cast<Rect*>(message.lParam)->top += kHeader;
      return;
    }
    if (message.msg == kPing) {
      pingThread = ::GetCurrentThreadId();
      // The base is not called, so this result is what the sender gets back: 41 gives 42.
      message.result = static_cast<std::intptr_t>(message.wParam) + 1;
      return;
    }
    CustomControl::Dispatch(message);
  }
  bool DoMouseWheel(ShiftState, int delta, Point) override {
    log += "wheel" + std::to_string(delta) + ";";
    // True marks the wheel as handled here.
    return true;
  }
  void FilesDropped(const DroppedFiles& files) override {
    log += "drop" + std::to_string(files.point.x) + "," + std::to_string(files.point.y);
    // Names are copied character by character into a std::string, so the expected logs use plain
    // ASCII paths.
    for (const String& name : files.names) log.append(" ").append(name.begin(), name.end());
    log += ";";
  }
};

struct Win32Windows : ::testing::Test {
  void SetUp() override {
    form = std::make_unique<Form>(nullptr);
    form->SetBounds(50, 50, 400, 300);
    pane = new Pane(form.get());
    pane->SetParent(form.get());
    // Show, then process messages, so the window's creation and showing have been handled before
    // each test starts.
    form->Show();
    TheApplication().ProcessMessages();
  }
  std::unique_ptr<Form> form;
  Pane* pane = nullptr;
};

TEST_F(Win32Windows, TheCaretIsCreatedShownMovedAndDestroyed) {
  Backend& backend = CurrentBackend();
  ASSERT_TRUE(backend.CreateCaret(pane->Handle(), 2, 16));
  backend.ShowCaret(pane->Handle());
  backend.SetCaretPos({12, 4});
  EXPECT_EQ(backend.CaretPos(), (Point{12, 4}));
  backend.HideCaret(pane->Handle());
  backend.DestroyCaret();
}

TEST_F(Win32Windows, ScrollingContentsInvalidatesWhatWasUncovered) {
  ::ValidateRect(Hwnd(pane->Handle()), nullptr);
  const std::vector<Rect> uncovered =
      CurrentBackend().ScrollWindow(pane->Handle(), 0, 10, nullptr, nullptr, sw::Invalidate);
  ASSERT_EQ(uncovered.size(), 1u);
  EXPECT_EQ(uncovered[0], (Rect{0, 0, 200, 10}));
  RECT update{};
  // FALSE asks for the update rectangle without erasing it.
  ASSERT_TRUE(::GetUpdateRect(Hwnd(pane->Handle()), &update, FALSE));
  EXPECT_EQ(update.top, 0);
  EXPECT_EQ(update.bottom, 10);
}

TEST_F(Win32Windows, TheClientAreaLeavesOutTheEdgeAndWhatTheControlReserves) {
  pane->clientEdge = true;
  pane->reserveHeader = true;
  // The new style and the header only apply to a window created after they were set.
  pane->RecreateWnd();
  const int edge = ::GetSystemMetrics(SM_CXEDGE);
  EXPECT_EQ(pane->ClientRect(), (Rect{0, 0, 200 - 2 * edge, 100 - 2 * edge - kHeader}));
  pane->reserveHeader = false;
  // Makes the window compute its non-client area again, so NcCalcSize runs once more, now without
  // the header.
  CurrentBackend().FrameChanged(pane->Handle());
  EXPECT_EQ(pane->ClientHeight(), 100 - 2 * edge);
  EXPECT_EQ(CurrentBackend().SystemMetricValue(SystemMetric::EdgeWidth), edge);
}

TEST_F(Win32Windows, TheWheelReachesTheFocusedControl) {
  pane->SetFocus();
  ASSERT_TRUE(pane->Focused());
  // The signed delta goes in the high word: -120 as a 16-bit value shifted up, with no key flags
  // in the low word. It is sent to the form, so the pane only hears of it if the toolkit passes it
  // to the focused control.
  const WPARAM wParam = static_cast<WPARAM>(static_cast<std::uint16_t>(-WHEEL_DELTA)) << 16;
  ::SendMessageW(Hwnd(form->Handle()), WM_MOUSEWHEEL, wParam, MAKELPARAM(100, 100));
  EXPECT_EQ(pane->log, "wheel-120;");
}

TEST_F(Win32Windows, FilesDroppedInProcessAreReadAndReleased) {
  pane->SetAcceptsFiles(true);
  // A wide, double-null-terminated list of names, which follows the DROPFILES header in one global
  // block.
  const wchar_t names[] = L"C:\\a.txt\0C:\\b.qel\0";
  // GHND gives a movable, zero-filled block.
  HGLOBAL memory = ::GlobalAlloc(GHND, sizeof(DROPFILES) + sizeof names);
  ASSERT_NE(memory, nullptr);
  auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
  // pFiles is the offset of the name list from the start of the block.
  drop->pFiles = sizeof(DROPFILES);
  drop->pt = {7, 8};
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names, sizeof names);
  ::GlobalUnlock(memory);
  EXPECT_EQ(::SendMessageW(Hwnd(pane->Handle()), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0), 0);
  EXPECT_EQ(pane->log, "drop7,8 C:\\a.txt C:\\b.qel;");
}

TEST_F(Win32Windows, AMessageSentFromAnotherThreadRunsOnTheWindowsThread) {
  const WindowHandle handle = pane->Handle();
  std::intptr_t answer = 0;
  // The worker blocks in SendMessage until this thread pumps; 42 is non-zero, so it also marks the
  // send as done.
  std::thread worker([&] { answer = CurrentBackend().SendMessage(handle, kPing, 41, 0); });
  EXPECT_TRUE(PumpUntil([&] { return answer != 0; }));
  worker.join();
  EXPECT_EQ(answer, 42);
  EXPECT_EQ(pane->pingThread, ::GetCurrentThreadId());
}

TEST_F(Win32Windows, AFilteredPeekTakesOnlyTheMessageAsked) {
  Backend& backend = CurrentBackend();
  // msg::User is posted first, yet the peek filtered to kPing skips it and takes the later
  // message; a second filtered peek then finds nothing, and msg::User is still waiting.
  backend.PostMessage(pane->Handle(), msg::User, 1, 0);
  backend.PostMessage(pane->Handle(), kPing, 2, 0);
  QueuedMessage found;
  ASSERT_TRUE(backend.PeekMessage(pane->Handle(), kPing, kPing, true, found));
  EXPECT_EQ(found.wParam, 2u);
  EXPECT_FALSE(backend.PeekMessage(pane->Handle(), kPing, kPing, true, found));
  ASSERT_TRUE(backend.PeekMessage(pane->Handle(), msg::User, msg::User, true, found));
  EXPECT_EQ(found.wParam, 1u);
}

}  // namespace
