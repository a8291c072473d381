/*
 * Implements the toolkit's platform backend on Win32: windows and their shared window procedure,
 * painting devices, scrolling, timers, the message loop, cursors, themes, clipboard and drag and
 * drop. Windows of the toolkit's classes and subclassed system controls both run through
 * WindowProcedure. It finds the WindowClient in GWLP_USERDATA and, for system controls, falls back
 * to the procedure saved in a window property. EnsureOle starts OLE lazily on the first clipboard
 * or drag call, and the destructor shuts it down only if it started. A hidden message-only window
 * is created up front for the clipboard store.
 */
#include "toolkit/win32/win32_backend.h"

#include "toolkit/core/exceptions.h"
#include "toolkit/win32/drag_drop.h"
#include "toolkit/win32/gdi_device.h"
#include "toolkit/win32/ole_data_object.h"
#include "toolkit/win32/shell_drag_images.h"
#include "toolkit/win32/win32_clipboard.h"
#include "toolkit/win32/win32_dialogs.h"

namespace toolkit::win32 {

namespace {

// WindowHandle and HWND carry the same bits; H and W convert between them.
HWND H(WindowHandle window) { return reinterpret_cast<HWND>(window); }
WindowHandle W(HWND window) { return reinterpret_cast<WindowHandle>(window); }

constexpr wchar_t kUtilityClass[] = L"ToolkitUtilityWindow";
// Where a window made of a system class keeps that class's procedure.
constexpr wchar_t kOriginalProc[] = L"ToolkitOriginalProc";

// Maps toolkit cursor numbers to stock system cursors. The split cursors reuse the sizing arrows,
// and any number not listed gets the arrow.
LPCWSTR SystemCursor(int cursor) {
  switch (cursor) {
    case cr::Cross: return IDC_CROSS;
    case cr::IBeam: return IDC_IBEAM;
    case cr::SizeNESW: return IDC_SIZENESW;
    case cr::SizeNS:
    case cr::VSplit: return IDC_SIZENS;
    case cr::SizeNWSE: return IDC_SIZENWSE;
    case cr::SizeWE:
    case cr::HSplit: return IDC_SIZEWE;
    case cr::UpArrow: return IDC_UPARROW;
    case cr::HourGlass: return IDC_WAIT;
    case cr::NoDrop:
    case cr::No: return IDC_NO;
    case cr::AppStart: return IDC_APPSTARTING;
    case cr::Help: return IDC_HELP;
    case cr::HandPoint: return IDC_HAND;
    case cr::SizeAll: return IDC_SIZEALL;
    default: return IDC_ARROW;
  }
}

}  // namespace

Win32Backend::Win32Backend() : instance_(::GetModuleHandleW(nullptr)), mainThread_(::GetCurrentThreadId()) {
  WNDCLASSEXW utilityClass{};
  utilityClass.cbSize = sizeof utilityClass;
  // DefWindowProcW as the class procedure: the utility window handles nothing itself.
  utilityClass.lpfnWndProc = ::DefWindowProcW;
  utilityClass.hInstance = instance_;
  utilityClass.lpszClassName = kUtilityClass;
  ::RegisterClassExW(&utilityClass);
  // HWND_MESSAGE makes a message-only window, never shown and not reached by broadcasts; if
  // creation fails, utility_ stays null.
  utility_ = ::CreateWindowExW(0, kUtilityClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance_, nullptr);
  clipboard_ = std::make_unique<Win32Clipboard>(utility_);
}

Win32Backend::~Win32Backend() {
  if (utility_) ::DestroyWindow(utility_);
  // OleUninitialize pairs only with a successful OleInitialize, so a refused start is not undone.
  if (ole_ == OleState::Ready) ::OleUninitialize();
}

bool Win32Backend::EnsureOle() {
  // The first attempt decides: Ready or Refused sticks, so a failing OleInitialize is not retried
  // on later calls.
  if (ole_ == OleState::Untried) ole_ = SUCCEEDED(::OleInitialize(nullptr)) ? OleState::Ready : OleState::Refused;
  return ole_ == OleState::Ready;
}

bool Win32Backend::RegisterDropTarget(WindowHandle window, DropTarget& target) {
  return EnsureOle() && RegisterOleDropTarget(H(window), target) == S_OK;
}

void Win32Backend::RevokeDropTarget(WindowHandle window) { ::RevokeDragDrop(H(window)); }

DropEffects Win32Backend::DoDragDrop(DataObject& data, DropSource& source, DropEffects allowed) {
  // Without OLE no drag runs and the result is no effect.
  return EnsureOle() ? RunOleDrag(data, source, allowed) : de::None;
}

std::unique_ptr<DragImageSource> Win32Backend::CreateDragImageSource() {
  return EnsureOle() ? NewShellDragImageSource() : nullptr;
}

std::unique_ptr<DropImageTarget> Win32Backend::CreateDropImageTarget() {
  return EnsureOle() ? NewShellDropImageTarget() : nullptr;
}

void Win32Backend::UnlockWindowUpdate() { ::LockWindowUpdate(nullptr); }

bool Win32Backend::SetClipboardObject(std::shared_ptr<DataObject> data) {
  if (!EnsureOle()) return false;
  // A null object empties the OLE clipboard.
  if (!data) return ::OleSetClipboard(nullptr) == S_OK;
  IDataObject* offered = static_cast<IDataObject*>(data->PlatformObject());
  // Objects without a platform interface are wrapped; either way exactly one reference is held
  // here and dropped below.
  if (!offered) offered = new OleDataObject(std::move(data));
  const HRESULT result = ::OleSetClipboard(offered);
  offered->Release();  // the clipboard keeps its own reference
  return result == S_OK;
}

std::shared_ptr<DataObject> Win32Backend::ClipboardObject() {
  IDataObject* data = nullptr;
  if (!EnsureOle() || ::OleGetClipboard(&data) != S_OK || !data) return nullptr;
  auto object = std::make_shared<ForeignDataObject>(data);
  // ForeignDataObject took its own reference, so the one from OleGetClipboard is released.
  data->Release();
  return object;
}

void Win32Backend::FlushClipboard() {
  if (EnsureOle()) ::OleFlushClipboard();
}

LRESULT Win32Backend::CallOriginal(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto original = reinterpret_cast<WNDPROC>(::GetPropW(window, kOriginalProc));
  // Windows of the toolkit's own classes have no saved procedure and go to DefWindowProcW.
  if (!original) return ::DefWindowProcW(window, msg, wParam, lParam);
  const LRESULT result = ::CallWindowProcW(original, window, msg, wParam, lParam);
  // WM_NCDESTROY is a window's last message, so the property is removed once the original
  // procedure has handled it.
  if (msg == WM_NCDESTROY) ::RemovePropW(window, kOriginalProc);
  return result;
}

bool Win32Backend::IsSystemClass(const String& name) {
  WNDCLASSEXW info{};
  info.cbSize = sizeof info;
  // The class is looked up with a null instance, as system classes are. A class whose procedure is
  // WindowProcedure is the toolkit's own, not a system class.
  return ::GetClassInfoExW(nullptr, Wide(name), &info) && info.lpfnWndProc != &WindowProcedure;
}

LRESULT CALLBACK Win32Backend::WindowProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Before CreateWindow stores the client, and after DestroyWindow clears it, a window has no
  // client and goes straight to the original or default procedure.
  auto* client = reinterpret_cast<WindowClient*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!client) return CallOriginal(window, msg, wParam, lParam);
  // result starts at 0 and is what the procedure returns unless the client sets it.
  Message message{msg, wParam, lParam, 0};
  // No exception may unwind through the system's frames.
  try {
    LRESULT reflected = 0;
    // WM_NOTIFY and WM_COMMAND arrive at the parent. Widgets and then chrome get the first chance
    // to handle them, and a handled message returns the reflected result without reaching the
    // client.
    if ((msg == WM_NOTIFY || msg == WM_COMMAND) && (Win32Widgets::Reflect(window, msg, wParam, lParam, reflected) ||
                                                    Win32Chrome::Reflect(window, msg, wParam, lParam, reflected)))
      return reflected;
    client->WindowProc(message);
  } catch (...) {
    HandleWindowException();
    // After HandleWindowException the message counts as handled with result 0.
    return 0;
  }
  return message.result;
}

