/*
 * Implements a backend with no window system. Each window is a WindowRecord in a handle-ordered
 * map guarded by a recursive mutex, and most operations change that record and then deliver the
 * matching message synchronously through SendMessage to the window's client. Posted messages,
 * messages sent from other threads and pending paints run only when ProcessMessage or PumpAll is
 * called. Time moves only through AdvanceClock, which fires due timers in order. Drawing is logged
 * by RecordingDevice per window, for bitmaps and for the screen. Client areas come from
 * CalcClient, which asks the control via msg::NcCalcSize; DefaultWindowProc falls back to
 * DefaultNcCalcSize.
 */
#include "toolkit/headless/headless_backend.h"

#include <algorithm>

#include "toolkit/graphics/bitmap.h"
#include "toolkit/headless/memory_clipboard.h"
#include "toolkit/headless/recording_device.h"

namespace toolkit::headless {

namespace {

// A pixel buffer for a bitmap. Every device it hands out appends to the same shared log and draws
// into the same pixels.
class MemorySurface : public BitmapSurface {
 public:
  // The width times height product is taken in std::size_t, so large sizes do not overflow int. A
  // 0 by 0 surface has an empty buffer.
  MemorySurface(int width, int height, std::vector<DrawCall>* log)
      : bits_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)),
        width_(width),
        height_(height),
        log_(log) {}
  std::uint32_t* Bits() override { return bits_.data(); }
  // Each call makes a fresh device over the same buffer, so drawing from earlier devices stays in
  // the pixels.
  std::unique_ptr<CanvasDevice> NewDevice() override {
    return std::make_unique<RecordingDevice>(log_, bits_.data(), width_, height_);
  }
  std::uintptr_t NativeHandle() const override { return 0; }

 private:
  std::vector<std::uint32_t> bits_;
  int width_;
  int height_;
  std::vector<DrawCall>* log_;
};

// The classic light scheme, indexed by system colour number.
constexpr Color kSystemColors[] = {
    Rgb(200, 200, 200), Rgb(0, 0, 0),       Rgb(153, 180, 209), Rgb(191, 205, 219), Rgb(240, 240, 240),
    Rgb(255, 255, 255), Rgb(100, 100, 100), Rgb(0, 0, 0),       Rgb(0, 0, 0),       Rgb(0, 0, 0),
    Rgb(180, 180, 180), Rgb(244, 247, 252), Rgb(171, 171, 171), Rgb(0, 120, 215),   Rgb(255, 255, 255),
    Rgb(240, 240, 240), Rgb(160, 160, 160), Rgb(109, 109, 109), Rgb(0, 0, 0),       Rgb(0, 0, 0),
    Rgb(255, 255, 255), Rgb(105, 105, 105), Rgb(227, 227, 227), Rgb(0, 0, 0),       Rgb(255, 255, 225),
    Rgb(0, 0, 0),       Rgb(0, 102, 204),   Rgb(185, 209, 234), Rgb(215, 228, 242), Rgb(0, 120, 215),
    Rgb(240, 240, 240),
};

}  // namespace

HeadlessBackend::HeadlessBackend() : clipboard_(std::make_unique<MemoryClipboard>()) {}

// Releases every thread still blocked in SendMessage, so none waits on a promise that would
// otherwise be destroyed unset.
HeadlessBackend::~HeadlessBackend() {
  // A thread still waiting on a send hears 0, as for a window that is gone.
  std::lock_guard lock(postedMutex_);
  for (SentMessage* sent : sent_) sent->result.set_value(0);
}

