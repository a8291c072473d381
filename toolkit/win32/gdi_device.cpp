/*
 * Draws a toolkit Canvas through a GDI device context, and backs bitmaps with 32-bit DIB sections.
 * GdiDevice saves the context's state on creation, restores it on destruction and then runs the
 * release function it was given. Before each drawing call, Sync creates and selects a font, pen or
 * brush only when the canvas's one differs from the last one made. Repeated drawing with unchanged
 * settings therefore reuses the same GDI objects. DibSurface owns the bitmap and hands out devices
 * over memory contexts that select it.
 */
#include "toolkit/win32/gdi_device.h"

#include <vector>

#include "toolkit/core/exceptions.h"
#include "toolkit/win32/log_font.h"

namespace toolkit::win32 {

namespace {

// Keeps the low 24 bits that a COLORREF uses for red, green and blue, clearing the top byte.
COLORREF Ref(Color color) { return static_cast<COLORREF>(ColorToRgb(color)) & 0xFFFFFF; }

// Copies count toolkit points into GDI's POINT layout; points must hold count entries.
std::vector<POINT> ToPoints(const Point* points, int count) {
  std::vector<POINT> out(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) out[static_cast<std::size_t>(i)] = POINT{points[i].x, points[i].y};
  return out;
}

// PenStyle::Solid and any unlisted value map to PS_SOLID.
int GdiPenStyle(PenStyle style) {
  switch (style) {
    case PenStyle::Dash: return PS_DASH;
    case PenStyle::Dot: return PS_DOT;
    case PenStyle::DashDot: return PS_DASHDOT;
    case PenStyle::DashDotDot: return PS_DASHDOTDOT;
    case PenStyle::Clear: return PS_NULL;
    case PenStyle::InsideFrame: return PS_INSIDEFRAME;
    case PenStyle::Solid: break;
  }
  return PS_SOLID;
}

}  // namespace

// ThemeElement::Window and any unlisted value fall back to the WINDOW class.
const wchar_t* ThemeClass(ThemeElement element) {
  switch (element) {
    case ThemeElement::Button: return L"BUTTON";
    case ThemeElement::Header: return L"HEADER";
    case ThemeElement::TreeView: return L"TREEVIEW";
    case ThemeElement::Edit: return L"EDIT";
    case ThemeElement::ToolTip: return L"TOOLTIP";
    case ThemeElement::ExplorerTreeView: return L"Explorer::TreeView";
    case ThemeElement::ExplorerItemsView: return L"Explorer::ItemsView";
    case ThemeElement::Window: break;
  }
  return L"WINDOW";
}

// The state saved here is restored by the destructor, undoing the selections Sync makes.
GdiDevice::GdiDevice(HDC dc, std::function<void(HDC)> release)
    : dc_(dc), release_(std::move(release)), savedState_(::SaveDC(dc)) {
  if (!dc_) throw OutOfResources(messages::kOutOfResources);
}

// RestoreDC comes first so the created font, pen and brush are no longer selected into the context
// when they are deleted; the release function runs last.
GdiDevice::~GdiDevice() {
  ::RestoreDC(dc_, savedState_);
  if (font_) ::DeleteObject(font_);
  if (pen_) ::DeleteObject(pen_);
  if (brush_) ::DeleteObject(brush_);
  if (release_) release_(dc_);
}

// A pattern bitmap with a handle wins over style and colour; otherwise the style picks a hollow,
// hatched or, by default, solid brush.
HBRUSH GdiDevice::MakeBrush(const Brush& brush) const {
  if (brush.Pattern() && brush.Pattern()->Handle())
    return ::CreatePatternBrush(reinterpret_cast<HBITMAP>(brush.Pattern()->Handle()));
  switch (brush.Style()) {
    case BrushStyle::Clear: {
      LOGBRUSH hollow{BS_NULL, 0, 0};
      return ::CreateBrushIndirect(&hollow);
    }
    case BrushStyle::Horizontal: return ::CreateHatchBrush(HS_HORIZONTAL, Ref(brush.BrushColor()));
    case BrushStyle::Vertical: return ::CreateHatchBrush(HS_VERTICAL, Ref(brush.BrushColor()));
    case BrushStyle::FDiagonal: return ::CreateHatchBrush(HS_FDIAGONAL, Ref(brush.BrushColor()));
    case BrushStyle::BDiagonal: return ::CreateHatchBrush(HS_BDIAGONAL, Ref(brush.BrushColor()));
    case BrushStyle::Cross: return ::CreateHatchBrush(HS_CROSS, Ref(brush.BrushColor()));
    case BrushStyle::DiagCross: return ::CreateHatchBrush(HS_DIAGCROSS, Ref(brush.BrushColor()));
    case BrushStyle::Solid: break;
  }
  return ::CreateSolidBrush(Ref(brush.BrushColor()));
}

void GdiDevice::Sync(const Canvas& canvas, bool font, bool pen, bool brush) {
  if (font) {
    const Font& f = canvas.GetFont();
    // The font is rebuilt only when none has been made yet or the canvas font differs from the
    // copy kept in fontState_. Text colour and character spacing are set on every call, even when
    // the font is kept.
    if (!fontMade_ || !(f == fontState_)) {
      const LOGFONTW log = LogFontOf(f);
      HFONT made = ::CreateFontIndirectW(&log);
      ::SelectObject(dc_, made);
      // The new object is selected before the old one is deleted, here and for the pen and brush
      // below, so a deleted object is never left selected.
      if (font_) ::DeleteObject(font_);
      font_ = made;
      fontState_.Assign(&f);
      fontMade_ = true;
    }
    ::SetTextColor(dc_, Ref(f.FontColor()));
    ::SetTextCharacterExtra(dc_, canvas.CharExtra());
  }
  if (pen) {
    const Pen& p = canvas.GetPen();
    // The pen cache compares colour, style and width. The mix mode is set on every call: Xor,
    // NotXor and Not each pick their raster operation, and anything else copies.
    if (!pen_ || p.PenColor() != penColor_ || p.Style() != penStyle_ || p.Width() != penWidth_) {
      HPEN made = ::CreatePen(GdiPenStyle(p.Style()), p.Width(), Ref(p.PenColor()));
      ::SelectObject(dc_, made);
      if (pen_) ::DeleteObject(pen_);
      pen_ = made;
      penColor_ = p.PenColor();
      penStyle_ = p.Style();
      penWidth_ = p.Width();
    }
    ::SetROP2(dc_, p.Mode() == PenMode::Xor ? R2_XORPEN : p.Mode() == PenMode::NotXor ? R2_NOTXORPEN
                   : p.Mode() == PenMode::Not ? R2_NOT : R2_COPYPEN);
  }
  // The background colour follows the brush colour, and a Clear brush makes the background
  // transparent, which governs hatch gaps and text cells.
  if (brush) {
    const Brush& b = canvas.GetBrush();
    // The pattern is compared by address, so a different Bitmap object with the same image still
    // builds a new brush.
    if (!brush_ || b.BrushColor() != brushColor_ || b.Style() != brushStyle_ || b.Pattern() != brushPattern_) {
      HBRUSH made = MakeBrush(b);
      ::SelectObject(dc_, made);
      if (brush_) ::DeleteObject(brush_);
      brush_ = made;
      brushColor_ = b.BrushColor();
      brushStyle_ = b.Style();
      brushPattern_ = b.Pattern();
    }
    ::SetBkColor(dc_, Ref(b.BrushColor()));
    ::SetBkMode(dc_, b.Style() == BrushStyle::Clear ? TRANSPARENT : OPAQUE);
  }
}

void GdiDevice::Polyline(const Canvas& canvas, const Point* points, int count) {
  // A polyline draws with the pen only, so the brush is left as it was.
  Sync(canvas, false, true, false);
  const std::vector<POINT> p = ToPoints(points, count);
  ::Polyline(dc_, p.data(), count);
}

void GdiDevice::Polygon(const Canvas& canvas, const Point* points, int count) {
  // Polygons, rectangles and rounded rectangles outline with the pen and fill with the brush, so
  // both are brought up to date.
  Sync(canvas, false, true, true);
  const std::vector<POINT> p = ToPoints(points, count);
  ::Polygon(dc_, p.data(), count);
}

void GdiDevice::Rectangle(const Canvas& canvas, const Rect& rect) {
  Sync(canvas, false, true, true);
  ::Rectangle(dc_, rect.left, rect.top, rect.right, rect.bottom);
}

void GdiDevice::FillRect(const Canvas& canvas, const Rect& rect) {
  // FillRect and FrameRect use brush_ directly, which Sync has just matched to the canvas brush;
  // the pen plays no part.
  Sync(canvas, false, false, true);
  const RECT r = ToRECT(rect);
  ::FillRect(dc_, &r, brush_);
}

void GdiDevice::FrameRect(const Canvas& canvas, const Rect& rect) {
  Sync(canvas, false, false, true);
  const RECT r = ToRECT(rect);
  ::FrameRect(dc_, &r, brush_);
}

void GdiDevice::TextOut(const Canvas& canvas, int x, int y, StringView text, const Rect* clip, unsigned options) {
  // The brush is included because its colour and style set the text background.
  Sync(canvas, true, false, true);
  RECT r{};
  // Without clip, ExtTextOutW gets a null rectangle and r stays unused.
  if (clip) r = ToRECT(*clip);
  ::ExtTextOutW(dc_, x, y, options, clip ? &r : nullptr, Wide(text), static_cast<UINT>(text.size()), nullptr);
}

void GdiDevice::DrawText(const Canvas& canvas, StringView text, Rect& rect, unsigned flags) {
  Sync(canvas, true, false, true);
  RECT r = ToRECT(rect);
  // DrawTextW takes a writable buffer, so it gets a copy rather than the caller's text.
  String copy(text);
  ::DrawTextW(dc_, reinterpret_cast<wchar_t*>(copy.data()), static_cast<int>(copy.size()), &r, flags);
  // Only with dtCalcRect does rect come back, holding the size DrawTextW measured.
  if (flags & dtCalcRect) rect = FromRECT(r);
}

Size GdiDevice::TextExtent(const Canvas& canvas, StringView text) {
  Sync(canvas, true, false, false);
  SIZE size{};
  // Empty text is given zero width and the font's tmHeight.
  if (text.empty()) {
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc_, &metrics);
    return {0, metrics.tmHeight};
  }
  ::GetTextExtentPoint32W(dc_, Wide(text), static_cast<int>(text.size()), &size);
  return {size.cx, size.cy};
}