void Win32Backend::RegisterClassOnce(const CreateParams& params) {
  // Classes are registered once per backend and remembered by name, so later windows of the same
  // name get the first caller's class style.
  if (classes_.count(params.windowClassName)) return;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = params.classStyle;
  windowClass.lpfnWndProc = &WindowProcedure;
  windowClass.hInstance = instance_;
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = Wide(params.windowClassName);
  if (!::RegisterClassExW(&windowClass)) throw OutOfResources(messages::kOutOfResources);
  classes_.insert(params.windowClassName);
}

WindowHandle Win32Backend::CreateWindow(WindowClient& client, const CreateParams& params) {
  CreateParams effective = params;
  // An empty class name means a message-only window of the shared class "ToolkitMessageWindow".
  if (effective.windowClassName.empty()) {
    // Windows that only receive messages (timers and the like).
    effective.windowClassName = u"ToolkitMessageWindow";
    effective.parent = W(HWND_MESSAGE);
  }
  // A name this backend already registered is never looked up as a system class. "BUTTON", for
  // example, is found by IsSystemClass and subclassed, while "ToolkitMessageWindow" is registered
  // on first use.
  const bool systemClass = !classes_.count(effective.windowClassName) && IsSystemClass(effective.windowClassName);
  if (!systemClass) RegisterClassOnce(effective);
  const Rect& b = effective.bounds;
  HWND window = ::CreateWindowExW(effective.exStyle, Wide(effective.windowClassName), Wide(effective.caption),
                                  effective.style, b.left, b.top, b.Width(), b.Height(), H(effective.parent),
                                  nullptr, instance_, nullptr);
  // A failed creation returns the null handle 0 with nothing stored.
  if (!window) return 0;
  // Messages reach the client once it knows its window; creation runs on the defaults.
  ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&client));
  if (systemClass) {
    // The system's control keeps working; its messages pass the client first.
    const LONG_PTR original =
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProcedure));
    ::SetPropW(window, kOriginalProc, reinterpret_cast<HANDLE>(original));
  }
  return W(window);
}