// Handles are never reused: they start at 0x100 and step by 4, so handle order in windows_ is
// creation order (0x100, 0x104, 0x108...). HitTest and the paint loop rely on this order.
WindowHandle HeadlessBackend::CreateWindow(WindowClient& client, const CreateParams& params) {
  const WindowHandle handle = nextHandle_;
  nextHandle_ += 4;
  {
    std::lock_guard lock(windowsMutex_);
    // operator[] creates the record, so everything set below starts from a default WindowRecord.
    WindowRecord& record = windows_[handle];
    record.client = &client;
    record.params = params;
    record.bounds = params.bounds;
    record.clientArea = {0, 0, params.bounds.Width(), params.bounds.Height()};
    record.visible = (params.style & ws::Visible) != 0;
    record.text = params.caption;
    record.parent = params.parent;
    record.scrollShown[0] = (params.style & ws::HScroll) != 0;
    record.scrollShown[1] = (params.style & ws::VScroll) != 0;
    // Creation runs on the default non-client area, as on the platform,
    // where the control hears of its window only afterwards.
    Rect rect = record.bounds;
    DefaultNcCalcSize(record, rect);
    record.clientArea = rect.Offset(-record.bounds.left, -record.bounds.top);
    // The whole client area starts invalid, so the first pump paints a window once it is showing.
    record.invalid = {0, 0, record.clientArea.Width(), record.clientArea.Height()};
  }
  // msg::Create goes out only after the record exists and holds its geometry, so the handler can
  // query bounds and client area.
  SendMessage(handle, msg::Create, 0, 0);
  return handle;
}

// Unknown handles are ignored. No message is sent on destruction; the window's state is simply
// dropped.
void HeadlessBackend::DestroyWindow(WindowHandle window) {
  if (!windows_.count(window)) return;
  // Children first, as the platform does.
  std::vector<WindowHandle> children;
  // Matches on parent rather than Container(), so pop-ups owned by this window are destroyed too.
  // Handles are collected first because the recursive calls erase from windows_.
  for (const auto& [handle, record] : windows_)
    if (record.parent == window) children.push_back(handle);
  for (WindowHandle child : children) DestroyWindow(child);
  if (focus_ == window) focus_ = 0;
  if (capture_ == window) capture_ = 0;
  if (active_ == window) active_ = 0;
  if (caret_.owner == window) caret_ = {};
  // Erases every timer keyed to this window, whatever its id; erase returns the next iterator, so
  // the loop stays valid.
  for (auto it = timers_.begin(); it != timers_.end();) it = it->first.first == window ? timers_.erase(it) : ++it;
  dropTargets_.erase(window);
  std::lock_guard lock(windowsMutex_);
  windows_.erase(window);
}

// The returned pointer is unguarded once the lock drops; it stays valid until the window is
// destroyed, since std::map does not move its elements.
WindowRecord* HeadlessBackend::Window(WindowHandle window) {
  std::lock_guard lock(windowsMutex_);
  const auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : &it->second;
}

std::vector<DrawCall>& HeadlessBackend::Drawing(WindowHandle window) {
  // One shared empty log is answered for every unknown handle, so anything a caller appends to it
  // persists across calls.
  static std::vector<DrawCall> none;
  WindowRecord* record = Window(window);
  return record ? record->drawing : none;
}

// Identical bounds change nothing and send nothing. Otherwise the whole client is invalidated even
// for a pure move. Example: {0,0,100,50} to {10,10,110,60} sends msg::Move only, while
// {0,0,100,50} to {0,0,120,50} sends msg::Move and then msg::Size with the new client size.
void HeadlessBackend::SetWindowBounds(WindowHandle window, const Rect& bounds) {
  WindowRecord* record = Window(window);
  if (!record || record->bounds == bounds) return;
  const bool resized = bounds.Width() != record->bounds.Width() || bounds.Height() != record->bounds.Height();
  record->bounds = bounds;
  CalcClient(window);
  record->invalid = {0, 0, record->clientArea.Width(), record->clientArea.Height()};
  SendMessage(window, msg::Move, 0, PackPoint(bounds.left, bounds.top));
  if (resized) SendMessage(window, msg::Size, 0, PackPoint(record->clientArea.Width(), record->clientArea.Height()));
}

// The control edits a copy of the bounds in window-parent coordinates, which is then made relative
// to the window. Example: bounds {10,20,110,70} and an answer of {5,25,120,60} clamp to a client
// area of {0,5,100,40}.
bool HeadlessBackend::CalcClient(WindowHandle window) {
  WindowRecord* record = Window(window);
  if (!record) return false;
  Rect rect = record->bounds;
  SendMessage(window, msg::NcCalcSize, 0, reinterpret_cast<std::intptr_t>(&rect));
  // Whatever the control answered, the client area stays inside the window.
  const Rect& b = record->bounds;
  Rect client{std::clamp(rect.left, b.left, b.right) - b.left, std::clamp(rect.top, b.top, b.bottom) - b.top,
              std::clamp(rect.right, b.left, b.right) - b.left, std::clamp(rect.bottom, b.top, b.bottom) - b.top};
  // A control answering an inverted rectangle gets an empty client area, never a negative width or
  // height.
  if (client.right < client.left) client.right = client.left;
  if (client.bottom < client.top) client.bottom = client.top;
  const bool resized = client.Width() != record->clientArea.Width() || client.Height() != record->clientArea.Height();
  record->clientArea = client;
  return resized;
}

