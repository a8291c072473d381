/*
 * Keeps the editor's lines as a gap buffer of line records whose texts are carved from a
 * LineTextPool, with an objects array allocated only once a line gets an object. Each edit runs
 * its change inside Updating, opens or closes records through OpenLines and CloseLines, fires the
 * matching lines event and may compact the pool. Expanded lengths, the longest line and character
 * offsets are caches that const readers fill on demand and that LinesChanged or
 * ForgetExpandedLengths clear. A load cuts the new text into a separate list and swaps it in after
 * the cut returns. Each line keeps the break it was read with, so a join can give it back.
 */
#include "editor/text/text_buffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "editor/base/scope_exit.h"
#include "editor/text/line_cutter.h"
#include "editor/text/utf8_line_cutter.h"
#include "platform/codepage.h"

namespace editor {

using toolkit::Char;
using toolkit::Object;
using toolkit::String;
using toolkit::StringView;

namespace {

const Char* BreakText(LineBreakKind kind) {
  // CrLf leaves the switch and takes the CR LF text at the end.
  switch (kind) {
    case LineBreakKind::Lf:
      return u"\n";
    case LineBreakKind::Cr:
      return u"\r";
    case LineBreakKind::LineSeparator:
      return u"\x2028";
    case LineBreakKind::CrLf:
      break;
  }
  return u"\r\n";
}

StringView BreakText(LineEnd end, LineBreakKind kind) {
  // A line's own break wins; LineEnd::None falls back to the list's current kind.
  switch (end) {
    case LineEnd::CrLf: return u"\r\n";
    case LineEnd::Lf: return u"\n";
    case LineEnd::Cr: return u"\r";
    case LineEnd::Separator: return u"\x2028";
    case LineEnd::None: break;
  }
  return BreakText(kind);
}

// The kind found most often; ties go by the Part's rule of the kinds seen.
LineBreakKind MainBreakKind(const BreaksSeen& seen) {
  // A separator counts as a break only in a text without CR or LF, so any separator means U+2028
  // throughout.
  if (seen.separator > 0) return LineBreakKind::LineSeparator;
  const std::size_t most = std::max({seen.crLf, seen.lf, seen.cr});
  const int kinds = (seen.crLf == most) + (seen.lf == most) + (seen.cr == most);
  // A single clear winner decides: crLf 5, lf 2, cr 0 gives CrLf.
  if (most > 0 && kinds == 1)
    return seen.crLf == most ? LineBreakKind::CrLf : seen.lf == most ? LineBreakKind::Lf : LineBreakKind::Cr;
  const bool cr = seen.cr + seen.crLf > 0;
  const bool lf = seen.lf + seen.crLf > 0;
  if (cr != lf) return cr ? LineBreakKind::Cr : LineBreakKind::Lf;
  // Ties such as crLf 2 and lf 2, and a text with no break at all, end here with CrLf.
  return LineBreakKind::CrLf;
}

TCodeEditStringRec NewLine(LineEnd end = LineEnd::None) {
  // A record with no text and an unknown expanded form, so the first width or expansion query
  // computes it; end is the break after the line.
  return TCodeEditStringRec{nullptr, -1, 0, -1, 0, line_flags::kExpandedUnknown, end};
}

}  // namespace

TCodeEditStringList::TCodeEditStringList(WideGlyphExpansion expandWideGlyphs)
    : expandTabs_(BestExpandTabsRoutine(8)), expandWideGlyphs_(expandWideGlyphs) {
  SetLineBreak(BreakText(lineBreakKind_));
}

TCodeEditStringList::~TCodeEditStringList() {
  // Both arrays come from realloc or calloc, hence free; the pool frees its own chunks.
  std::free(lines_);
  std::free(objects_);
}

// last is inclusive: inserts pass count_ so that appending passes, while reads and replacements
// pass count_ - 1.
void TCodeEditStringList::CheckIndex(int index, int last) const {
  if (index < 0 || index > last)
    throw ECodeEditStringList(toolkit::FormatText(u"Invalid stringlist index %d", index));
}

template <class Change>
void TCodeEditStringList::Updating(Change change) {
  // The scope is held for the whole change, so every event the change fires happens while it is
  // held.
  const auto update = UpdateScope(*this);
  change();
}

String TCodeEditStringList::Get(int index) const { return String(LineView(index)); }

StringView TCodeEditStringList::LineView(int index) const {
  // An index out of range gives an empty view instead of throwing, and Get copies that view.
  if (index < 0 || index >= count_) return {};
  const TCodeEditStringRec& line = Line(index);
  return StringView(line.text, static_cast<std::size_t>(line.length));
}

Object* TCodeEditStringList::GetObject(int index) const {
  // Without the objects array, every line's object is null.
  if (index < 0 || index >= count_ || !objects_) return nullptr;
  return objects_[Slot(index)];
}

std::intptr_t TCodeEditStringList::LineRange(int index) const {
  if (index < 0 || index >= count_) return 0;
  return Line(index).range;
}

// Gap moves, growth and compaction: the mechanics every edit shares.

void TCodeEditStringList::MoveGapTo(int index) {
  // The gap is the capacity_ - count_ unused slots from gapStart_ on, and records after it sit
  // that many slots further on. Moving the gap copies only the records between the old and new
  // place. With capacity 10, count 6 and the gap at 2, moving it to 5 copies slots 6 to 8 down to
  // 2 to 4 and leaves the gap at 5 to 8.
  const int gap = capacity_ - count_;
  if (index == gapStart_ || gap == 0) {
    gapStart_ = index;
    return;
  }
  const int from = index < gapStart_ ? index : gapStart_ + gap;
  const int to = index < gapStart_ ? index + gap : gapStart_;
  const int moved = index < gapStart_ ? gapStart_ - index : index - gapStart_;
  std::memmove(lines_ + to, lines_ + from, static_cast<std::size_t>(moved) * sizeof(*lines_));
  if (objects_) std::memmove(objects_ + to, objects_ + from, static_cast<std::size_t>(moved) * sizeof(*objects_));
  gapStart_ = index;
}

void TCodeEditStringList::Reallocate(int capacity) {
  // With the gap at the end, the records are a prefix, so realloc keeps them in order and the
  // added slots extend the gap.
  MoveGapTo(count_);
  if (capacity == 0) {
    std::free(lines_);
    std::free(objects_);
    lines_ = nullptr;
    objects_ = nullptr;
    capacity_ = 0;
    return;
  }
  auto* lines = static_cast<TCodeEditStringRec*>(std::realloc(lines_, capacity * sizeof(*lines_)));
  // A failed realloc leaves the old block and lines_ as they were and throws.
  if (!lines) throw std::bad_alloc();
  lines_ = lines;
  if (objects_) {
    auto* objects = static_cast<Object**>(std::realloc(objects_, capacity * sizeof(*objects_)));
    if (!objects) throw std::bad_alloc();
    objects_ = objects;
  }
  capacity_ = capacity;
}

void TCodeEditStringList::MakeRoom(int added) {
  if (count_ + added <= capacity_) return;
  if (added == 1) {
    // One line at a time grows capacity by 16 up to 64 slots, then by a quarter: 64 becomes 80,
    // and 80 becomes 100. Larger insertions get exactly the room they need.
    Reallocate(capacity_ + (capacity_ > 64 ? capacity_ / 4 : 16));
  } else {
    Reallocate(count_ + added);
  }
}

void TCodeEditStringList::SetCapacity(int capacity) {
  // A capacity below the line count would drop lines, so it throws instead.
  if (capacity < count_) throw toolkit::ListError(toolkit::messages::kStringListCapacityError);
  if (capacity != capacity_) Reallocate(capacity);
}

void TCodeEditStringList::OpenLines(int index, int count) {
  MakeRoom(count);
  MoveGapTo(index);
  // After MoveGapTo the gap starts at index, so the new records fill its first slots and the gap
  // shrinks from the front.
  for (int i = 0; i < count; ++i) {
    lines_[index + i] = NewLine();
    if (objects_) objects_[index + i] = nullptr;
  }
  gapStart_ = index + count;
  count_ += count;
  LinesChanged();
}

void TCodeEditStringList::CloseLines(int index, int count) {
  // The texts are only counted as released; their characters stay in the pool until a compaction.
  // Moving the gap to index and then lowering count_ turns the closed records into gap slots.
  for (int i = index; i < index + count; ++i) pool_.Release(static_cast<std::size_t>(Line(i).length));
  MoveGapTo(index);
  count_ -= count;
  LinesChanged();
}

void TCodeEditStringList::SetLineText(TCodeEditStringRec& line, StringView text) {
  Char* stored = nullptr;
  // The new text is stored before the old one is counted as released, and an empty text stores
  // null.
  if (!text.empty()) {
    stored = pool_.Allocate(text.size());
    std::memcpy(stored, text.data(), text.size() * sizeof(Char));
  }
  pool_.Release(static_cast<std::size_t>(line.length));
  line.text = stored;
  line.length = static_cast<std::int32_t>(text.size());
}

// Every change forgets the longest line and the character offsets: offsets
// read inside an update bracket must not be those of an earlier state.
void TCodeEditStringList::LinesChanged() {
  longestLine_ = -1;
  charOffsetsValid_ = false;
}

void TCodeEditStringList::CompactTextIfWasteful() {
  // Runs only once the waste exceeds both 1 << 20 characters and the live characters. It copies
  // every live text into a fresh pool whose first chunk is reserved at LiveCharacters, and
  // repoints each record. The old chunks go when the fresh pool replaces pool_.
  if (!pool_.WantsCompaction()) return;
  LineTextPool fresh;
  fresh.Reserve(pool_.LiveCharacters());
  for (int i = 0; i < count_; ++i) {
    TCodeEditStringRec& line = Line(i);
    if (line.length == 0) continue;
    Char* stored = fresh.Allocate(static_cast<std::size_t>(line.length));
    std::memcpy(stored, line.text, static_cast<std::size_t>(line.length) * sizeof(Char));
    line.text = stored;
  }
  pool_ = std::move(fresh);
}

// The edits.

int TCodeEditStringList::Add(const String& text) {
  const int index = count_;
  // Appending is inserting at count_, which CheckIndex accepts.
  Insert(index, text);
  return index;
}

void TCodeEditStringList::AddStrings(const toolkit::Strings& list) {
  const int added = list.Count();
  if (added == 0) return;
  Updating([&] {
    const int first = count_;
    // Capacity is rounded up to a multiple of 16 before the lines are opened: 10 lines plus 3
    // gives 16, so OpenLines finds room without growing again.
    const int wanted = (count_ + added + 15) / 16 * 16;
    if (wanted > capacity_) Reallocate(wanted);
    OpenLines(first, added);
    for (int i = 0; i < added; ++i) {
      SetLineText(Line(first + i), list.Get(i));
      // Only non-null objects are stored, so a list without objects never allocates the array.
      if (Object* object = list.GetObject(i)) PutObject(first + i, object);
    }
    OnLinesInserted(this, first, added);
  });
}

void TCodeEditStringList::Insert(int index, const String& text) { InsertObject(index, text, nullptr); }

void TCodeEditStringList::InsertObject(int index, const String& text, Object* object) {
  CheckIndex(index, count_);
  Updating([&] {
    OpenLines(index, 1);
    SetLineText(Line(index), text);
    if (object) PutObject(index, object);
    OnLinesInserted(this, index, 1);
  });
}

void TCodeEditStringList::InsertEmptyLines(int index, int count) {
  CheckIndex(index, count_);
  if (count <= 0) return;
  Updating([&] {
    // Exact room, also for one line, where MakeRoom alone would grow by 16 or by a quarter.
    if (count_ + count > capacity_) Reallocate(count_ + count);
    OpenLines(index, count);
    OnLinesInserted(this, index, count);
  });
}

void TCodeEditStringList::Delete(int index) {
  CheckIndex(index, count_ - 1);
  Updating([&] {
    CloseLines(index, 1);
    CompactTextIfWasteful();
    OnLinesDeleted(this, index, 1);
  });
}

void TCodeEditStringList::RemoveLines(int index, int count) {
  CheckIndex(index, count_);
  // A count that runs past the end is cut: with 10 lines, index 8 and count 5 remove 2, and index
  // count_ removes nothing.
  if (count > count_ - index) count = count_ - index;
  if (count <= 0) return;
  Updating([&] {
    CloseLines(index, count);
    CompactTextIfWasteful();
    OnLinesDeleted(this, index, count);
  });
}

void TCodeEditStringList::Clear() {
  if (count_ == 0) return;
  Updating([&] {
    // Frees the records and objects, and resetting the pool drops every text at once without
    // counting releases.
    Reallocate(0);
    count_ = 0;
    gapStart_ = 0;
    pool_.Reset();
    LinesChanged();
    OnLinesCleared(this);
  });
}

void TCodeEditStringList::Exchange(int a, int b) {
  CheckIndex(a, count_ - 1);
  CheckIndex(b, count_ - 1);
  Updating([&] {
    std::swap(Line(a), Line(b));
    if (objects_) std::swap(objects_[Slot(a)], objects_[Slot(b)]);
    // Both records move whole with their cached widths, so the longest line only changes its index
    // and the next LongestLineLength needs no rescan.
    const int longest = longestLine_;
    LinesChanged();
    longestLine_ = longest == a ? b : longest == b ? a : longest;
    // Both lines hold another text now: the editor repaints, rescans and
    // wraps them again.
    OnLinesReplaced(this, a, 1);
    // Exchanging a line with itself reports it only once.
    if (b != a) OnLinesReplaced(this, b, 1);
  });
}

void TCodeEditStringList::Put(int index, const String& text) {
  // Writing at count_ appends instead of throwing.
  if (index == count_) {
    Add(text);
    return;
  }
  CheckIndex(index, count_ - 1);
  Updating([&] {
    TCodeEditStringRec& line = Line(index);
    SetLineText(line, text);
    // The new text's expanded form stays unknown until the next query.
    line.expandedLength = -1;
    line.flags = line_flags::kExpandedUnknown;
    LinesChanged();
    CompactTextIfWasteful();
    OnLinesReplaced(this, index, 1);
  });
}

void TCodeEditStringList::PutObject(int index, Object* object) {
  CheckIndex(index, count_ - 1);
  Updating([&] {
    if (!objects_) {
      // Storing null on a list without objects needs no array.
      if (!object) return;
      // calloc zeroes the slots, so every other line reads a null object. The array matches the
      // records' capacity, gap included, and Reallocate grows it with them.
      objects_ = static_cast<Object**>(std::calloc(static_cast<std::size_t>(capacity_), sizeof(*objects_)));
      if (!objects_) throw std::bad_alloc();
    }
    objects_[Slot(index)] = object;
  });
}

void TCodeEditStringList::SetLineRange(int index, std::intptr_t range) {
  CheckIndex(index, count_ - 1);
  Updating([&] { Line(index).range = range; });
}

void TCodeEditStringList::SetUpdateState(bool updating) {
  // Offsets are invalidated at both ends of an update, before OnChanging and before OnChange.
  charOffsetsValid_ = false;
  if (updating) {
    OnChanging(this);
  } else {
    OnChange(this);
  }
}

// Expanded forms and offsets, computed on demand.

String TCodeEditStringList::ExpandedLine(int index) const {
  if (index < 0 || index >= count_) return {};
  // Though const, it writes the width and the TAB flag into the record as a cache for
  // ExpandedLineLength and LongestLineLength.
  TCodeEditStringRec& line = Line(index);
  const StringView text(line.text, static_cast<std::size_t>(line.length));
  // A line known to hold no TAB is returned as it is, without wide-glyph fillers.
  if (line.flags & line_flags::kNoTabs) return String(text);
  if (text.empty()) {
    line.expandedLength = 0;
    line.flags = line_flags::kNoTabs;
    return {};
  }
  bool hasTabs = false;
  String expanded = expandTabs_(text, tabWidth_, hasTabs);
  // columns starts as the expanded length. With wide glyphs and TABs the stops are recomputed
  // beside the fillers; with wide glyphs and no TABs the filled line's length is the width.
  auto columns = static_cast<std::int32_t>(expanded.size());
  String filled;
  if (expandWideGlyphs_ && expandWideGlyphs_(text, filled)) {
    if (hasTabs)
      expanded = ExpandTabsBesideWideGlyphs(text, filled, tabWidth_, columns);
    else
      columns = static_cast<std::int32_t>(filled.size());
  }
  line.expandedLength = columns;
  line.flags = hasTabs ? line_flags::kHasTabs : line_flags::kNoTabs;
  return expanded;
}

// A line without tabs is its own expanded form: its length needs no copy,
// nor does the wide-glyph routine make one for a line without wide glyphs.
int TCodeEditStringList::ExpandedLineLength(int index) const {
  if (index < 0 || index >= count_) return 0;
  TCodeEditStringRec& line = Line(index);
  // A known width is answered straight from the record.
  if (!(line.flags & line_flags::kExpandedUnknown)) return line.expandedLength;
  const StringView text(line.text, static_cast<std::size_t>(line.length));
  if (text.find(u'\t') != StringView::npos) {
    ExpandedLine(index);
    return line.expandedLength;
  }
  String filled;
  const bool wide = expandWideGlyphs_ && expandWideGlyphs_(text, filled);
  // Without TABs the width is the text's length, or the filled length when the line holds wide
  // glyphs, and no expanded copy is kept.
  line.expandedLength = static_cast<std::int32_t>(wide ? filled.size() : text.size());
  line.flags = line_flags::kNoTabs;
  return line.expandedLength;
}

int TCodeEditStringList::LongestLineLength() const {
  if (count_ == 0) return 0;
  if (longestLine_ < 0) {
    int longest = 0;
    int length = -1;
    for (int i = 0; i < count_; ++i) {
      const int own = ExpandedLineLength(i);
      if (own > length) {
        longest = i;
        length = own;
      }
    }
    longestLine_ = longest;
  }
  // The width comes from the record, which the scan or an earlier query filled.
  return Line(longestLine_).expandedLength;
}

void TCodeEditStringList::ComputeCharOffsets() const {
  // Offsets are running sums of line lengths without breaks: lengths 3, 0 and 5 give offsets 0, 3
  // and 3.
  std::int32_t offset = 0;
  for (int i = 0; i < count_; ++i) {
    TCodeEditStringRec& line = Line(i);
    line.charOffset = offset;
    offset += line.length;
  }
  charOffsetsValid_ = true;
}

int TCodeEditStringList::LineCharOffset(int index) const {
  if (index < 0 || index >= count_) return 0;
  if (!charOffsetsValid_) ComputeCharOffsets();
  return Line(index).charOffset;
}

// Text as a whole.

String TCodeEditStringList::Text() const { return streaming_ ? FileText() : Joined(u"\r\n"); }

// An empty break tells Joined to use each line's own break.
String TCodeEditStringList::FileText() const { return Joined({}); }

LineEnd TCodeEditStringList::LineEndAt(int index) const {
  if (index < 0 || index >= count_) return LineEnd::None;
  return Line(index).lineEnd;
}

void TCodeEditStringList::SetLineEndAt(int index, LineEnd end) {
  CheckIndex(index, count_ - 1);
  // Changes only the record, with no update bracket and no event.
  Line(index).lineEnd = end;
}

String TCodeEditStringList::Joined(StringView lineBreak) const {
  if (count_ == 0) return {};
  const int last = count_ - 1;
  const auto breakOf = [&](const TCodeEditStringRec& line) {
    return lineBreak.empty() ? BreakText(line.lineEnd, lineBreakKind_) : lineBreak;
  };
  // The last line's offset plus its length counts every character. One break follows each line but
  // the last, so three lines joined with CR LF add 4.
  std::size_t size = static_cast<std::size_t>(LineCharOffset(last)) + static_cast<std::size_t>(Line(last).length);
  if (lineBreak.empty()) {
    for (int i = 0; i < last; ++i) size += breakOf(Line(i)).size();
  } else {
    size += static_cast<std::size_t>(last) * lineBreak.size();
  }
  String text(size, u'\0');
  Char* out = text.data();
  for (int i = 0; i < count_; ++i) {
    const TCodeEditStringRec& line = Line(i);
    if (line.length > 0) std::memcpy(out, line.text, static_cast<std::size_t>(line.length) * sizeof(Char));
    out += line.length;
    // No break follows the last line. A text that ended with a break was cut with an empty last
    // line, which gives the break back.
    if (i < last) {
      const StringView lineEnd = breakOf(line);
      std::memcpy(out, lineEnd.data(), lineEnd.size() * sizeof(Char));
      out += lineEnd.size();
    }
  }
  return text;
}

// Room for the records comes from a count of every break character, a
// bound that one simple pass finds (a CR LF counts twice); it is cut to the
// lines found afterwards, and the bound's untouched tail costs no memory.
void TCodeEditStringList::SetText(StringView text) {
  const BreakCharacters breaks = CountBreakCharacters(text);
  LoadLines(text.empty(), text.size(), breaks.lineEnds + breaks.separators, [&](TCodeEditStringList& into) {
    return CutLines(text, breaks.SeparatorsBreak(), [&](std::size_t start, std::size_t length, LineEnd end) {
      // Records are appended at count_ with the gap kept at the end. The capacity of breaks + 1 is
      // enough because each line but the last ends in a counted break character: "a\r\nb" counts 2
      // and makes 2 lines.
      TCodeEditStringRec& line = into.lines_[into.count_];
      into.gapStart_ = ++into.count_;
      line = NewLine(end);
      into.SetLineText(line, StringView(text.data() + start, length));
    });
  });
}

// Appends a line cut from UTF-8 bytes; the records grow past their bound
// only when a source turns out longer than counted.
class TCodeEditStringList::Utf8LineAdder {
 public:
  explicit Utf8LineAdder(TCodeEditStringList& list) : list_(list) {}