void Win32Backend::DestroyWindow(WindowHandle window) {
  // The registration would keep its adapter, and the target it names, forever.
  if (ole_ == OleState::Ready) ::RevokeDragDrop(H(window));
  ::SetWindowLongPtrW(H(window), GWLP_USERDATA, 0);
  // Drops any PAINTSTRUCT left for this handle by a BeginPaint without an EndPaint.
  painting_.erase(H(window));
  // The font is taken before the window goes and deleted after, so the control never holds a
  // deleted font.
  HFONT font = Win32Widgets::TakeFont(H(window));
  ::DestroyWindow(H(window));
  if (font) ::DeleteObject(font);
}

void Win32Backend::SetWindowBounds(WindowHandle window, const Rect& bounds) {
  ::SetWindowPos(H(window), nullptr, bounds.left, bounds.top, bounds.Width(), bounds.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

Rect Win32Backend::WindowBounds(WindowHandle window) {
  RECT r{};
  ::GetWindowRect(H(window), &r);
  // Child windows report bounds in their parent's client coordinates, and top-level windows in
  // screen coordinates; both corners are mapped at once.
  HWND parent = (::GetWindowLongPtrW(H(window), GWL_STYLE) & WS_CHILD) ? ::GetParent(H(window)) : nullptr;
  if (parent) ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return FromRECT(r);
}

void Win32Backend::ShowWindow(WindowHandle window, bool visible) {
  // Popups are shown without activation, so showing one does not take activation from the current
  // window.
  const bool popup = (::GetWindowLongPtrW(H(window), GWL_STYLE) & WS_POPUP) != 0;
  ::ShowWindow(H(window), !visible ? SW_HIDE : popup ? SW_SHOWNOACTIVATE : SW_SHOW);
}

void Win32Backend::EnableWindow(WindowHandle window, bool enabled) { ::EnableWindow(H(window), enabled); }

void Win32Backend::SetWindowText(WindowHandle window, StringView text) {
  // Copied so the text passed on ends in a terminator.
  const String terminated(text);
  ::SetWindowTextW(H(window), Wide(terminated));
}

Rect Win32Backend::ClientRect(WindowHandle window) {
  RECT r{};
  ::GetClientRect(H(window), &r);
  return FromRECT(r);
}

Point Win32Backend::ClientToScreen(WindowHandle window, Point point) {
  POINT p{point.x, point.y};
  ::ClientToScreen(H(window), &p);
  return {p.x, p.y};
}

Point Win32Backend::ScreenToClient(WindowHandle window, Point point) {
  POINT p{point.x, point.y};
  ::ScreenToClient(H(window), &p);
  return {p.x, p.y};
}

WindowHandle Win32Backend::WindowFromPoint(Point screenPoint) {
  return W(::WindowFromPoint(POINT{screenPoint.x, screenPoint.y}));
}

void Win32Backend::Invalidate(WindowHandle window, const Rect* rect, bool erase) {
  RECT r{};
  if (rect) r = ToRECT(*rect);
  ::InvalidateRect(H(window), rect ? &r : nullptr, erase);
}

void Win32Backend::UpdateWindow(WindowHandle window) { ::UpdateWindow(H(window)); }

std::unique_ptr<CanvasDevice> Win32Backend::BeginPaint(WindowHandle window, Rect& updateRect) {
  // The PAINTSTRUCT is kept per window between BeginPaint and EndPaint, because EndPaint needs the
  // same structure.
  PAINTSTRUCT& paint = painting_[H(window)];
  HDC dc = ::BeginPaint(H(window), &paint);
  updateRect = FromRECT(paint.rcPaint);
  // The device gets no release function: EndPaint, not the device, gives the DC back.
  return std::make_unique<GdiDevice>(dc, nullptr);
}

void Win32Backend::EndPaint(WindowHandle window, std::unique_ptr<CanvasDevice> device) {
  // The device goes first so nothing draws on the DC once EndPaint has released it.
  device.reset();
  const auto it = painting_.find(H(window));
  // An EndPaint without a matching BeginPaint does nothing.
  if (it == painting_.end()) return;
  ::EndPaint(H(window), &it->second);
  painting_.erase(it);
}

std::unique_ptr<CanvasDevice> Win32Backend::WindowDevice(WindowHandle window) {
  HWND handle = H(window);
  return std::make_unique<GdiDevice>(::GetDC(handle), [handle](HDC dc) { ::ReleaseDC(handle, dc); });
}

std::unique_ptr<CanvasDevice> Win32Backend::FrameDevice(WindowHandle window) {
  HWND handle = H(window);
  // The window DC covers the whole window, non-client area included.
  return std::make_unique<GdiDevice>(::GetWindowDC(handle), [handle](HDC dc) { ::ReleaseDC(handle, dc); });
}

std::unique_ptr<CanvasDevice> Win32Backend::MeasuringDevice() {
  // A memory DC compatible with the screen, deleted together with the device.
  return std::make_unique<GdiDevice>(::CreateCompatibleDC(nullptr), [](HDC dc) { ::DeleteDC(dc); });
}

std::unique_ptr<CanvasDevice> Win32Backend::ContextDevice(std::uintptr_t context) {
  if (!context) return nullptr;
  // A DC supplied by the caller is neither released nor deleted by the device; a zero context
  // gives no device.
  return std::make_unique<GdiDevice>(reinterpret_cast<HDC>(context), nullptr);
}

std::unique_ptr<BitmapSurface> Win32Backend::CreateBitmapSurface(int width, int height) {
  return std::make_unique<DibSurface>(width, height);
}

void Win32Backend::SetFocus(WindowHandle window) { ::SetFocus(H(window)); }

WindowHandle Win32Backend::Focus() { return W(::GetFocus()); }

void Win32Backend::SetCapture(WindowHandle window) { ::SetCapture(H(window)); }

void Win32Backend::ReleaseCapture() { ::ReleaseCapture(); }

WindowHandle Win32Backend::Capture() { return W(::GetCapture()); }

void Win32Backend::SetScrollInfo(WindowHandle window, ScrollBarKind bar, const ScrollInfo& info, bool redraw) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | (info.disableNoScroll ? SIF_DISABLENOSCROLL : 0);
  si.nMin = info.min;
  si.nMax = info.max;
  // nPage is unsigned, so a negative page becomes 0.
  si.nPage = static_cast<UINT>(info.page < 0 ? 0 : info.page);
  si.nPos = info.pos;
  ::SetScrollInfo(H(window), bar == ScrollBarKind::Horizontal ? SB_HORZ : SB_VERT, &si, redraw);
}

ScrollInfo Win32Backend::GetScrollInfo(WindowHandle window, ScrollBarKind bar) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
  // On failure every field of the returned ScrollInfo is zero.
  if (!::GetScrollInfo(H(window), bar == ScrollBarKind::Horizontal ? SB_HORZ : SB_VERT, &si)) return {};
  return {si.nMin, si.nMax, static_cast<int>(si.nPage), si.nPos, si.nTrackPos};
}