// Borders and frames count for child windows only: top-level windows have
// no frame here, so forms and pop-ups lay out on their whole rectangle.
void HeadlessBackend::DefaultNcCalcSize(WindowRecord& record, Rect& rect) {
  // The edge is applied on all four sides. Example: a child with a thick frame and a client edge
  // loses FrameWidth plus EdgeWidth on each side, and then the scroll bar width on the right.
  int edge = 0;
  if (record.params.style & ws::Child) {
    // Counts one pixel only when the style's Caption bits equal exactly Border, so a window with a
    // full caption gets no extra pixel here.
    if ((record.params.style & ws::Caption) == ws::Border) edge += 1;
    if (record.params.style & ws::ThickFrame) edge += SystemMetricValue(SystemMetric::FrameWidth);
    if (record.params.exStyle & ws::ExClientEdge) edge += SystemMetricValue(SystemMetric::EdgeWidth);
  }
  rect = {rect.left + edge, rect.top + edge, rect.right - edge, rect.bottom - edge};
  if (record.scrollShown[static_cast<int>(ScrollBarKind::Vertical)]) {
    if (record.params.exStyle & ws::ExLeftScrollBar)
      rect.left += SystemMetricValue(SystemMetric::ScrollBarWidth);
    else
      rect.right -= SystemMetricValue(SystemMetric::ScrollBarWidth);
  }
  if (record.scrollShown[static_cast<int>(ScrollBarKind::Horizontal)])
    rect.bottom -= SystemMetricValue(SystemMetric::ScrollBarHeight);
}

// Tests in order: the client area, then the vertical bar strip beside the client rows, then the
// horizontal bar strip under the client columns. Anything else, including the corner between two
// bars, is ht::Border.
int HeadlessBackend::DefaultNcHitTest(WindowHandle window, Point screen) {
  WindowRecord* record = Window(window);
  if (!record) return ht::Nowhere;
  const Point origin = WindowOrigin(window);
  const Point at{screen.x - origin.x, screen.y - origin.y};
  const Rect& c = record->clientArea;
  if (c.Contains(at)) return ht::Client;
  const bool barLeft = record->params.exStyle & ws::ExLeftScrollBar;
  // The vertical strip is on the left of the client with ExLeftScrollBar and on the right without
  // it. It counts only while that bar is shown.
  if ((barLeft ? at.x < c.left : at.x >= c.right) && at.y >= c.top && at.y < c.bottom && record->scrollShown[1])
    return ht::VScroll;
  if (at.y >= c.bottom && at.x >= c.left && at.x < c.right && record->scrollShown[0]) return ht::HScroll;
  return ht::Border;
}

// While the window draws, the drawn scroll bars catch up with their current settings. msg::Size
// follows only when the client size really changed.
void HeadlessBackend::FrameChanged(WindowHandle window) {
  if (WindowRecord* record = Window(window); record && record->redraw)
    for (int bar = 0; bar < 2; ++bar) record->scrollDrawn[bar] = record->scroll[bar];
  if (CalcClient(window)) {
    WindowRecord* record = Window(window);
    record->invalid = {0, 0, record->clientArea.Width(), record->clientArea.Height()};
    SendMessage(window, msg::Size, 0, PackPoint(record->clientArea.Width(), record->clientArea.Height()));
  }
}

Rect HeadlessBackend::WindowBounds(WindowHandle window) {
  WindowRecord* record = Window(window);
  return record ? record->bounds : Rect{};
}

// Showing a top-level window makes it active even when it is already visible. msg::ShowWindow is
// sent only on an actual change.
void HeadlessBackend::ShowWindow(WindowHandle window, bool visible) {
  WindowRecord* record = Window(window);
  if (!record) return;
  if (visible && !record->parent) active_ = window;
  if (record->visible == visible) return;
  record->visible = visible;
  if (visible) record->invalid = {0, 0, record->clientArea.Width(), record->clientArea.Height()};
  SendMessage(window, msg::ShowWindow, visible ? 1 : 0, 0);
}