void GdiDevice::SetPixel(const Canvas&, Point point, Color color) { ::SetPixel(dc_, point.x, point.y, Ref(color)); }

Color GdiDevice::GetPixel(const Canvas&, Point point) {
  const COLORREF value = ::GetPixel(dc_, point.x, point.y);
  // A point outside the clip region gives CLR_INVALID, reported as clNone.
  return value == CLR_INVALID ? clNone : static_cast<Color>(value);
}

void GdiDevice::DrawBitmap(const Canvas&, const Rect& dest, const Bitmap& bitmap, const Rect& source,
                           Color transparentColor) {
  HBITMAP handle = reinterpret_cast<HBITMAP>(bitmap.Handle());
  // A bitmap without a handle, or an empty one, draws nothing.
  if (!handle || bitmap.Empty()) return;
  HDC memory = ::CreateCompatibleDC(dc_);
  // The bitmap goes into a scratch memory context and is deselected before that context is
  // deleted, so it is free to be selected elsewhere.
  HGDIOBJ old = ::SelectObject(memory, handle);
  // With a transparent colour, pixels of that colour are skipped; otherwise the source rectangle
  // is stretched onto dest unchanged.
  if (transparentColor != clNone) {
    ::TransparentBlt(dc_, dest.left, dest.top, dest.Width(), dest.Height(), memory, source.left, source.top,
                     source.Width(), source.Height(), Ref(transparentColor));
  } else {
    ::StretchBlt(dc_, dest.left, dest.top, dest.Width(), dest.Height(), memory, source.left, source.top,
                 source.Width(), source.Height(), SRCCOPY);
  }
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
}