void Win32Backend::ShowScrollBar(WindowHandle window, ScrollBarKind bar, bool show) {
  ::ShowScrollBar(H(window), bar == ScrollBarKind::Horizontal ? SB_HORZ : SB_VERT, show);
}

// Only the low two bits pass: 3 disables both arrows, 0 enables both, and higher bits are dropped.
void Win32Backend::EnableScrollBarArrows(WindowHandle window, ScrollBarKind bar, unsigned disabled) {
  // The arrow bits are the system's ESB_DISABLE_LTUP and ESB_DISABLE_RTDN.
  ::EnableScrollBar(H(window), bar == ScrollBarKind::Horizontal ? SB_HORZ : SB_VERT, disabled & 3);
}

std::intptr_t Win32Backend::DefaultWindowProc(WindowHandle window, Message& message) {
  // Passes a message on to a subclassed control's own procedure, or to DefWindowProcW for toolkit
  // classes.
  return CallOriginal(H(window), message.msg, message.wParam, message.lParam);
}

std::intptr_t Win32Backend::SendMessage(WindowHandle window, std::uint32_t msg, std::uintptr_t wParam,
                                        std::intptr_t lParam) {
  return ::SendMessageW(H(window), msg, wParam, lParam);
}

bool Win32Backend::PostMessage(WindowHandle window, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
  return ::PostMessageW(H(window), msg, wParam, lParam) != 0;
}