// Unlike ShowWindow, this leaves active_ untouched and does nothing for a window that is already
// visible.
void HeadlessBackend::ShowWindowNoActivate(WindowHandle window) {
  WindowRecord* record = Window(window);
  if (!record || record->visible) return;
  record->visible = true;
  record->invalid = {0, 0, record->clientArea.Width(), record->clientArea.Height()};
  SendMessage(window, msg::ShowWindow, 1, 0);
}

void HeadlessBackend::EnableWindow(WindowHandle window, bool enabled) {
  if (WindowRecord* record = Window(window)) record->enabled = enabled;
}

void HeadlessBackend::SetWindowText(WindowHandle window, StringView text) {
  if (WindowRecord* record = Window(window)) record->text = String(text);
}

Rect HeadlessBackend::ClientRect(WindowHandle window) {
  WindowRecord* record = Window(window);
  return record ? Rect{0, 0, record->clientArea.Width(), record->clientArea.Height()} : Rect{};
}

// Recurses through the container's client origin. Pop-ups have no container, so their bounds are
// screen coordinates. Example: a container whose client starts at screen (102,52) plus a child at
// left 10, top 5 gives (112,57).
Point HeadlessBackend::WindowOrigin(WindowHandle window) {
  WindowRecord* record = Window(window);
  if (!record) return {};
  const Point parent = record->Container() ? ClientToScreen(record->Container(), {0, 0}) : Point{};
  return {parent.x + record->bounds.left, parent.y + record->bounds.top};
}

// Adds the client area's offset inside the window to the window's screen origin.
Point HeadlessBackend::ClientToScreen(WindowHandle window, Point point) {
  WindowRecord* record = Window(window);
  if (!record) return point;
  const Point origin = WindowOrigin(window);
  return {point.x + origin.x + record->clientArea.left, point.y + origin.y + record->clientArea.top};
}

Point HeadlessBackend::ScreenToClient(WindowHandle window, Point point) {
  const Point origin = ClientToScreen(window, {0, 0});
  return {point.x - origin.x, point.y - origin.y};
}

// True only if the window exists and it and every container up the chain are visible. Unknown
// handles answer false.
bool HeadlessBackend::Showing(WindowHandle window) {
  for (WindowRecord* record = Window(window); record; record = Window(record->Container()))
    if (!record->visible) return false;
  return Window(window) != nullptr;
}

// Tests the window's whole bounds, borders included. Then it descends into that window's children,
// so the deepest visible window under the point wins. A msg::NcHitTest answer of kHitTransparent
// lets the search try windows beneath.
WindowHandle HeadlessBackend::HitTest(WindowHandle parent, Point screen) {
  // Later windows lie on top of earlier ones.
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    const WindowRecord& record = it->second;
    if (record.Container() != parent || !record.visible) continue;
    const Point origin = WindowOrigin(it->first);
    const Point at{screen.x - origin.x, screen.y - origin.y};
    if (!Rect{0, 0, record.bounds.Width(), record.bounds.Height()}.Contains(at)) continue;
    if (record.hasRegion && !record.region.Contains(at)) continue;
    if (SendMessage(it->first, msg::NcHitTest, 0, PackPoint(screen.x, screen.y)) == kHitTransparent) continue;
    const WindowHandle deeper = HitTest(it->first, screen);
    return deeper ? deeper : it->first;
  }
  return 0;
}

WindowHandle HeadlessBackend::WindowFromPoint(Point screenPoint) { return HitTest(0, screenPoint); }

// The area is clipped to the client and merged with what is already invalid, so repeated calls
// only grow the pending repaint until BeginPaint takes it.
void HeadlessBackend::Invalidate(WindowHandle window, const Rect* rect, bool) {
  WindowRecord* record = Window(window);
  if (!record) return;
  const Rect client{0, 0, record->clientArea.Width(), record->clientArea.Height()};
  record->invalid = record->invalid.Union(rect ? rect->Intersect(client) : client);
}

// Paints synchronously, and only when something is invalid and the window is actually showing.
void HeadlessBackend::UpdateWindow(WindowHandle window) {
  WindowRecord* record = Window(window);
  if (record && !record->invalid.IsEmpty() && Showing(window)) SendMessage(window, msg::Paint, 0, 0);
}

