/*
 * Keeps one process-wide set of image lists, one per StripRole, each built on first request under
 * a single mutex. Seven roles load a built-in strip; the two system roles are drawn to match the
 * system's buttons. Every list is dropped and rebuilt once BackendGeneration changes.
 * CheckImagesOfKind and UtilityImages hand out references into this set, ReloadBuiltInStrips
 * refills the colour-mapped strips in place, and ReleaseCheckImages frees them all.
 */
#include "treeview/graphics/check_images.h"

#include <memory>
#include <mutex>

#include "toolkit/core/text.h"
#include "toolkit/graphics/builtin_images.h"
#include "treeview/model/lazy_tree_error.h"

namespace treeview {

using namespace toolkit;

namespace {

enum StripRole { kLightCheck, kDarkCheck, kLightTick, kDarkTick, kFlat, kXP, kUtilities, kSystemDefault, kSystemFlat,
                 kRoleCount };

struct StripSource {
  const char16_t* name;
  bool mapColors;
};
// kStrips is indexed by StripRole, so its order must match the enum. The two system roles lie past
// its end and never read it.
constexpr StripSource kStrips[] = {{u"LT_CHECK_LIGHT", true}, {u"LT_CHECK_DARK", true}, {u"LT_TICK_LIGHT", true},
                                   {u"LT_TICK_DARK", true},   {u"LT_FLAT", true},       {u"LT_XP", false},
                                   {u"LT_UTILITIES", true}};

struct SharedLists {
  std::mutex lock;
  // Bitmaps belong to the backend that made them: a new backend gets new lists.
  std::uint32_t generation = 0;
  std::unique_ptr<ImageList> lists[kRoleCount];
};

SharedLists& Shared() {
  static SharedLists shared;
  return shared;
}

ImageList& List(StripRole role) {
  SharedLists& shared = Shared();
  std::lock_guard<std::mutex> guard(shared.lock);
  // The generation is checked on each call, so the first request after a backend change drops
  // every list, including those built for other roles.
  if (shared.generation != BackendGeneration()) {
    for (auto& list : shared.lists) list.reset();
    shared.generation = BackendGeneration();
  }
  std::unique_ptr<ImageList>& list = shared.lists[role];
  if (!list) {
    list = std::make_unique<ImageList>(nullptr);
    if (role == kSystemDefault || role == kSystemFlat)
      BuildSystemCheckImages(*list, role == kSystemFlat);
    else
      LoadBuiltInStrip(*list, kStrips[role].name, kStrips[role].mapColors);
  }
  return *list;
}

// The kinds of button drawn for images 1 to 20, four states each.
enum class ButtonKind { Radio, Check, ThreeState };

void DrawButton(Canvas& canvas, Rect r, ButtonKind kind, int state, bool checked, bool flat) {
  const bool pushed = state == 2;
  const bool disabled = state == 3;
  // state follows the image order: 0 normal, 1 hot, 2 pushed, 3 disabled. Three-state boxes always
  // get the face colour.
  const Color face = pushed || disabled || kind == ButtonKind::ThreeState ? clBtnFace : clWindow;
  const Color mark = disabled ? clGrayText : clWindowText;
  canvas.GetBrush().SetColor(face);
  if (kind == ButtonKind::Radio) {
    canvas.GetPen().SetColor(state == 1 ? clHotLight : clBtnShadow);
    // Corner sizes equal to the rectangle's size make the rounded rectangle an ellipse. The
    // checked dot shrinks each side by a third: 15 pixels wide loses 5 on each side, leaving a
    // 5-pixel dot.
    canvas.RoundRect(r, r.Width(), r.Height());
    if (checked) {
      canvas.GetBrush().SetColor(mark);
      canvas.GetPen().SetColor(mark);
      const Rect dot = r.Inflate(-r.Width() / 3, -r.Height() / 3);
      canvas.RoundRect(dot, dot.Width(), dot.Height());
    }
    return;
  }
  if (flat) {
    canvas.GetBrush().SetColor(clBtnShadow);
    canvas.FrameRect(r);
    r = r.Inflate(-1, -1);
  } else {
    canvas.DrawEdge(r, edge::Sunken, bf::Rect | bf::Adjust);
  }
  canvas.GetBrush().SetColor(face);
  canvas.FillRect(r);
  if (!checked) return;
  // A tick of two strokes, three pixels thick.
  canvas.GetPen().SetColor(mark);
  // For a 15-pixel-wide box the tick starts 3 pixels in, goes 3 pixels down-right, then climbs to
  // 3 pixels from the right edge.
  const int x = r.left + r.Width() / 5;
  const int y = r.top + r.Height() / 2 - 1;
  const int arm = r.Width() / 4;
  for (int thick = 0; thick < 3; ++thick) {
    canvas.MoveTo(x, y + thick);
    canvas.LineTo(x + arm, y + arm + thick);
    canvas.LineTo(r.right - r.Width() / 5, y - arm + thick);
  }
}

}  // namespace

void LoadBuiltInStrip(ImageList& list, StringView name, bool mapColors) {
  Bitmap strip;
  LoadBuiltInBitmap(strip, name, mapColors);
  if (strip.Height() <= 0)
    TreeAssert(false, (u"Internal image \"" + String(name) + u"\" is missing or corrupt.").c_str());
  list.Clear();
  list.SetSize(strip.Height(), strip.Height());
  list.AddMasked(strip, strip.Pixel(0, 0));
}

void BuildSystemCheckImages(ImageList& list, bool flat) {
  Backend& backend = CurrentBackend();
  // Each image is three pixels larger than a menu check mark, leaving room around the {1, 2, width
  // - 2, height - 1} drawing rectangle.
  const int width = backend.SystemMetricValue(SystemMetric::MenuCheckWidth) + 3;
  const int height = backend.SystemMetricValue(SystemMetric::MenuCheckHeight) + 3;
  constexpr Color kTransparent = clFuchsia;
  list.Clear();
  list.SetSize(width, height);
  list.SetBkColor(clWhite);
  Bitmap image(width, height);
  image.Fill(kTransparent);
  // Image 0 stays fully transparent, so the buttons start at index 1.
  list.AddMasked(image, kTransparent);
  for (int i = 0; i < 20; ++i) {
    image.Fill(kTransparent);
    // Images 0–7 are radio buttons, 8–15 check boxes and 16–19 three-state boxes. The mark is
    // drawn for 4–7, 12–15 and all of 16–19.
    const ButtonKind kind = i < 8 ? ButtonKind::Radio : i < 16 ? ButtonKind::Check : ButtonKind::ThreeState;
    const bool checked = (i >= 4 && i < 8) || i >= 12;
    DrawButton(image.GetCanvas(), {1, 2, width - 2, height - 1}, kind, i % 4, checked, flat);
    list.AddMasked(image, kTransparent);
  }
  // The push buttons come from a strip, centred in the larger images.
  ImageList strip(nullptr);
  LoadBuiltInStrip(strip, flat ? u"LT_FLAT" : u"LT_CHECK_DARK", true);
  Bitmap button;
  // Strip images 21 to 24 are taken only as far as the strip has them, so a shorter strip leaves
  // fewer than 25 images in the list.
  for (int i = 21; i <= 24 && i < strip.Count(); ++i) {
    strip.GetBitmap(i, button);
    image.Fill(kTransparent);
    const Rect source{0, 0, button.Width(), button.Height()};
    // For example, a 19-pixel image and a 16-pixel button give x = 1.
    const int x = (width - button.Width()) / 2;
    const int y = (height - button.Height()) / 2;
    image.GetCanvas().DrawPart(source.Offset(x, y), button, source, button.Pixel(0, 0));
    list.AddMasked(image, kTransparent);
  }
}

ImageList* CheckImagesOfKind(TCheckImageKind kind) {
  switch (kind) {
    case ckLightCheck: return &List(kLightCheck);
    case ckDarkCheck: return &List(kDarkCheck);
    case ckLightTick: return &List(kLightTick);
    case ckDarkTick: return &List(kDarkTick);
    case ckFlat: return &List(kFlat);
    case ckXP: return &List(kXP);
    case ckSystemFlat: return &List(kSystemFlat);
    case ckSystemDefault: return &List(kSystemDefault);
    case ckCustom: return nullptr;
  }
  return nullptr;
}

ImageList& UtilityImages() { return List(kUtilities); }

void ReloadBuiltInStrips() {
  // XP is skipped because it loads without colour mapping, and the two system sets are drawn
  // rather than loaded.
  for (StripRole role : {kLightCheck, kDarkCheck, kLightTick, kDarkTick, kFlat, kUtilities}) {
    // List must be called before taking the lock: it locks the same non-recursive mutex itself, so
    // the reverse order would deadlock. Calling it first also builds a missing list and applies a
    // backend change.
    ImageList& list = List(role);
    std::lock_guard<std::mutex> guard(Shared().lock);
    LoadBuiltInStrip(list, kStrips[role].name, kStrips[role].mapColors);
  }
}

void ReleaseCheckImages() {
  SharedLists& shared = Shared();
  std::lock_guard<std::mutex> guard(shared.lock);
  // After this, references handed out earlier by List refer to destroyed lists.
  for (auto& list : shared.lists) list.reset();
}

}  // namespace treeview