  void operator()(std::string_view text, bool ascii, LineEnd end) const {
    if (list_.count_ == list_.capacity_) list_.MakeRoom(1);
    TCodeEditStringRec& line = list_.lines_[list_.count_];
    list_.gapStart_ = ++list_.count_;
    line = NewLine(end);
    if (text.empty()) return;
    if (!ascii) {
      // A non-ASCII line is decoded into a string first, then copied into the pool.
      list_.SetLineText(line, platform::DecodeUtf8KeepingBytes(text));
      return;
    }
    // An ASCII line is widened straight into its pool slot, one character per byte.
    Char* stored = list_.pool_.Allocate(text.size());
    WidenAscii(text, stored);
    line.text = stored;
    line.length = static_cast<std::int32_t>(text.size());
  }

 private:
  TCodeEditStringList& list_;
};

// Each line is decoded straight into the pool: the whole text never exists
// as UTF-16 outside it. Non-ASCII lines go through the platform's decoder,
// which keeps bad bytes.
void TCodeEditStringList::SetUtf8Text(std::string_view bytes) {
  const Utf8BreakCount bound = CountUtf8Breaks(bytes);
  LoadLines(bytes.empty(), bound.CharacterBound(), bound.BreakBound(), [&](TCodeEditStringList& into) {
    return CutUtf8Lines(bytes, bound.SeparatorsBreak(), Utf8LineAdder(into));
  });
}

void TCodeEditStringList::SetUtf8Text(BytePieces& pieces, const Utf8BreakCount& bound) {
  LoadLines(bound.bytes == 0, bound.CharacterBound(), bound.BreakBound(), [&](TCodeEditStringList& into) {
    return CutUtf8Pieces(pieces, kUtf8PieceSize, bound.SeparatorsBreak(), Utf8LineAdder(into));
  });
}

// The new lines are cut beside the old ones, which go only once the cut is
// done: a source that fails partway (a file that cannot be read to its end)
// leaves the buffer, and whoever listens to it, as it was.
template <class Cut>
void TCodeEditStringList::LoadLines(bool empty, std::size_t characters, std::size_t breaks, Cut cut) {
  // The cut goes into a separate list. If the cut throws, this list is untouched and loaded's
  // destructor frees what was cut.
  TCodeEditStringList loaded;
  BreaksSeen seen;
  if (!empty) {
    // No large-page hint for the records and the pool: on a virtual machine
    // a large page's first touch can cost more than its small pages' faults
    // (docs/performance.md).
    loaded.Reallocate(static_cast<int>(breaks + 1));
    loaded.pool_.Reserve(characters);
    seen = cut(loaded);
    // The records are trimmed to the lines found, rounded up to 16.
    loaded.Reallocate((loaded.count_ + 15) / 16 * 16);
  }
  Updating([&] {
    // Clear fires its own clearing event inside the same update; on an empty list it does nothing.
    Clear();
    // Lines removed one by one leave their objects' array behind.
    std::free(objects_);
    objects_ = nullptr;
    // The swaps hand loaded whatever this list still holds, and loaded's destructor frees it.
    std::swap(lines_, loaded.lines_);
    std::swap(count_, loaded.count_);
    std::swap(capacity_, loaded.capacity_);
    std::swap(gapStart_, loaded.gapStart_);
    std::swap(pool_, loaded.pool_);
    LinesChanged();
    // The whole text arrives as one insertion of every line.
    if (count_ > 0) OnLinesInserted(this, 0, count_);
    // Each line keeps its own break; new ones take the main kind.
    lineBreakKind_ = MainBreakKind(seen);
    SetLineBreak(BreakText(lineBreakKind_));
  });
}

void TCodeEditStringList::LoadFromStream(toolkit::Stream& stream) {
  // streaming_ is set for the call so that Text answers FileText.
  const auto streaming = TemporaryValue(streaming_, true);
  Strings::LoadFromStream(stream);
}

void TCodeEditStringList::SaveToStream(toolkit::Stream& stream) const {
  const auto streaming = TemporaryValue(streaming_, true);
  Strings::SaveToStream(stream);
}

void TCodeEditStringList::SetLineBreakKind(editor::LineBreakKind kind) {
  lineBreakKind_ = kind;
  SetLineBreak(BreakText(kind));
  // Dropping each line's own break makes every later join use the new kind.
  for (int i = 0; i < count_; ++i) Line(i).lineEnd = LineEnd::None;
}

void TCodeEditStringList::SetTabWidth(int tabWidth) {
  // An unchanged width keeps every cached expansion.
  if (tabWidth == tabWidth_) return;
  tabWidth_ = tabWidth;
  expandTabs_ = BestExpandTabsRoutine(tabWidth);
  ForgetExpandedLengths();
}

void TCodeEditStringList::ForgetExpandedLengths() {
  // Every line's width becomes unknown, and the next query recomputes it with the new routine.
  longestLine_ = -1;
  for (int i = 0; i < count_; ++i) {
    TCodeEditStringRec& line = Line(i);
    line.expandedLength = -1;
    line.flags = line_flags::kExpandedUnknown;
  }
}

}  // namespace editor