// Hands the pending area to the caller and clears it. This clearing is what lets ProcessMessage
// stop choosing this window for msg::Paint. Unknown windows get a device that records nowhere.
std::unique_ptr<CanvasDevice> HeadlessBackend::BeginPaint(WindowHandle window, Rect& updateRect) {
  WindowRecord* record = Window(window);
  if (!record) {
    updateRect = {};
    return std::make_unique<RecordingDevice>(nullptr, nullptr, 0, 0);
  }
  updateRect = record->invalid;
  record->invalid = {};
  return std::make_unique<RecordingDevice>(&record->drawing, nullptr, 0, 0);
}

void HeadlessBackend::EndPaint(WindowHandle, std::unique_ptr<CanvasDevice>) {}

std::unique_ptr<CanvasDevice> HeadlessBackend::WindowDevice(WindowHandle window) {
  WindowRecord* record = Window(window);
  return std::make_unique<RecordingDevice>(record ? &record->drawing : nullptr, nullptr, 0, 0);
}

// The frame is drawn on the window's own drawing, from its top-left corner.
std::unique_ptr<CanvasDevice> HeadlessBackend::FrameDevice(WindowHandle window) { return WindowDevice(window); }

// A device with no log and no pixels, for measuring only.
std::unique_ptr<CanvasDevice> HeadlessBackend::MeasuringDevice() {
  return std::make_unique<RecordingDevice>(nullptr, nullptr, 0, 0);
}

// Headless windows have no device contexts to lend.
std::unique_ptr<CanvasDevice> HeadlessBackend::ContextDevice(std::uintptr_t) { return nullptr; }

// All bitmap surfaces share offscreen_ as their draw log.
std::unique_ptr<BitmapSurface> HeadlessBackend::CreateBitmapSurface(int width, int height) {
  return std::make_unique<MemorySurface>(width, height, &offscreen_);
}

// Unknown windows are ignored; 0 clears focus. The old window hears msg::KillFocus first. If its
// handler moves focus elsewhere, msg::SetFocus is not sent to the window asked for.
void HeadlessBackend::SetFocus(WindowHandle window) {
  if (window == focus_ || (window && !Window(window))) return;
  const WindowHandle old = focus_;
  focus_ = window;
  if (old) SendMessage(old, msg::KillFocus, window, 0);
  if (window && focus_ == window) SendMessage(window, msg::SetFocus, old, 0);
}

// Only the window losing capture is told, with the new capture window in lParam; the window
// gaining it gets no message.
void HeadlessBackend::SetCapture(WindowHandle window) {
  if (window == capture_) return;
  const WindowHandle old = capture_;
  capture_ = window;
  if (old) SendMessage(old, msg::CaptureChanged, 0, static_cast<std::intptr_t>(window));
}

void HeadlessBackend::ReleaseCapture() { SetCapture(0); }

WindowHandle HeadlessBackend::Focus() { return focus_; }

WindowHandle HeadlessBackend::Capture() { return capture_; }

// Example: min 0, max 100, page 10 gives last = 91, so pos 95 becomes 91 and pos -5 becomes 0.
// With page 0, last is max itself. Because min is applied after max, min wins when the two cross.
void HeadlessBackend::SetScrollInfo(WindowHandle window, ScrollBarKind bar, const ScrollInfo& info, bool redraw) {
  WindowRecord* record = Window(window);
  if (!record) return;
  ScrollInfo fixed = info;
  // The position stays inside the range the page leaves, as the platform keeps it.
  // In 64 bits: a range near the ends of int must not wrap.
  const std::int64_t last = std::int64_t{fixed.max} - (fixed.page > 0 ? fixed.page - 1 : 0);
  fixed.pos = static_cast<int>(std::max<std::int64_t>(std::min<std::int64_t>(fixed.pos, last), fixed.min));
  fixed.trackPos = fixed.pos;
  record->scroll[static_cast<int>(bar)] = fixed;
  // The drawn copy follows only when both the caller and the window allow drawing; FrameChanged
  // catches it up later.
  if (redraw && record->redraw) record->scrollDrawn[static_cast<int>(bar)] = fixed;
}

ScrollInfo HeadlessBackend::GetScrollInfo(WindowHandle window, ScrollBarKind bar) {
  WindowRecord* record = Window(window);
  return record ? record->scroll[static_cast<int>(bar)] : ScrollInfo{};
}

