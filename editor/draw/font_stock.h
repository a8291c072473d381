// The editor's fonts: TheFontsInfoManager shares one entry per base font
// (its fields with the style cleared) among every editor of the process, and
// TheFontStock gives one drawer a per-style view of an entry with the cell
// size of each style. The toolkit makes the system fonts; here there are
// only descriptions and measurements.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "toolkit/core/exceptions.h"
#include "toolkit/graphics/canvas.h"

namespace editor {

class EheFontStockException : public toolkit::Exception {
 public:
  using toolkit::Exception::Exception;
};

struct FontStyleRecord {
  bool measured = false;
  int advance = 0;
  int height = 0;
};

// One base font and what is known of its 16 styles.
struct SharedFontEntry {
  int references = 0;
  toolkit::Font baseFont;  // style cleared
  // The system lacks the face and would draw with a proportional one: the
  // styles ask for a fixed pitch, so that a cell fits every letter drawn.
  bool askFixedPitch = false;
  std::array<FontStyleRecord, 16> styles;
};

class TheFontsInfoManager {
 public:
  static TheFontsInfoManager& Instance();

  // The entry for the font's face, height, pitch and charset; one more reference.
  SharedFontEntry* Acquire(const toolkit::Font& font);
  // The last reference frees the entry.
  void Release(SharedFontEntry* entry);
  int EntryCount() const { return static_cast<int>(entries_.size()); }

 private:
  std::vector<std::unique_ptr<SharedFontEntry>> entries_;
};

class TheFontStock {
 public:
  explicit TheFontStock(const toolkit::Font* font);
  ~TheFontStock();
  TheFontStock(const TheFontStock&) = delete;
  TheFontStock& operator=(const TheFontStock&) = delete;

  void SetBaseFont(const toolkit::Font* font);
  void SetStyle(toolkit::FontStyles style);
  toolkit::FontStyles Style() const { return style_; }
  // The base font with the current style, for a canvas to draw with; the
  // cell sizes are measured on a device with this very font selected.
  const toolkit::Font& StyleFont() const { return styleFont_; }
  int CharAdvance() const { return record_->advance; }
  int CharHeight() const { return record_->height; }
  const SharedFontEntry* Entry() const { return entry_; }

 private:
  void Measure(FontStyleRecord& record);

  SharedFontEntry* entry_ = nullptr;
  FontStyleRecord* record_ = nullptr;
  toolkit::FontStyles style_ = 0;
  toolkit::Font styleFont_;
};

}  // namespace editor