bool Win32Backend::ProcessMessage() {
  MSG msg{};
  if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  // Messages for the find and replace dialogs are handled there and not dispatched again.
  if (IsFindDialogMessage(&msg)) return true;
  ::TranslateMessage(&msg);
  ::DispatchMessageW(&msg);
  // Returns true whenever a message was removed, so callers can loop until the queue is empty.
  return true;
}

bool Win32Backend::WaitMessage() { return ::WaitMessage() != 0; }

void Win32Backend::ShowErrorMessage(StringView caption, StringView text) {
  ::MessageBoxW(::GetActiveWindow(), Wide(String(text)), Wide(String(caption)), MB_OK | MB_ICONERROR);
}

void Win32Backend::Beep() { ::MessageBeep(MB_OK); }

void Win32Backend::NotifyAccessibleEvent(WindowHandle window, std::uint32_t event, std::int32_t objectId,
                                         std::int32_t childId) {
  ::NotifyWinEvent(event, H(window), objectId, childId);
}

void Win32Backend::SetWindowState(WindowHandle window, WindowState state) {
  const int show = state == WindowState::Maximized   ? SW_SHOWMAXIMIZED
                   : state == WindowState::Minimized ? SW_SHOWMINIMIZED
                                                     : SW_SHOWNORMAL;
  ::ShowWindow(H(window), show);
}

WindowState Win32Backend::GetWindowState(WindowHandle window) {
  if (::IsZoomed(H(window))) return WindowState::Maximized;
  if (::IsIconic(H(window))) return WindowState::Minimized;
  return WindowState::Normal;
}

// A WM_NULL posted to the thread wakes WaitMessage; no window receives it.
void Win32Backend::WakeMainThread() { ::PostThreadMessageW(mainThread_, WM_NULL, 0, 0); }

void Win32Backend::SetTimer(WindowHandle window, std::uintptr_t id, unsigned milliseconds) {
  ::SetTimer(H(window), id, milliseconds, nullptr);
}