// Showing or hiding a bar changes the client area, so the frame is recalculated and msg::Size
// follows if the client size changed.
void HeadlessBackend::ShowScrollBar(WindowHandle window, ScrollBarKind bar, bool show) {
  WindowRecord* record = Window(window);
  if (!record || record->scrollShown[static_cast<int>(bar)] == show) return;
  record->scrollShown[static_cast<int>(bar)] = show;
  FrameChanged(window);
}

void HeadlessBackend::EnableScrollBarArrows(WindowHandle window, ScrollBarKind bar, unsigned disabled) {
  // Only the low two bits of the mask are kept.
  if (WindowRecord* record = Window(window)) record->scrollArrowsDisabled[static_cast<int>(bar)] = disabled & 3;
}

// The platform's default handling as far as the toolkit relies on it: the
// non-client area, and the messages a child hands on to its parent.
std::intptr_t HeadlessBackend::DefaultWindowProc(WindowHandle window, Message& message) {
  // Unknown windows answer 0 for every message.
  WindowRecord* record = Window(window);
  if (!record) return 0;
  switch (message.msg) {
    case msg::SetRedraw:
      // As on the platform, drawing again repaints nothing by itself.
      record->redraw = message.wParam != 0;
      return 0;
    case msg::NcCalcSize:
      // lParam carries the address of a Rect, as CalcClient passes it. The Rect is narrowed in
      // place.
      DefaultNcCalcSize(*record, *reinterpret_cast<Rect*>(message.lParam));
      return 0;
    case msg::NcHitTest:
      return DefaultNcHitTest(window, {PointX(message.lParam), PointY(message.lParam)});
    case msg::MouseWheel:
    case msg::ContextMenu:
      // Forwards to parent rather than Container(), so a pop-up hands these on to its owner.
      // Top-level windows answer 0.
      return record->parent ? SendMessage(record->parent, message.msg, message.wParam, message.lParam) : 0;
    default:
      return 0;
  }
}

std::intptr_t HeadlessBackend::SendMessage(WindowHandle window, std::uint32_t msg, std::uintptr_t wParam,
                                           std::intptr_t lParam) {
  // From other threads, the message is queued as a pointer to this stack object. That is sound
  // only because this thread blocks in get() until the main thread sets the result or the
  // destructor answers 0.
  if (std::this_thread::get_id() != mainThread_) {
    // As the platform does: the window's own thread runs it, this one waits.
    SentMessage sent{{window, msg, wParam, lParam}, {}};
    std::future<std::intptr_t> result = sent.result.get_future();
    {
      std::lock_guard lock(postedMutex_);
      sent_.push_back(&sent);
    }
    return result.get();
  }
  WindowRecord* record = Window(window);
  // Windows without a client answer 0. Otherwise the answer is whatever the client left in
  // message.result.
  if (!record || !record->client) return 0;
  Message message{msg, wParam, lParam, 0};
  record->client->WindowProc(message);
  return message.result;
}

// Drains the queue one entry at a time, releasing the lock before each send so handlers can post
// or send again. An exception from a handler is passed back to the waiting thread, where get()
// rethrows it.
void HeadlessBackend::RunSentMessages() {
  for (;;) {
    SentMessage* sent = nullptr;
    {
      std::lock_guard lock(postedMutex_);
      if (sent_.empty()) return;
      sent = sent_.front();
      sent_.pop_front();
    }
    try {
      sent->result.set_value(SendMessage(sent->message.window, sent->message.msg, sent->message.wParam,
                                         sent->message.lParam));
    } catch (...) {
      sent->result.set_exception(std::current_exception());
    }
  }
}

// Never fails; any thread may post, and nothing runs until the main thread pumps.
bool HeadlessBackend::PostMessage(WindowHandle window, std::uint32_t msg, std::uintptr_t wParam,
                                  std::intptr_t lParam) {
  std::lock_guard lock(postedMutex_);
  posted_.push_back({window, msg, wParam, lParam});
  return true;
}

// Counts queued posts and cross-thread sends only; pending paints and timers are not included.
std::size_t HeadlessBackend::PendingMessages() {
  std::lock_guard lock(postedMutex_);
  return posted_.size() + sent_.size();
}