void GdiDevice::DrawThemed(const Canvas&, const ThemedPart& part, const Rect& rect) {
  // Theme data is opened for the window the context draws on and closed again on each call;
  // without a theme nothing is drawn.
  HTHEME theme = ::OpenThemeData(::WindowFromDC(dc_), ThemeClass(part.element));
  if (!theme) return;
  const RECT r = ToRECT(rect);
  ::DrawThemeBackground(theme, dc_, part.part, part.state, &r, nullptr);
  ::CloseThemeData(theme);
}

void GdiDevice::DrawEdge(const Canvas&, const Rect& rect, unsigned edges, unsigned sides,
                         const ThemedPart* themed) {
  RECT r = ToRECT(rect);
  // Without themed, or when no theme opens, the classic GDI edge is drawn instead.
  HTHEME theme = themed ? ::OpenThemeData(::WindowFromDC(dc_), ThemeClass(themed->element)) : nullptr;
  if (theme) {
    ::DrawThemeEdge(theme, dc_, themed->part, themed->state, &r, edges, sides, nullptr);
    ::CloseThemeData(theme);
    return;
  }
  ::DrawEdge(dc_, &r, edges, sides);
}

void GdiDevice::SetClip(const Rect* clip) {
  // A null clip removes the clip region.
  if (!clip) {
    ::SelectClipRgn(dc_, nullptr);
    return;
  }
  // SelectClipRgn works in device coordinates, so the logical corners are mapped through LPtoDP
  // first; the context keeps its own copy of the region, so it is deleted afterwards.
  POINT corners[2] = {{clip->left, clip->top}, {clip->right, clip->bottom}};
  ::LPtoDP(dc_, corners, 2);
  HRGN region = ::CreateRectRgn(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
  ::SelectClipRgn(dc_, region);
  ::DeleteObject(region);
}

std::uintptr_t GdiDevice::NativeHandle() const { return reinterpret_cast<std::uintptr_t>(dc_); }

// Moves the window origin, so the logical point origin lands on the device's top left.
void GdiDevice::SetOrigin(Point origin) { ::SetWindowOrgEx(dc_, origin.x, origin.y, nullptr); }

HBITMAP NewTopDownDib(int width, int height, std::uint32_t*& bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height makes the rows run top down: for width 4 and height 3, pixel (x, y) is
  // bits[y * 4 + x], with no row padding at 32 bits.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  // No device context is passed, since a 32-bit BI_RGB section has no colour table to take from
  // one.
  HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  // A bitmap without pixel memory is deleted, so callers see a null bitmap and null bits together.
  if (bitmap && !pixels) {
    ::DeleteObject(bitmap);
    bitmap = nullptr;
  }
  bits = bitmap ? static_cast<std::uint32_t*>(pixels) : nullptr;
  return bitmap;
}

DibSurface::DibSurface(int width, int height) {
  bitmap_ = NewTopDownDib(width, height, bits_);
  if (!bitmap_) throw OutOfResources(messages::kOutOfResources);
}

DibSurface::~DibSurface() { ::DeleteObject(bitmap_); }

std::unique_ptr<CanvasDevice> DibSurface::NewDevice() {
  // Each call makes a new memory context over the same bitmap, and throws when none can be made.
  HDC dc = ::CreateCompatibleDC(nullptr);
  if (!dc) throw OutOfResources(messages::kOutOfResources);
  ::SelectObject(dc, bitmap_);
  // Deleting the DC leaves the bitmap to the surface.
  return std::make_unique<GdiDevice>(dc, [](HDC memory) { ::DeleteDC(memory); });
}

void GdiDevice::TextOutAdvances(const Canvas& canvas, int x, int y, StringView text, const Rect* clip,
                                unsigned options, const int* advances) {
  Sync(canvas, true, false, true);
  RECT r{};
  if (clip) r = ToRECT(*clip);
  // advances must hold one entry per UTF-16 unit of text; they are copied into INT for
  // ExtTextOutW.
  const std::vector<INT> dx(advances, advances + text.size());
  ::ExtTextOutW(dc_, x, y, options, clip ? &r : nullptr, Wide(text), static_cast<UINT>(text.size()), dx.data());
}

FontMetrics GdiDevice::GetFontMetrics(const Canvas& canvas) {
  Sync(canvas, true, false, false);
  TEXTMETRICW metrics{};
  // When the metrics cannot be read, default metrics are returned.
  if (!::GetTextMetricsW(dc_, &metrics)) return {};
  // Passing LF_FACESIZE - 1 keeps the last element of the zeroed buffer as a terminator.
  wchar_t face[LF_FACESIZE] = {};
  ::GetTextFaceW(dc_, LF_FACESIZE - 1, face);
  // The flag's name is the wrong way round: set means a variable pitch.
  return {metrics.tmHeight,
          metrics.tmAscent,
          metrics.tmDescent,
          metrics.tmAveCharWidth,
          metrics.tmMaxCharWidth,
          metrics.tmOverhang,
          String(reinterpret_cast<const Char*>(face)),
          (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0};
}

bool GdiDevice::CharAbcWidths(const Canvas& canvas, char16_t first, char16_t last, AbcWidth* widths) {
  Sync(canvas, true, false, false);
  // widths must have room for last - first + 1 entries: 'A' to 'C' fills three.
  std::vector<ABC> abc(static_cast<std::size_t>(last - first) + 1);
  if (!::GetCharABCWidthsW(dc_, first, last, abc.data())) return false;
  // abcB is unsigned in GDI and converted to int here.
  for (const ABC& one : abc) *widths++ = {one.abcA, static_cast<int>(one.abcB), one.abcC};
  return true;
}

void GdiDevice::RoundRect(const Canvas& canvas, const Rect& rect, int ellipseWidth, int ellipseHeight) {
  Sync(canvas, false, true, true);
  ::RoundRect(dc_, rect.left, rect.top, rect.right, rect.bottom, ellipseWidth, ellipseHeight);
}

void GdiDevice::DrawFocusRect(const Canvas&, const Rect& rect) {
  const RECT r = ToRECT(rect);
  // White text on black: every other pixel of the frame is inverted,
  // whatever colours the last text left in the device context.
  const COLORREF text = ::SetTextColor(dc_, RGB(255, 255, 255));
  // The old colours are kept so they can be put back once the frame is drawn.
  const COLORREF back = ::SetBkColor(dc_, RGB(0, 0, 0));
  ::DrawFocusRect(dc_, &r);
  ::SetTextColor(dc_, text);
  ::SetBkColor(dc_, back);
}

void GdiDevice::SetBrushOrigin(Point origin) {
  // SetBrushOrgEx takes device coordinates, so the origin is mapped from logical ones first.
  POINT point{origin.x, origin.y};
  ::LPtoDP(dc_, &point, 1);
  ::SetBrushOrgEx(dc_, point.x, point.y, nullptr);
}

void GdiDevice::SetClipRegion(const Region& region) {
  // Starts from an empty region and ORs in each rectangle in device coordinates; with no
  // rectangles the selected clip is empty, so nothing is drawn.
  HRGN clip = ::CreateRectRgn(0, 0, 0, 0);
  for (const Rect& rect : region.Rects()) {
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ::LPtoDP(dc_, corners, 2);
    HRGN part = ::CreateRectRgn(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    ::CombineRgn(clip, clip, part, RGN_OR);
    ::DeleteObject(part);
  }
  ::SelectClipRgn(dc_, clip);
  ::DeleteObject(clip);
}

void GdiDevice::ScrollDC(const Canvas&, int dx, int dy, const Rect& scroll, const Rect& clip, Rect* update) {
  const RECT s = ToRECT(scroll);
  const RECT c = ToRECT(clip);
  RECT u{};
  // A failed scroll reports an empty update rectangle, and any empty result comes back as Rect{}.
  if (!::ScrollDC(dc_, dx, dy, &s, &c, nullptr, &u)) u = RECT{};
  *update = FromRECT(u).IsEmpty() ? Rect{} : FromRECT(u);
}

void GdiDevice::CopyRect(const Canvas&, const Rect& dest, CanvasDevice& source, const Rect& sourceRect) {
  // The source's native handle is taken as its device context. A null one draws nothing, and
  // differing sizes stretch.
  HDC from = reinterpret_cast<HDC>(source.NativeHandle());
  if (!from) return;
  ::StretchBlt(dc_, dest.left, dest.top, dest.Width(), dest.Height(), from, sourceRect.left, sourceRect.top,
               sourceRect.Width(), sourceRect.Height(), SRCCOPY);
}

}  // namespace toolkit::win32