void Win32Backend::KillTimer(WindowHandle window, std::uintptr_t id) { ::KillTimer(H(window), id); }

Point Win32Backend::CursorPos() {
  POINT p{};
  ::GetCursorPos(&p);
  return {p.x, p.y};
}

void Win32Backend::SetCursorShape(int cursor) {
  // A cursor registered under this number wins over the stock one.
  HCURSOR registered = cursors_.Registered(cursor);
  ::SetCursor(registered ? registered : ::LoadCursorW(nullptr, SystemCursor(cursor)));
}

ShiftState Win32Backend::KeyboardShiftState() {
  ShiftState shift = 0;
  // A negative GetKeyState result means the key was down as of the current message.
  if (::GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
  if (::GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
  if (::GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

// SM_CXSCREEN and SM_CYSCREEN measure the primary display only.
Rect Win32Backend::ScreenRect() { return {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)}; }

Rect Win32Backend::WorkArea() {
  RECT r{};
  // If the work area cannot be read, the whole screen is used.
  if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) return ScreenRect();
  return FromRECT(r);
}

int Win32Backend::WheelScrollLines() {
  // Starts at 3, which is returned if the query does not set it.
  UINT lines = 3;
  ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  return static_cast<int>(lines);
}

// GetTickCount wraps after about 49.7 days, so callers compare ticks by difference.
std::uint32_t Win32Backend::TickCount() { return ::GetTickCount(); }

int Win32Backend::DragThreshold() { return ::GetSystemMetrics(SM_CXDRAG); }

// GetSysColor's COLORREF becomes a Color unchanged.
Color Win32Backend::SystemColorValue(int index) { return static_cast<Color>(::GetSysColor(index)); }

ClipboardStore& Win32Backend::Clipboard() { return *clipboard_; }

bool Win32Backend::ThemesAvailable() { return ::IsThemeActive() && ::IsAppThemed(); }

Size Win32Backend::ThemePartSize(WindowHandle window, const ThemedPart& part, Size bounds) {
  HTHEME theme = ::OpenThemeData(H(window), ThemeClass(part.element));
  if (!theme) return {};
  RECT r{0, 0, bounds.cx, bounds.cy};
  SIZE size{0, 0};
  // A failed query reports a zero size.
  if (FAILED(::GetThemePartSize(theme, nullptr, part.part, part.state, &r, TS_TRUE, &size))) size = {0, 0};
  ::CloseThemeData(theme);
  return {static_cast<int>(size.cx), static_cast<int>(size.cy)};
}

bool Win32Backend::ThemeHasElement(WindowHandle window, ThemeElement element) {
  HTHEME theme = ::OpenThemeData(H(window), ThemeClass(element));
  if (theme) ::CloseThemeData(theme);
  // The theme is opened only to test whether it exists and is closed at once.
  return theme != nullptr;
}

void Win32Backend::SetWindowTheme(WindowHandle window, StringView name) {
  // An empty name passes nullptr, which goes back to the default theme; otherwise the copy
  // supplies a terminated buffer.
  const String terminated(name);
  ::SetWindowTheme(H(window), name.empty() ? nullptr : Wide(terminated), nullptr);
}

std::unique_ptr<CanvasDevice> Win32Backend::ScreenDevice() {
  // A DC for the whole screen, released with the device.
  return std::make_unique<GdiDevice>(::GetDC(nullptr), [](HDC dc) { ::ReleaseDC(nullptr, dc); });
}

CursorHandle Win32Backend::CreateCursor(const Bitmap& image, Color transparentColor, Point hotSpot) {
  return reinterpret_cast<CursorHandle>(cursors_.Create(image, transparentColor, hotSpot));
}

void Win32Backend::RegisterCursor(int number, CursorHandle cursor) {
  cursors_.Register(number, reinterpret_cast<HCURSOR>(cursor));
}

NativeChrome* Win32Backend::Chrome() { return &chrome_; }

NativeWidgets* Win32Backend::Widgets() { return &widgets_; }

DialogService& Win32Backend::Dialogs() { return dialogs_; }

CursorHandle Win32Backend::RegisteredCursor(int number) {
  return reinterpret_cast<CursorHandle>(cursors_.Registered(number));
}

}  // namespace toolkit::win32