// Never blocks: the pump is explicit, so it only reports whether queued work exists.
bool HeadlessBackend::WaitMessage() { return PendingMessages() > 0; }

void HeadlessBackend::ShowErrorMessage(StringView caption, StringView text) {
  shownMessages_.push_back({String(caption), String(text)});
}

void HeadlessBackend::Beep() { ++beeps_; }

void HeadlessBackend::NotifyAccessibleEvent(WindowHandle window, std::uint32_t event, std::int32_t objectId,
                                            std::int32_t childId) {
  accessibleEvents_.push_back({window, event, objectId, childId});
}

// Always shows the window first, even when the state is unchanged. Maximising saves the bounds and
// fills WorkArea. Leaving Maximized restores them, while Normal to Minimized moves nothing.
void HeadlessBackend::SetWindowState(WindowHandle window, WindowState state) {
  WindowRecord* record = Window(window);
  if (!record) return;
  ShowWindow(window, true);
  if (state == record->state) return;
  const WindowState old = record->state;
  record->state = state;
  if (state == WindowState::Maximized) {
    record->normalBounds = record->bounds;
    SetWindowBounds(window, WorkArea());
  } else if (old == WindowState::Maximized) {
    SetWindowBounds(window, record->normalBounds);
  }
}

WindowState HeadlessBackend::GetWindowState(WindowHandle window) {
  WindowRecord* record = Window(window);
  return record ? record->state : WindowState::Normal;
}

void HeadlessBackend::WakeMainThread() {}

// Each call does at most one posted message or one paint, after all cross-thread sends. It answers
// whether anything ran, so PumpAll stops once the queues are empty and nothing showing is invalid.
bool HeadlessBackend::ProcessMessage() {
  RunSentMessages();
  Posted next{};
  bool have = false;
  {
    std::lock_guard lock(postedMutex_);
    if (!posted_.empty()) {
      next = posted_.front();
      posted_.pop_front();
      have = true;
    }
  }
  if (have) {
    SendMessage(next.window, next.msg, next.wParam, next.lParam);
    return true;
  }
  // Like the platform: paint only when no other message waits.
  for (auto& [handle, record] : windows_) {
    if (!record.invalid.IsEmpty() && Showing(handle)) {
      SendMessage(handle, msg::Paint, 0, 0);
      return true;
    }
  }
  return false;
}

void HeadlessBackend::PumpAll() {
  while (ProcessMessage()) {
  }
}

// An interval of 0 becomes 1 ms, so AdvanceClock cannot fire the same timer forever at one
// instant. Setting an existing id restarts it from now.
void HeadlessBackend::SetTimer(WindowHandle window, std::uintptr_t id, unsigned milliseconds) {
  if (!Window(window)) return;
  const unsigned interval = milliseconds == 0 ? 1 : milliseconds;
  timers_[{window, id}] = {interval, now_ + interval};
}

void HeadlessBackend::KillTimer(WindowHandle window, std::uintptr_t id) { timers_.erase({window, id}); }

// Truncates the 64-bit clock, so the tick count wraps after 2^32 ms.
std::uint32_t HeadlessBackend::TickCount() { return static_cast<std::uint32_t>(now_); }

// Example: a 30 ms timer set at 0, followed by AdvanceClock(100), fires at 30, 60 and 90; the
// clock ends at 100 with the next firing due at 120. Ties go to the lower key.
void HeadlessBackend::AdvanceClock(unsigned milliseconds) {
  const std::uint64_t target = now_ + milliseconds;
  for (;;) {
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
      if (it->second.due <= target && (next == timers_.end() || it->second.due < next->second.due)) next = it;
    if (next == timers_.end()) break;
    // The key is copied before sending because the handler may erase this entry. now_ is set
    // first, so TickCount and SetTimer inside the handler see the firing time.
    const auto key = next->first;
    now_ = next->second.due;
    next->second.due += next->second.interval;
    SendMessage(key.first, msg::Timer, key.second, 0);
  }
  now_ = target;
}

Point HeadlessBackend::CursorPos() { return cursor_; }

void HeadlessBackend::SetCursorShape(int cursor) { cursorShape_ = cursor; }

ShiftState HeadlessBackend::KeyboardShiftState() { return shift_; }

Rect HeadlessBackend::ScreenRect() { return {0, 0, 1024, 768}; }

Rect HeadlessBackend::WorkArea() { return {0, 0, 1024, 728}; }

