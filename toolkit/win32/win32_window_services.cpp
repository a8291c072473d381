// What Win32 windows offer beside the basics: the caret, scrolling a
// window's contents, regions and frames, the filtered look into the queue,
// files dropped from the shell, and the system's sizes and settings.
#include "toolkit/win32/win32_backend.h"

// After the platform headers it needs.
#include <imm.h>
#include <shellapi.h>

#include "toolkit/win32/log_font.h"

namespace toolkit::win32 {

namespace {

HWND HwndOf(WindowHandle window) { return reinterpret_cast<HWND>(window); }

RECT ToRect(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

// The rectangles a region is made of.
std::vector<Rect> RegionRects(HRGN region) {
  // Two calls: the first, with no buffer, returns the size in bytes and the second fills the
  // buffer. The header's nCount RECTs follow it in Buffer. A failed or empty read gives no
  // rectangles.
  const DWORD size = ::GetRegionData(region, 0, nullptr);
  if (size == 0) return {};
  std::vector<std::uint8_t> bytes(size);
  auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
  if (::GetRegionData(region, size, data) == 0) return {};
  const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
  std::vector<Rect> parts;
  for (DWORD i = 0; i < data->rdh.nCount; ++i)
    parts.push_back({rects[i].left, rects[i].top, rects[i].right, rects[i].bottom});
  return parts;
}

}  // namespace

void Win32Backend::ShowWindowNoActivate(WindowHandle window) { ::ShowWindow(HwndOf(window), SW_SHOWNOACTIVATE); }

void Win32Backend::FrameChanged(WindowHandle window) {
  ::SetWindowPos(HwndOf(window), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A null region removes the window's region. Otherwise the parts are ORed into one, starting from
// an empty rectangle, and each piece is deleted once merged.
void Win32Backend::SetWindowRegion(WindowHandle window, const Region* region) {
  HRGN combined = nullptr;
  if (region) {
    combined = ::CreateRectRgn(0, 0, 0, 0);
    for (const Rect& part : region->Rects()) {
      HRGN piece = ::CreateRectRgn(part.left, part.top, part.right, part.bottom);
      ::CombineRgn(combined, combined, piece, RGN_OR);
      ::DeleteObject(piece);
    }
  }
  // The window owns the region from here on, also when the call fails.
  if (!::SetWindowRgn(HwndOf(window), combined, TRUE) && combined) ::DeleteObject(combined);
}

std::vector<Rect> Win32Backend::ScrollWindow(WindowHandle window, int dx, int dy, const Rect* scroll, const Rect* clip,
                                             unsigned flags) {
  // A null scroll pointer is passed on as null, so the whole client area scrolls.
  const RECT scrollRect = scroll ? ToRect(*scroll) : RECT{};
  const RECT clipRect = clip ? ToRect(*clip) : RECT{};
  // ScrollWindowEx fills this region with the area the scroll uncovered, which is returned as
  // rectangles, or as none on failure. The region is deleted here in every case.
  HRGN uncovered = ::CreateRectRgn(0, 0, 0, 0);
  std::vector<Rect> parts;
  if (::ScrollWindowEx(HwndOf(window), dx, dy, scroll ? &scrollRect : nullptr, clip ? &clipRect : nullptr, uncovered,
                       nullptr, flags) != ERROR)
    parts = RegionRects(uncovered);
  ::DeleteObject(uncovered);
  return parts;
}

// No bitmap is passed, so the caret is a solid block of this size.
bool Win32Backend::CreateCaret(WindowHandle window, int width, int height) {
  return ::CreateCaret(HwndOf(window), nullptr, width, height) != 0;
}

void Win32Backend::DestroyCaret() { ::DestroyCaret(); }

void Win32Backend::ShowCaret(WindowHandle window) { ::ShowCaret(HwndOf(window)); }

void Win32Backend::HideCaret(WindowHandle window) { ::HideCaret(HwndOf(window)); }

void Win32Backend::SetCaretPos(Point point) { ::SetCaretPos(point.x, point.y); }

Point Win32Backend::CaretPos() {
  POINT p{};
  ::GetCaretPos(&p);
  return {p.x, p.y};
}

String Win32Backend::ImeResultString(WindowHandle window) {
  HIMC context = ::ImmGetContext(HwndOf(window));
  if (!context) return {};
  String text;
  // Sizes are in bytes, so 6 bytes become 3 characters. The second read may return less and the
  // string is cut to it; a result of zero or less empties it. The context is released on every
  // path that got one.
  const LONG bytes = ::ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
  if (bytes > 0) {
    text.resize(static_cast<std::size_t>(bytes) / sizeof(Char));
    const LONG read = ::ImmGetCompositionStringW(context, GCS_RESULTSTR, text.data(), static_cast<DWORD>(bytes));
    text.resize(read > 0 ? static_cast<std::size_t>(read) / sizeof(Char) : 0);
  }
  ::ImmReleaseContext(HwndOf(window), context);
  return text;
}

// Places the composition window at the point and gives it the font's LOGFONT. Nothing happens when
// the window has no input context.
void Win32Backend::SetImeComposition(WindowHandle window, Point point, const Font& font) {
  HIMC context = ::ImmGetContext(HwndOf(window));
  if (!context) return;
  COMPOSITIONFORM form{};
  form.dwStyle = CFS_POINT;
  form.ptCurrentPos = {point.x, point.y};
  ::ImmSetCompositionWindow(context, &form);
  LOGFONTW log = LogFontOf(font);
  ::ImmSetCompositionFontW(context, &log);
  ::ImmReleaseContext(HwndOf(window), context);
}

bool Win32Backend::PeekMessage(WindowHandle window, std::uint32_t first, std::uint32_t last, bool remove,
                               QueuedMessage& message) {
  MSG m{};
  // With a null window, messages for any window of the thread qualify. The remove flag chooses
  // whether the message leaves the queue.
  if (!::PeekMessageW(&m, HwndOf(window), first, last, remove ? PM_REMOVE : PM_NOREMOVE)) return false;
  message = {reinterpret_cast<WindowHandle>(m.hwnd), m.message, m.wParam, m.lParam};
  return true;
}

int Win32Backend::SystemMetricValue(SystemMetric metric) {
  switch (metric) {
    case SystemMetric::ScrollBarWidth: return ::GetSystemMetrics(SM_CXVSCROLL);
    case SystemMetric::ScrollBarHeight: return ::GetSystemMetrics(SM_CYHSCROLL);
    case SystemMetric::EdgeWidth: return ::GetSystemMetrics(SM_CXEDGE);
    case SystemMetric::EdgeHeight: return ::GetSystemMetrics(SM_CYEDGE);
    case SystemMetric::FrameWidth: return ::GetSystemMetrics(SM_CXFRAME);
    case SystemMetric::FrameHeight: return ::GetSystemMetrics(SM_CYFRAME);
    case SystemMetric::MenuCheckWidth: return ::GetSystemMetrics(SM_CXMENUCHECK);
    case SystemMetric::MenuCheckHeight: return ::GetSystemMetrics(SM_CYMENUCHECK);
  }
  // Any metric not in the switch reads 0.
  return 0;
}

bool Win32Backend::SystemSettingOn(SystemSetting setting) {
  // Any setting other than the two tooltip ones reads the full-window dragging flag. A failed
  // query counts as off.
  UINT action = SPI_GETDRAGFULLWINDOWS;
  if (setting == SystemSetting::ToolTipAnimation) action = SPI_GETTOOLTIPANIMATION;
  if (setting == SystemSetting::ToolTipFade) action = SPI_GETTOOLTIPFADE;
  BOOL on = FALSE;
  return ::SystemParametersInfoW(action, 0, &on, 0) && on;
}

void Win32Backend::AcceptFiles(WindowHandle window, bool accept) { ::DragAcceptFiles(HwndOf(window), accept); }

DroppedFiles Win32Backend::ReadDroppedFiles(std::uintptr_t drop) {
  HDROP handle = reinterpret_cast<HDROP>(drop);
  DroppedFiles files;
  POINT p{};
  ::DragQueryPoint(handle, &p);
  files.point = {p.x, p.y};
  // Index 0xFFFFFFFF asks for the number of files. Each name's length excludes the NUL, so the
  // buffer gets one more character, and the name keeps only the characters read.
  const UINT count = ::DragQueryFileW(handle, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = ::DragQueryFileW(handle, i, nullptr, 0);
    std::wstring name(length + 1, L'\0');
    const UINT read = ::DragQueryFileW(handle, i, name.data(), length + 1);
    files.names.emplace_back(reinterpret_cast<const char16_t*>(name.data()), read);
  }
  return files;
}

// Frees the drop; ReadDroppedFiles must be called before this, not after.
void Win32Backend::ReleaseDrop(std::uintptr_t drop) { ::DragFinish(reinterpret_cast<HDROP>(drop)); }

}  // namespace toolkit::win32
