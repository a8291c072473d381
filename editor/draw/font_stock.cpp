/*
 * Shares one measured entry per base font (name, height, pitch and charset) among font stocks,
 * through a single manager that counts references. A stock acquires its entry in SetBaseFont and
 * releases it in its destructor. SetStyle picks the entry's record for a style and rebuilds the
 * styled font. Each record is measured once, when a style is first chosen, and the entry keeps it
 * for every stock that shares it.
 */
#include "editor/draw/font_stock.h"

#include <cstdlib>

#include "toolkit/graphics/backend.h"

namespace editor {

namespace {

bool SameBaseFont(const toolkit::Font& a, const toolkit::Font& b) {
  // Style and colour are not compared, because Acquire resets them on each stored font.
  return a.Name() == b.Name() && a.Height() == b.Height() && a.Pitch() == b.Pitch() && a.Charset() == b.Charset();
}

bool SameFace(toolkit::StringView a, toolkit::StringView b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only ASCII letters are folded to upper case.
    const auto fold = [](toolkit::Char c) { return c >= u'a' && c <= u'z' ? static_cast<toolkit::Char>(c - 32) : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

toolkit::Canvas& MeasuringCanvas(toolkit::Canvas& canvas, const toolkit::Font& font) {
  canvas.SetDevice(toolkit::CurrentBackend().MeasuringDevice());
  canvas.GetFont().Assign(&font);
  return canvas;
}

// Whether the system, lacking the face, would draw with a proportional
// one (Wine without Courier New takes a sans-serif font): an editor's grid
// of "M"-wide cells would then leave gaps between the narrow letters.
bool ReplacedByProportional(const toolkit::Font& font) {
  if (font.Pitch() != toolkit::FontPitch::Default) return false;
  toolkit::Canvas canvas;
  const toolkit::FontMetrics metrics = MeasuringCanvas(canvas, font).GetFontMetrics();
  // The system's font descriptions hold 31 characters of a name.
  const toolkit::StringView asked = toolkit::StringView(font.Name()).substr(0, 31);
  // An empty reported face proves nothing, so it counts as no substitution.
  return !metrics.fixedPitch && !metrics.face.empty() && !SameFace(metrics.face, asked);
}

}  // namespace

TheFontsInfoManager& TheFontsInfoManager::Instance() {
  static TheFontsInfoManager manager;
  return manager;
}

SharedFontEntry* TheFontsInfoManager::Acquire(const toolkit::Font& font) {
  // Linear search; a match only gains a reference.
  for (auto& entry : entries_) {
    if (SameBaseFont(entry->baseFont, font)) {
      ++entry->references;
      return entry.get();
    }
  }
  auto entry = std::make_unique<SharedFontEntry>();
  entry->baseFont.Assign(&font);
  // The stored font is cleared of style and colour, so entries differ only in the compared
  // attributes.
  entry->baseFont.SetStyle(0);
  entry->baseFont.SetColor(toolkit::clBlack);
  entry->askFixedPitch = ReplacedByProportional(entry->baseFont);
  entry->references = 1;
  entries_.push_back(std::move(entry));
  return entries_.back().get();
}

void TheFontsInfoManager::Release(SharedFontEntry* entry) {
  // A null entry is ignored. Reaching zero erases the entry, which destroys it through its
  // unique_ptr.
  if (!entry || --entry->references > 0) return;
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->get() == entry) {
      entries_.erase(it);
      return;
    }
  }
}

TheFontStock::TheFontStock(const toolkit::Font* font) { SetBaseFont(font); }

TheFontStock::~TheFontStock() { TheFontsInfoManager::Instance().Release(entry_); }

void TheFontStock::SetBaseFont(const toolkit::Font* font) {
  if (!font) throw EheFontStockException(u"SetBaseFont: 'Value' must be specified.");
  SharedFontEntry* entry = TheFontsInfoManager::Instance().Acquire(*font);
  if (entry == entry_) {
    // Acquiring before releasing keeps a shared entry's count above zero when the font is
    // unchanged; the extra reference is then dropped.
    TheFontsInfoManager::Instance().Release(entry);
  } else {
    TheFontsInfoManager::Instance().Release(entry_);
    entry_ = entry;
    // The old record belongs to the released entry, so clearing it forces SetStyle to rebuild the
    // styled font.
    record_ = nullptr;
  }
  SetStyle(font->Style());
}

void TheFontStock::SetStyle(toolkit::FontStyles style) {
  // Keeps the low four bits, so the index stays within 0 to 15.
  style &= 15;
  FontStyleRecord* record = &entry_->styles[style];
  if (record == record_) return;
  style_ = style;
  styleFont_.Assign(&entry_->baseFont);
  styleFont_.SetStyle(style);
  if (entry_->askFixedPitch) styleFont_.SetPitch(toolkit::FontPitch::Fixed);
  record_ = record;
  if (!record_->measured) Measure(*record_);
}

void TheFontStock::Measure(FontStyleRecord& record) {
  toolkit::Canvas canvas;
  MeasuringCanvas(canvas, styleFont_);
  const toolkit::FontMetrics metrics = canvas.GetFontMetrics();
  toolkit::AbcWidth abc;
  if (canvas.CharAbcWidths(u'M', u'M', &abc))
    record.advance = abc.a + abc.b + abc.c + metrics.overhang;
  else
    record.advance = metrics.averageWidth;
  // A font that measures no width would make every column division fail.
  if (record.advance <= 0) record.advance = 1;
  record.height = std::abs(metrics.height);
  // A height of zero falls back to the size of the font itself.
  if (record.height == 0) record.height = std::abs(styleFont_.Height());
  record.measured = true;
}

}  // namespace editor