int HeadlessBackend::DragThreshold() { return 5; }

int HeadlessBackend::WheelScrollLines() { return 3; }

bool HeadlessBackend::ThemesAvailable() { return themes_; }

void HeadlessBackend::SetThemePartSize(const ThemedPart& part, Size size) {
  themeParts_[{static_cast<int>(part.element), part.part, part.state}] = size;
}

// With themes turned off, every part has an empty size; unlisted parts are empty as well.
Size HeadlessBackend::ThemePartSize(WindowHandle, const ThemedPart& part, Size) {
  if (!themes_) return {};
  const auto found = themeParts_.find({static_cast<int>(part.element), part.part, part.state});
  return found == themeParts_.end() ? Size{} : found->second;
}

void HeadlessBackend::SetThemeElementMissing(ThemeElement element, bool missing) {
  if (missing)
    missingThemeElements_.insert(element);
  else
    missingThemeElements_.erase(element);
}

bool HeadlessBackend::ThemeHasElement(WindowHandle, ThemeElement element) {
  return themes_ && !missingThemeElements_.count(element);
}

void HeadlessBackend::SetWindowTheme(WindowHandle window, StringView name) {
  WindowRecord* record = Window(window);
  if (!record) return;
  record->theme = String(name);
  // As on Windows, the window hears of its new theme at once.
  SendMessage(window, msg::ThemeChanged, 0, 0);
}

// Indexes outside the table answer clBlack.
Color HeadlessBackend::SystemColorValue(int index) {
  constexpr int count = static_cast<int>(sizeof(kSystemColors) / sizeof(kSystemColors[0]));
  return index >= 0 && index < count ? kSystemColors[index] : clBlack;
}

ClipboardStore& HeadlessBackend::Clipboard() { return *clipboard_; }

// resize keeps earlier pixels and fills new ones with zero. Every screen device logs to the same
// screenDrawing_.
std::unique_ptr<CanvasDevice> HeadlessBackend::ScreenDevice() {
  const Rect screen = ScreenRect();
  screenPixels_.resize(static_cast<std::size_t>(screen.Width()) * static_cast<std::size_t>(screen.Height()));
  return std::make_unique<RecordingDevice>(&screenDrawing_, screenPixels_.data(), screen.Width(), screen.Height());
}

// Only the size, hot spot and count of non-transparent pixels are kept. The transparent colour is
// turned into RGB before comparing. An empty image gives handle 0, and real handles count up from
// 0x10.
CursorHandle HeadlessBackend::CreateCursor(const Bitmap& image, Color transparentColor, Point hotSpot) {
  if (image.Empty()) return 0;
  CursorImage cursor{{image.Width(), image.Height()}, hotSpot, 0};
  const Color skip = ColorToRgb(transparentColor);
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (image.Pixel(x, y) != skip) ++cursor.opaquePixels;
  cursors_[nextCursor_] = cursor;
  return nextCursor_++;
}

// Numbers of 0 or below are ignored; registering handle 0 removes the number.
void HeadlessBackend::RegisterCursor(int number, CursorHandle cursor) {
  if (number <= 0) return;
  if (cursor) {
    registeredCursors_[number] = cursor;
  } else {
    registeredCursors_.erase(number);
  }
}

CursorHandle HeadlessBackend::RegisteredCursor(int number) {
  const auto found = registeredCursors_.find(number);
  return found == registeredCursors_.end() ? 0 : found->second;
}

// The chrome controls answer from their models alone.
NativeChrome* HeadlessBackend::Chrome() { return nullptr; }

NativeWidgets* HeadlessBackend::Widgets() { return nullptr; }

DialogService& HeadlessBackend::Dialogs() { return dialogs_; }

const HeadlessBackend::CursorImage* HeadlessBackend::Cursor(CursorHandle cursor) const {
  const auto found = cursors_.find(cursor);
  return found == cursors_.end() ? nullptr : &found->second;
}

// The reference points at the object handed to SetBackend; moving the unique_ptr transfers
// ownership without moving the object.
HeadlessBackend& Install() {
  SetGlyphWidths({});
  auto backend = std::make_unique<HeadlessBackend>();
  HeadlessBackend& installed = *backend;
  SetBackend(std::move(backend));
  return installed;
}

}  // namespace toolkit::headless
